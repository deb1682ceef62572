/*
 * Builds animation tracks and reads values from them at a given time. The typed builders turn
 * their pairs into keys of four floats and hand them to a common function, which sorts them by
 * time and drops empty tracks; sampling relies on both.
 */
#include "engine/render/AnimationClip.h"

#include "engine/math/MathUtil.h"

#include <algorithm>

namespace {
template <class T>
std::vector<AnimationClip::Keyframe> toKeys(std::initializer_list<std::pair<float, T>> keys)
{
    std::vector<AnimationClip::Keyframe> out;
    out.reserve(keys.size());
    for (const auto& [time, value] : keys)
        out.push_back({time, AnimationClip::of(value)});
    return out;
}
}  // namespace

AnimationClip& AnimationClip::addTrack(std::string target, Property property, std::vector<Keyframe> keys)
{
    if (keys.empty())
        return *this;
    // The stable sort keeps keys of equal time in the order given, so two keys at one time make a
    // jump: between other keys, sampling at exactly that time gives the later one.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    _tracks.push_back({std::move(target), property, std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::scale(std::string target, std::initializer_list<std::pair<float, Vector3>> keys)
{
    return addTrack(std::move(target), Property::LocalScale, toKeys(keys));
}

AnimationClip& AnimationClip::position(std::string target, std::initializer_list<std::pair<float, Vector3>> keys)
{
    return addTrack(std::move(target), Property::LocalPosition, toKeys(keys));
}

AnimationClip& AnimationClip::rotation(std::string target, std::initializer_list<std::pair<float, float>> keys)
{
    return addTrack(std::move(target), Property::LocalRotation, toKeys(keys));
}

AnimationClip& AnimationClip::color(std::string target, std::initializer_list<std::pair<float, Color>> keys)
{
    return addTrack(std::move(target), Property::Color, toKeys(keys));
}

AnimationClip& AnimationClip::alpha(std::string target, std::initializer_list<std::pair<float, float>> keys)
{
    return addTrack(std::move(target), Property::Alpha, toKeys(keys));
}

AnimationClip::Value AnimationClip::sample(const Track& track, float time)
{
    const std::vector<Keyframe>& keys = track.keys;
    // Needs at least one key. The two early returns also ensure that the search below finds a key
    // with another before it.
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    // With keys of 10 at 0.5 and 20 at 1.5, time 0.75 gives t 0.25 and the value 12.5.
    const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
    Value out;
    // Unused components are 0 in both keys and stay 0. A rotation is blended as a plain number, so
    // halfway from 350 to 10 is 180.
    for (int i = 0; i < 4; ++i)
        out.v[i] = MathUtil::lerp(a.value.v[i], b.value.v[i], t);
    return out;
}
