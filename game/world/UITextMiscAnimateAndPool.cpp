/*
 * Runs three tweens of equal length on a label, for position, scale and alpha, beside a routine
 * that waits that long and then returns the object to the pool. Starting again first stops the
 * earlier routine and tweens, so two runs never compete for one label.
 */
#include "game/world/UITextMiscAnimateAndPool.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/world/PoolController.h"

namespace {
constexpr float GrownScale = 1.1f;
}

void UITextMiscAnimateAndPool::onCreate()
{
    _rect = getComponent<RectTransform>();
    _text = getComponent<Text>();
}

void UITextMiscAnimateAndPool::StartAnimationAndPool(AnimationType animationType)
{
    StopAnimation();
    _animation = animationType;
    _routine = startRoutine(Animate());
}

// Stopping leaves the label as it is and does not pool it, since the return is the last step of
// the stopped routine.
void UITextMiscAnimateAndPool::StopAnimation()
{
    if (_routine.valid())
        stopRoutine(_routine);
    Tween::killTweensOf(sceneObject());
}

Routine UITextMiscAnimateAndPool::Animate()
{
    Transform& t = transform();
    const Vector3 start = t.localPosition();
    const bool straight = _animation == AnimationType::PositionToUp;
    const float duration = straight ? 1.0f : 0.5f;
    // From local (10, 50) the straight kind ends at (10, 80); the random kind ignores the start
    // and ends at height Rise.
    const Vector3 end = straight ? Vector3{start.x, start.y + Rise, 0.0f} : Vector3{Random::range(-Rise, Rise), Rise, 0.0f};
    Tween::moveLocal(t, end, duration);
    Tween::scale(t, {GrownScale, GrownScale, GrownScale}, duration);
    Text* text = _text;
    // The target ties this tween to the object, so that killTweensOf finds it.
    Tween::to([text] { return text->alpha(); }, [text](float a) { text->setAlpha(a); }, 0.0f, duration).setTarget(sceneObject());
    co_await WaitForSeconds{duration};
    // Cleared before the return, so animating() is already false when the pool gets the object.
    _routine.clear();
    PoolController::Instance->ReturnPooledObject(PoolController::PoolType::Text, sceneObject());
}
