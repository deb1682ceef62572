/*
 * Poses this object and those below it from clips, one update at a time, and undoes the pose
 * afterwards. Setup fills tables of clips, rest values and triggers that refer to one another by
 * index; addTrigger and setIdleClip look clips up by name, so the clips must be added first.
 * lateTick then either takes a fired trigger or advances the shown clip, capturing rest values
 * before it writes sampled ones. Starting or ending a triggered clip goes through enter, which
 * puts the rests back, so the next clip captures the original values.
 */
#include "engine/render/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

#include <cmath>

void Animator::addClip(AnimationClip clip)
{
    ClipSlot slot{std::move(clip), {}};
    // The indices follow track order and are looked up before the slot is moved away below.
    for (const AnimationClip::Track& track : slot.clip.tracks())
        slot.rests.push_back(restIndexFor(track.target, track.property));
    // A clip of the same name is replaced in its slot, so indices already held by triggers and
    // _idle stay valid.
    const int existing = findClip(slot.clip.name());
    if (existing >= 0)
        _clips[static_cast<size_t>(existing)] = std::move(slot);
    else
        _clips.push_back(std::move(slot));
}

int Animator::restIndexFor(const std::string& target, AnimationClip::Property property)
{
    // Tracks that animate the same property of the same target share one entry, even across clips.
    // Callers get an index because push_back may move the entries.
    for (size_t i = 0; i < _rests.size(); ++i)
        if (_rests[i].property == property && _rests[i].target == target)
            return static_cast<int>(i);
    _rests.push_back({target, property, {}, false});
    return static_cast<int>(_rests.size() - 1);
}

int Animator::findClip(std::string_view name) const
{
    for (size_t i = 0; i < _clips.size(); ++i)
        if (_clips[i].clip.name() == name)
            return static_cast<int>(i);
    return -1;
}

void Animator::addTrigger(std::string trigger, const std::string& clipName)
{
    const int clip = findClip(clipName);
    if (clip < 0) {
        Log::warning("Animator trigger '" + trigger + "' names no clip '" + clipName + "'.");
        return;
    }
    _triggers.push_back({std::move(trigger), clip, false});
}

void Animator::setIdleClip(const std::string& clipName)
{
    // An unknown name gives -1, which leaves the rest pose as idle.
    _idle = findClip(clipName);
    _time = 0.0f;
}

void Animator::setTrigger(std::string_view trigger)
{
    // This only raises a flag; the clip itself starts in lateTick, so firing twice before then
    // starts it once.
    for (Trigger& t : _triggers)
        if (t.name == trigger) {
            t.set = true;
            return;
        }
    Log::warning("Animator has no trigger '" + std::string(trigger) + "'.");
}

void Animator::resetTrigger(std::string_view trigger)
{
    for (Trigger& t : _triggers)
        if (t.name == trigger)
            t.set = false;
}

bool Animator::isPlaying(std::string_view clipName) const
{
    const int shown = _current >= 0 ? _current : _idle;
    return shown >= 0 && _clips[static_cast<size_t>(shown)].clip.name() == clipName;
}

std::string_view Animator::currentClip() const
{
    const int shown = _current >= 0 ? _current : _idle;
    return shown >= 0 ? std::string_view(_clips[static_cast<size_t>(shown)].clip.name()) : std::string_view();
}

SceneObject* Animator::resolve(std::string_view path) const
{
    // Walks the path by name without building strings, so it can run every frame.
    const Transform* node = &transform();
    // For "Body/Arm" the first pass finds the child Body and leaves "Arm". An empty path yields
    // this object; a missing child makes node null and ends the walk.
    while (!path.empty() && node) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* found = nullptr;
        for (const Transform* child : node->children())
            if (child->sceneObject().name() == part) {
                found = child;
                break;
            }
        node = found;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return node ? &node->sceneObject() : nullptr;
}

AnimationClip::Value Animator::read(SceneObject& object, AnimationClip::Property property)
{
    const Transform& t = object.transform();
    switch (property) {
    case AnimationClip::Property::LocalPosition:
        return AnimationClip::of(t.localPosition());
    case AnimationClip::Property::LocalScale:
        return AnimationClip::of(t.localScale());
    case AnimationClip::Property::LocalRotation:
        return AnimationClip::of(t.localRotation());
    case AnimationClip::Property::Color:
    case AnimationClip::Property::Alpha:
        if (const SpriteRenderer* r = object.getComponent<SpriteRenderer>())
            return property == AnimationClip::Property::Color ? AnimationClip::of(r->color()) : AnimationClip::of(r->color().a);
        break;
    }
    return {};
}

void Animator::write(SceneObject& object, AnimationClip::Property property, const AnimationClip::Value& value)
{
    Transform& t = object.transform();
    const float* v = value.v;
    switch (property) {
    case AnimationClip::Property::LocalPosition:
        t.setLocalPosition({v[0], v[1], v[2]});
        return;
    case AnimationClip::Property::LocalScale:
        t.setLocalScale({v[0], v[1], v[2]});
        return;
    case AnimationClip::Property::LocalRotation:
        t.setLocalRotation(v[0]);
        return;
    case AnimationClip::Property::Color:
        if (SpriteRenderer* r = object.getComponent<SpriteRenderer>())
            r->setColor({v[0], v[1], v[2], v[3]});
        return;
    case AnimationClip::Property::Alpha:
        // Only alpha is replaced; red, green and blue stay as the renderer has them now.
        if (SpriteRenderer* r = object.getComponent<SpriteRenderer>())
            r->setColor(r->color().withAlpha(v[0]));
        return;
    }
}

void Animator::captureRests(int clip)
{
    // Entries already captured are skipped, otherwise a value the clip wrote would be read back as
    // the rest. A target that cannot be found stays uncaptured and is tried again on the next
    // update.
    for (int index : _clips[static_cast<size_t>(clip)].rests) {
        RestValue& rest = _rests[static_cast<size_t>(index)];
        if (rest.captured)
            continue;
        if (SceneObject* object = resolve(rest.target)) {
            rest.value = read(*object, rest.property);
            rest.captured = true;
        }
    }
}

void Animator::restoreRests()
{
    for (RestValue& rest : _rests) {
        if (!rest.captured)
            continue;
        // Cleared even when the target is gone, so the next run captures afresh instead of reusing
        // an old value.
        rest.captured = false;
        if (SceneObject* object = resolve(rest.target))
            write(*object, rest.property, rest.value);
    }
}

void Animator::enter(int clip)
{
    restoreRests();
    _current = clip;
    _time = 0.0f;
}

void Animator::apply(int clip, float time)
{
    const ClipSlot& slot = _clips[static_cast<size_t>(clip)];
    const auto& tracks = slot.clip.tracks();
    for (size_t i = 0; i < tracks.size(); ++i)
        if (SceneObject* object = resolve(tracks[i].target))
            write(*object, tracks[i].property, AnimationClip::sample(tracks[i], time));
}

void Animator::lateTick()
{
    // One trigger is taken per update, the first set one in the order they were added; others stay
    // set for later updates.
    for (Trigger& t : _triggers)
        if (t.set) {
            t.set = false;
            // The order matters: enter undoes the previous clip, captureRests reads the restored
            // values, and only then does apply overwrite them. The clock starts to advance on the
            // next update.
            enter(t.clip);
            captureRests(t.clip);
            apply(t.clip, 0.0f);
            return;
        }

    const int shown = _current >= 0 ? _current : _idle;
    if (shown < 0)
        return;
    const AnimationClip& clip = _clips[static_cast<size_t>(shown)].clip;
    captureRests(shown);  // only the first call of a clip's run reads anything
    _time += _unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // The idle clip loops whatever its own setting; a triggered clip that loops runs until another
    // trigger or deactivation.
    const bool loops = clip.loop() || _current < 0;
    if (_time >= clip.duration()) {
        if (!loops) {
            // The rests go back now; an idle clip begins on the next update.
            enter(-1);
            return;
        }
        // The overshoot carries over: 0.6 s into a 0.5 s loop continues at 0.1 s. A zero duration
        // holds time at 0, as fmod by zero gives NaN.
        _time = clip.duration() > 0.0f ? std::fmod(_time, clip.duration()) : 0.0f;
    }
    apply(shown, _time);
}

void Animator::onDeactivate()
{
    // Pending triggers are dropped too, so none of them starts a clip after reactivation.
    for (Trigger& t : _triggers)
        t.set = false;
    enter(-1);
}
