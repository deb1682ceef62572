#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// A short animation as data: tracks of keyframes, each driving one property of the animator's
// object or of a descendant named by a path ("Effect", "Body/Glow"; empty for the object itself).
// Values are linearly interpolated between keys and held before the first and after the last.
class AnimationClip {
public:
    enum class Property { LocalPosition, LocalScale, LocalRotation, Color, Alpha };
    // Up to four numbers: x, y, z of a vector; r, g, b, a of a colour; the first for a scalar.
    struct Value {
        float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    };
    struct Keyframe {
        float time;
        Value value;
    };
    struct Track {
        std::string target;
        Property property;
        std::vector<Keyframe> keys;
    };

    AnimationClip() = default;
    AnimationClip(std::string name, float duration, bool loop = false)
        : _name(std::move(name)), _duration(duration > 0.0f ? duration : 0.0f), _loop(loop)
    {
    }

    const std::string& name() const { return _name; }
    float duration() const { return _duration; }
    bool loop() const { return _loop; }
    const std::vector<Track>& tracks() const { return _tracks; }

    AnimationClip& addTrack(std::string target, Property property, std::vector<Keyframe> keys);
    // Builders for the common kinds of track: (time, value) pairs.
    AnimationClip& scale(std::string target, std::initializer_list<std::pair<float, Vector3>> keys);
    AnimationClip& position(std::string target, std::initializer_list<std::pair<float, Vector3>> keys);
    AnimationClip& rotation(std::string target, std::initializer_list<std::pair<float, float>> keys);
    AnimationClip& color(std::string target, std::initializer_list<std::pair<float, Color>> keys);
    AnimationClip& alpha(std::string target, std::initializer_list<std::pair<float, float>> keys);

    static Value sample(const Track& track, float time);
    static Value of(Vector3 v) { return {{v.x, v.y, v.z, 0.0f}}; }
    static Value of(Color c) { return {{c.r, c.g, c.b, c.a}}; }
    static Value of(float f) { return {{f, 0.0f, 0.0f, 0.0f}}; }

private:
    std::string _name;
    float _duration = 0.0f;
    bool _loop = false;
    std::vector<Track> _tracks;
};
