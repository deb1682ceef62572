/*
 * Keeps the global volume and the count of active listeners, and has the live sources recompute
 * their gain after each change.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSource.h"

#include <algorithm>

void AudioListener::setVolume(float volume)
{
    _volume = std::clamp(volume, 0.0f, 1.0f);
    AudioSource::hearingChanged();
}

void AudioListener::onActivate()
{
    ++_listening;
    AudioSource::hearingChanged();
}

void AudioListener::onDeactivate()
{
    --_listening;
    AudioSource::hearingChanged();
}
