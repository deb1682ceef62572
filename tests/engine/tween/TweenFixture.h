#pragma once

#include "../core/EngineFixture.h"

#include "engine/core/Scene.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

// An engine with a tween manager, stepped at 1/64 s so that quarter seconds are whole frames
// and sums of frame times are exact.
class TweenTest : public EngineTest {
protected:
    static constexpr float Step = 1.0f / 64.0f;

    TweenTest() { engine.addModule(tweens); }

    void seconds(float s) { frames(static_cast<int>(s / Step + 0.5f), Step); }

    // A float property with getter and setter closures of one pointer, as game code writes them.
    struct Property {
        float value = 0.0f;
        int writes = 0;
    };
    static Tween tweenOf(Property& p, float end, float duration)
    {
        Property* q = &p;
        return Tween::to([q] { return q->value; }, [q](float v) { q->value = v; ++q->writes; }, end, duration)
            .setEase(Ease::Linear);
    }

    TweenManager tweens;
};
