#pragma once

#include "engine/core/Component.h"
#include "engine/render/AnimationClip.h"

#include <string>
#include <string_view>
#include <vector>

class SceneObject;

// Plays short clips on named triggers, then returns to its idle state. Idle is a looping clip, or
// the rest pose when there is none: every property a clip touched is put back as it was when the
// clip began. A trigger is consumed on the next update (after the frame's ticks and routines); one
// fired while its clip plays restarts it. Deactivating the object returns it to idle at once.
// Set up clips and triggers when building the object; playing them does not allocate.
class Animator : public Component {
public:
    void addClip(AnimationClip clip);
    void addTrigger(std::string trigger, const std::string& clipName);
    void setIdleClip(const std::string& clipName);
    void setUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }

    void setTrigger(std::string_view trigger);
    void resetTrigger(std::string_view trigger);

    bool isIdle() const { return _current < 0; }
    bool isPlaying(std::string_view clipName) const;
    // The clip being played (the idle clip's name while idle), or empty.
    std::string_view currentClip() const;

    void lateTick() override;
    void onDeactivate() override;

private:
    struct RestValue {
        std::string target;
        AnimationClip::Property property;
        AnimationClip::Value value;
        bool captured = false;
    };
    struct ClipSlot {
        AnimationClip clip;
        std::vector<int> rests;  // per track, into _rests
    };
    struct Trigger {
        std::string name;
        int clip;
        bool set = false;
    };

    int findClip(std::string_view name) const;
    int restIndexFor(const std::string& target, AnimationClip::Property property);
    SceneObject* resolve(std::string_view path) const;
    static AnimationClip::Value read(SceneObject& object, AnimationClip::Property property);
    static void write(SceneObject& object, AnimationClip::Property property, const AnimationClip::Value& value);

    void enter(int clip);
    void captureRests(int clip);
    void restoreRests();
    void apply(int clip, float time);

    std::vector<ClipSlot> _clips;
    std::vector<RestValue> _rests;
    std::vector<Trigger> _triggers;
    int _idle = -1;
    int _current = -1;  // -1: idle
    float _time = 0.0f;
    bool _unscaledTime = false;
};
