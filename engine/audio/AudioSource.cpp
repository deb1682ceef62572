#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"

#include <AL/al.h>

#include <algorithm>

std::vector<AudioSource*>& AudioSource::live()
{
    static std::vector<AudioSource*> sources;
    return sources;
}

AudioSource::AudioSource()
{
    live().push_back(this);
}

AudioSource::~AudioSource()
{
    std::erase(live(), this);
    AudioDevice* device = AudioDevice::current();
    if (_source != 0 && device && device->generation() == _deviceGeneration)
        device->destroySource(_source);
}

void AudioSource::hearingChanged()
{
    for (AudioSource* source : live())
        source->applyGain();
}

unsigned AudioSource::source()
{
    AudioDevice* device = AudioDevice::current();
    if (!device)
        return 0;
    if (_source == 0 || _deviceGeneration != device->generation()) {
        _source = device->createSource();
        _deviceGeneration = device->generation();
        if (_source != 0) {
            alSourcef(_source, AL_PITCH, _pitch);
            applyGain();
        }
    }
    return _source;
}

void AudioSource::applyGain()
{
    AudioDevice* device = AudioDevice::current();
    if (_source == 0 || !device || device->generation() != _deviceGeneration)
        return;
    const float listener = AudioListener::listening() ? 1.0f : 0.0f;
    const float gain = _volume * listener * (_ignoreListenerVolume ? 1.0f : AudioListener::volume());
    alSourcef(_source, AL_GAIN, gain);
}

void AudioSource::setVolume(float volume)
{
    _volume = std::clamp(volume, 0.0f, 1.0f);
    applyGain();
}

void AudioSource::setPitch(float pitch)
{
    pitch = std::clamp(pitch, MinPitch, MaxPitch);
    if (_playing)  // keep the position where it is: from here on it moves at the new speed
        _startTime = Time::unscaledTime() - position() / pitch;
    _pitch = pitch;
    if (_source != 0)
        alSourcef(_source, AL_PITCH, _pitch);
}

void AudioSource::setLoop(bool loop)
{
    _loop = loop;
}

void AudioSource::setIgnoreListenerVolume(bool ignore)
{
    _ignoreListenerVolume = ignore;
    applyGain();
}

void AudioSource::play()
{
    start(_clip, _loop);
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip)
{
    start(std::move(clip), false);
}

void AudioSource::start(std::shared_ptr<const AudioClip> clip, bool loop)
{
    stop();
    if (!clip)
        return;
    _playingClip = std::move(clip);
    _playingLoop = loop;
    _playing = true;
    _startTime = Time::unscaledTime();
    const unsigned al = source();
    if (al == 0)
        return;
    alSourcei(al, AL_BUFFER, static_cast<ALint>(AudioDevice::current()->buffer(_playingClip)));
    alSourcei(al, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(al);
}

void AudioSource::stop()
{
    _playing = false;
    _playingClip.reset();
    AudioDevice* device = AudioDevice::current();
    if (_source != 0 && device && device->generation() == _deviceGeneration) {
        alSourceStop(_source);
        alSourcei(_source, AL_BUFFER, 0);
    }
}

double AudioSource::position() const
{
    return (Time::unscaledTime() - _startTime) * _pitch;
}

bool AudioSource::isPlaying() const
{
    return _playing && (_playingLoop || position() < _playingClip->length());
}
