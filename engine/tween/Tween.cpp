/*
 * Fills in tween records held by the current TweenManager and returns handles to them by id. The
 * Transform helpers each supply a getter, a setter and an end value or shape, then name the object
 * as the target. Without a manager, create and delayedCall return an empty handle.
 */
#include "engine/tween/Tween.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

Tween Tween::create(TweenRecord::Kind kind, float duration, TweenValue end, TweenRecord::Getter getter,
                    TweenRecord::Setter setter)
{
    TweenManager* manager = TweenManager::current();
    if (!manager)
        return {};
    const TweenId id = manager->create(kind);
    TweenRecord& r = *manager->find(id);
    // A negative duration counts as 0.
    r.duration = std::max(0.0f, duration);
    r.to = end;
    r.get = std::move(getter);
    r.set = std::move(setter);
    return Tween(id);
}

void Tween::setShape(int vibrato, float elasticity, float strength, float randomness)
{
    if (TweenRecord* r = record()) {
        r->vibrato = vibrato;
        r->elasticity = elasticity;
        r->strength = strength;
        r->randomness = randomness;
    }
}

Tween& Tween::setLoops(int loops, LoopType type)
{
    // Once a tween sits inside a sequence its loops can no longer be changed.
    if (TweenRecord* r = record(); r && !r->nested) {
        // Negative counts become -1 and 0 becomes 1, so the record holds either -1 or at least one
        // run.
        r->loops = loops < 0 ? -1 : std::max(1, loops);
        r->yoyo = type == LoopType::Yoyo;
    }
    return *this;
}

Tween Tween::delayedCall(float delay, std::function<void()> callback)
{
    TweenManager* manager = TweenManager::current();
    if (!manager)
        return {};
    const TweenId id = manager->create(TweenRecord::Kind::Callback);
    TweenRecord& r = *manager->find(id);
    // The wait is the record's delay and the callback its completion, so no getter or setter is
    // needed.
    r.delay = std::max(0.0f, delay);
    r.onComplete = std::move(callback);
    return Tween(id);
}

Tween Tween::move(Transform& transform, Vector3 worldPosition, float duration)
{
    // The lambdas copy this pointer and do not own the transform, so it has to live as long as the
    // tween may run. The target set below ties the tween to the object for killTweensOf. The
    // helpers that follow work the same way.
    Transform* t = &transform;
    return to([t] { return t->position(); }, [t](Vector3 p) { t->setPosition(p); }, worldPosition, duration)
        .setTarget(t->sceneObject());
}

Tween Tween::moveLocal(Transform& transform, Vector3 localPosition, float duration)
{
    Transform* t = &transform;
    return to([t] { return t->localPosition(); }, [t](Vector3 p) { t->setLocalPosition(p); }, localPosition, duration)
        .setTarget(t->sceneObject());
}

Tween Tween::scale(Transform& transform, Vector3 localScale, float duration)
{
    Transform* t = &transform;
    return to([t] { return t->localScale(); }, [t](Vector3 s) { t->setLocalScale(s); }, localScale, duration)
        .setTarget(t->sceneObject());
}

Tween Tween::rotate(Transform& transform, float worldDegrees, float duration)
{
    Transform* t = &transform;
    return toAngle([t] { return t->rotation(); }, [t](float d) { t->setRotation(d); }, worldDegrees, duration)
        .setTarget(t->sceneObject());
}

Tween Tween::punchScale(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity)
{
    Transform* t = &transform;
    // The punch works on the local scale and is given as an offset with a shape, not as an end
    // value.
    return Tween::punch([t] { return t->localScale(); }, [t](Vector3 s) { t->setLocalScale(s); }, punch, duration,
                        vibrato, elasticity)
        .setTarget(t->sceneObject());
}

Tween Tween::shakePosition(Transform& transform, float duration, float strength, int vibrato, float randomness)
{
    Transform* t = &transform;
    // Shaking the local position leaves the parent free to move meanwhile.
    return shake([t] { return t->localPosition(); }, [t](Vector3 p) { t->setLocalPosition(p); }, duration, strength,
                 vibrato, randomness)
        .setTarget(t->sceneObject());
}

int Tween::killTweensOf(const SceneObject& target)
{
    TweenManager* manager = TweenManager::current();
    // Returns the manager's count, or 0 when there is no manager.
    return manager ? manager->killTweensOf(target) : 0;
}
