#pragma once

#include "engine/tween/TweenControls.h"

#include <functional>
#include <type_traits>

class SceneObject;
class Transform;

// A handle to one tween: a property animated from its value at the start to an end value over a
// duration, through a getter and a setter. Tweens are made by the static functions below and play
// at once on the TweenManager; set them up by chaining:
//
//   Tween::scale(transform(), {0.75f, 0.75f, 1.0f}, 0.3f).setEase(Ease::OutBack).onComplete([this] { landed(); });
//   _fade = Tween::to([this] { return _label->color(); }, [this](Color c) { _label->setColor(c); },
//                     Color::clear(), 0.25f).setTarget(sceneObject()).setUnscaled();
//   _fade.kill();  // stops where it is, no callback
//
// The getter's return type (float, Vector2, Vector3 or Color) is the value type. Keep getter, setter
// and callback captures to a pointer or two so they stay in std::function's own buffer. Bind any tween
// that reaches into a scene object to it with setTarget (the Transform helpers do it themselves).
// Without a TweenManager the factories return a handle that does nothing.
class Tween : public TweenControls<Tween> {
public:
    enum class LoopType { Restart, Yoyo };
    template <class G> using ValueOf = std::decay_t<std::invoke_result_t<G&>>;

    Tween() = default;

    // Plays `loops` times (-1: forever); Yoyo plays every second loop backwards. The completion
    // callback runs after the last loop. Ignored inside a sequence.
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);

    // Any property through a getter and a setter; the end value has the getter's type.
    template <class G, class S> static Tween to(G getter, S setter, ValueOf<G> end, float duration)
    {
        static_assert(IsTweenable<ValueOf<G>>, "tweens animate float, Vector2, Vector3 or Color");
        return make(TweenRecord::Kind::Value, duration, TweenValue::of(end), std::move(getter), std::move(setter));
    }
    // An angle in degrees, turning the short way round to the end angle.
    template <class G, class S> static Tween toAngle(G getter, S setter, float endDegrees, float duration)
    {
        static_assert(std::is_same_v<ValueOf<G>, float>, "angles are float degrees");
        return make(TweenRecord::Kind::Angle, duration, TweenValue::of(endDegrees), std::move(getter), std::move(setter));
    }
    // Swings a Vector2 or Vector3 property toward start + punch and back, `vibrato` times over the
    // duration with a fading reach; elasticity (0..1) is how far each swing goes past the start the
    // other way. Ends on the start value.
    template <class G, class S>
    static Tween punch(G getter, S setter, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f)
    {
        static_assert(std::is_same_v<ValueOf<G>, Vector3> || std::is_same_v<ValueOf<G>, Vector2>);
        Tween t = make(TweenRecord::Kind::Punch, duration, TweenValue::of(punch), std::move(getter), std::move(setter));
        t.setShape(vibrato, elasticity, 0.0f, 0.0f);
        return t;
    }
    // Shakes a Vector2 or Vector3 property in x and y: `vibrato` random jolts of up to `strength`
    // that fade out over the duration, each turning back on the last within `randomness` degrees
    // (0..180). The shake adds its own offset on top of the property, so other motion of the
    // property carries on beneath it, and it ends with its offset gone. Draws from Random.
    template <class G, class S>
    static Tween shake(G getter, S setter, float duration, float strength = 1.0f, int vibrato = 10, float randomness = 90.0f)
    {
        static_assert(std::is_same_v<ValueOf<G>, Vector3> || std::is_same_v<ValueOf<G>, Vector2>);
        Tween t = make(TweenRecord::Kind::Shake, duration, {}, std::move(getter), std::move(setter));
        t.setShape(vibrato, 0.0f, strength, randomness);
        return t;
    }
    // Runs the callback after the delay (the tween's clock: scaled unless setUnscaled).
    static Tween delayedCall(float delay, std::function<void()> callback);

    // Transform helpers, bound to the transform's object.
    static Tween move(Transform& transform, Vector3 worldPosition, float duration);
    static Tween moveLocal(Transform& transform, Vector3 localPosition, float duration);
    static Tween scale(Transform& transform, Vector3 localScale, float duration);
    static Tween rotate(Transform& transform, float worldDegrees, float duration);  // Z, the short way
    static Tween punchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    static Tween shakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                               float randomness = 90.0f);

    // Kills (without completing) every tween and sequence bound to the object; returns how many.
    static int killTweensOf(const SceneObject& target);

private:
    friend class Sequence;
    explicit Tween(TweenId id) : TweenControls<Tween>(id) {}

    template <class G, class S> static Tween make(TweenRecord::Kind kind, float duration, TweenValue end, G getter, S setter)
    {
        using T = ValueOf<G>;
        return create(
            kind, duration, end, [getter](TweenValue& out) mutable { out = TweenValue::of(static_cast<T>(getter())); },
            [setter](const TweenValue& value) mutable { setter(value.as<T>()); });
    }
    static Tween create(TweenRecord::Kind kind, float duration, TweenValue end, TweenRecord::Getter getter,
                        TweenRecord::Setter setter);
    void setShape(int vibrato, float elasticity, float strength, float randomness);
};
