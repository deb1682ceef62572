/*
 * Moves a screen's content and the shared background in and out of view. The content is the first
 * child that is not the background; it slides or scales by tween, or jumps at once through
 * DisplayUI and HideUI. The background belongs to UIController and is reparented to whichever
 * screen displays it, so it may be among this screen's children. Tweens are tagged with the
 * content's object, which lets each new display or hide cancel the one before it.
 */
#include "game/ui/UIAnimator.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIController.h"

#include <algorithm>

namespace {
constexpr float D = UIAnimator::OffScreenDistance;
}  // namespace

void UIAnimator::onCreate()
{
    // UIController::Instance must be set before this runs, as it is dereferenced here without a
    // check.
    _backgroundRect = UIController::Instance->UIBackgroundRect();
    _backgroundButton = _backgroundRect->getComponent<Button>();
    _uiRect = findContent();
}

RectTransform* UIAnimator::findContent() const
{
    const SceneObject* background = UIController::Instance ? UIController::Instance->UIBackgroundObject() : nullptr;
    // The background can sit ahead of the content once DisplayBackgroundAnimation has run, so
    // taking child 0 would animate the wrong object.
    for (Transform* child : transform().children())
        if (&child->sceneObject() != background)
            return child->sceneObject().getComponent<RectTransform>();
    return nullptr;
}

void UIAnimator::stopContentAnimations() const
{
    // Finds the tweens by the target that animatePosition and animateScale set; a tween started
    // without it would keep running.
    Tween::killTweensOf(_uiRect->sceneObject());
}

void UIAnimator::animatePosition(Vector3 to, float duration, Ease ease) const
{
    // The lambdas capture this local pointer instead of the member, so a running tween keeps its
    // own rect even if _uiRect is looked up again.
    RectTransform* rect = _uiRect;
    Tween::to([rect] { return rect->anchoredPosition3D(); }, [rect](Vector3 p) { rect->setAnchoredPosition3D(p); }, to,
              duration)
        .setEase(ease)
        .setUnscaled()
        .setTarget(rect->sceneObject());
}

void UIAnimator::animateScale(Vector3 to, float duration, Ease ease, float delay) const
{
    RectTransform* rect = _uiRect;
    // An overshooting ease passes zero on the way to it: a card turned inside out would show.
    const auto set = [rect](Vector3 s) { rect->setLocalScale({std::max(s.x, 0.0f), std::max(s.y, 0.0f), std::max(s.z, 0.0f)}); };
    // Unscaled time keeps the animation moving while the game is paused.
    Tween::to([rect] { return rect->localScale(); }, set, to, duration)
        .setEase(ease)
        .setDelay(delay)
        .setUnscaled()
        .setTarget(rect->sceneObject());
}

void UIAnimator::DisplayAnimation()
{
    stopContentAnimations();
    // A scale hide leaves the content at zero scale, so without this a following slide would move
    // something invisible.
    _uiRect->setLocalScale(NormalScale);
    const float duration = _settings.displayDuration;
    Vector3 start;
    switch (_settings.displayAnimation) {
    case DisplayAnimationType::TopToCenter: start = {0.0f, D, 0.0f}; break;
    case DisplayAnimationType::RightToCenter: start = {D, 0.0f, 0.0f}; break;
    case DisplayAnimationType::BottomToCenter: start = {0.0f, -D, 0.0f}; break;
    case DisplayAnimationType::LeftToCenter: start = {-D, 0.0f, 0.0f}; break;
    case DisplayAnimationType::ScaleSmallToNormalAtCenter:
    case DisplayAnimationType::ScaleBigToNormalAtCenter:
        // The scale types grow with the hide ease, over the display duration.
        _uiRect->setAnchoredPosition3D(Vector3::zero());
        _uiRect->setLocalScale(_settings.displayAnimation == DisplayAnimationType::ScaleSmallToNormalAtCenter
                                   ? Vector3::zero()
                                   : BigScale);
        animateScale(NormalScale, duration, _settings.hideEase);
        // The scale types stay at the centre; falling through would reset the position to the
        // unset start and add a slide.
        return;
    }
    // RightToCenter, for example, starts at (D, 0, 0) and slides to (0, 0, 0).
    _uiRect->setAnchoredPosition3D(start);
    animatePosition(Vector3::zero(), duration, _settings.displayEase);
}

void UIAnimator::HideAnimation()
{
    stopContentAnimations();
    const float duration = _settings.hideDuration;
    const Ease ease = _settings.hideEase;
    switch (_settings.hideAnimation) {
    case HideAnimationType::CenterToTop: animatePosition({0.0f, D, 0.0f}, duration, ease); break;
    case HideAnimationType::CenterToRight: animatePosition({D, 0.0f, 0.0f}, duration, ease); break;
    case HideAnimationType::CenterToBottom: animatePosition({0.0f, -D, 0.0f}, duration, ease); break;
    case HideAnimationType::CenterToLeft: animatePosition({-D, 0.0f, 0.0f}, duration, ease); break;
    case HideAnimationType::ScaleNormalToSmallAtCenter: animateScale(Vector3::zero(), duration, ease); break;
    case HideAnimationType::ScaleNormalToBigAtCenter:
        // It grows, then vanishes.
        animateScale(BigScale, duration, ease);
        // The delay holds this zero-length tween back until the growth is over: with a hide
        // duration of 0.3 s, it starts at 0.3 s.
        animateScale(Vector3::zero(), 0.0f, ease, duration);
        break;
    }
}

float UIAnimator::HideTime() const
{
    // Growing, then vanishing one hide duration later.
    const bool twice = _settings.hideAnimation == HideAnimationType::ScaleNormalToBigAtCenter;
    return twice ? 2.0f * _settings.hideDuration : _settings.hideDuration;
}

void UIAnimator::DisplayBackgroundAnimation()
{
    _backgroundRect->transform().setParent(&transform(), true);
    // First among the siblings, the background is drawn behind the content.
    _backgroundRect->setAsFirstSibling();
    _backgroundButton->setInteractable(true);
    _backgroundRect->setAnchoredPosition(Vector2::zero());
}

void UIAnimator::HideBackgroundAnimation()
{
    // The background stays a child of this screen; it is just made untappable and moved below the
    // view.
    _backgroundButton->setInteractable(false);
    _backgroundRect->setAnchoredPosition({0.0f, -D});
}

void UIAnimator::DisplayUI()
{
    // Looked up again because the children may have changed since onCreate.
    _uiRect = findContent();
    stopContentAnimations();
    _uiRect->setAnchoredPosition3D(Vector3::zero());
}

void UIAnimator::HideUI()
{
    _uiRect = findContent();
    // A slide still running would otherwise pull the content back from where the next line puts
    // it.
    stopContentAnimations();
    _uiRect->setAnchoredPosition({0.0f, -D});
}
