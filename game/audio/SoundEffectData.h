#pragma once

#include "engine/math/Vector2.h"

#include <memory>

class AudioClip;

// One sound effect of the audio catalogue: its clip, how loud it plays and the range its pitch is
// drawn from each time (both ends included).
struct SoundEffectData {
    std::shared_ptr<const ::AudioClip> AudioClip;
    float Volume = 1.0f;
    Vector2 PitchRange{1.0f, 1.0f};
};
