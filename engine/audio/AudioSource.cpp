/*
 * Runs playback on two tracks: the unscaled clock decides what is playing, and OpenAL voices make
 * it heard where a device allows. start stops the old sound, notes the time and then looks for a
 * voice, so a silent run still counts as playing until the clip's length has passed. Gain and
 * pitch go only to the voice in use and are sent again at each start. A static list of live
 * sources lets listener changes reach them all.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioStream.h"
#include "engine/core/Time.h"

#include <AL/al.h>

#include <algorithm>

AudioSource::Voice::Voice(std::shared_ptr<const AudioClip> clip, unsigned source) : clip(std::move(clip)), source(source) {}
// Moving and destroying a voice needs the full AudioStream type, which the header only declares;
// hence these definitions here.
AudioSource::Voice::Voice(Voice&&) noexcept = default;
AudioSource::Voice& AudioSource::Voice::operator=(Voice&&) noexcept = default;
AudioSource::Voice::~Voice() = default;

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
    releaseVoices();
}

void AudioSource::hearingChanged()
{
    for (AudioSource* source : live())
        source->applyGain();
}

bool AudioSource::onCurrentDevice() const
{
    const AudioDevice* device = AudioDevice::current();
    return device && device->generation() == _deviceGeneration;
}

void AudioSource::releaseVoices()
{
    // On a later device the same numbers may name other sources, so old voices are then dropped
    // without touching OpenAL.
    if (onCurrentDevice())
        for (Voice& voice : _voices) {
            voice.stream.reset();  // its buffers leave the source before the source goes
            AudioDevice::current()->destroySource(voice.source);
        }
    _voices.clear();
    _voice = 0;
}

AudioSource::Voice* AudioSource::voiceFor(const std::shared_ptr<const AudioClip>& clip)
{
    AudioDevice* device = AudioDevice::current();
    if (!device)
        return nullptr;
    if (device->generation() != _deviceGeneration) {
        _voices.clear();  // their names were the old device's
        _deviceGeneration = device->generation();
    }
    // Voices are matched by clip identity, not content. The pointer returned points into `_voices`
    // and holds only until another voice is added.
    for (std::size_t i = 0; i < _voices.size(); ++i)
        if (_voices[i].clip == clip) {
            _voice = i;
            return &_voices[i];
        }
    // Nothing is recorded when no source can be had, so the next play of this clip tries again.
    const unsigned source = device->createSource();
    if (source == 0)
        return nullptr;
    Voice voice(clip, source);
    if (clip->loadType() == AudioClip::LoadType::Streaming)
        voice.stream = std::make_unique<AudioStream>(clip, source);
    else
        alSourcei(source, AL_BUFFER, static_cast<ALint>(device->buffer(clip)));
    _voices.push_back(std::move(voice));
    _voice = _voices.size() - 1;
    return &_voices.back();
}

AudioStream* AudioSource::playingStream() const
{
    if (!_playing || _voice >= _voices.size() || !onCurrentDevice())
        return nullptr;
    return _voices[_voice].stream.get();
}

void AudioSource::applyGain()
{
    const unsigned source = alSource();
    if (source == 0 || !onCurrentDevice())
        return;
    const float listener = AudioListener::listening() ? 1.0f : 0.0f;
    // With volume 0.5 and listener volume 0.4 the gain is 0.2, or 0.5 when the listener's volume
    // is ignored; with no active listener it is 0 in both cases.
    const float gain = _volume * listener * (_ignoreListenerVolume ? 1.0f : AudioListener::volume());
    alSourcef(source, AL_GAIN, gain);
}

void AudioSource::applyPitch()
{
    const unsigned source = alSource();
    if (source != 0 && onCurrentDevice())
        alSourcef(source, AL_PITCH, _pitch);
}

void AudioSource::setVolume(float volume)
{
    _volume = std::clamp(volume, 0.0f, 1.0f);
    applyGain();
}

void AudioSource::setPitch(float pitch)
{
    pitch = std::clamp(pitch, MinPitch, MaxPitch);
    // Two seconds in at pitch 1, a change to 2 sets the start to one second ago, and 1 × 2 is
    // again position 2. position() needs the old `_pitch`, so that is replaced only afterwards.
    if (_playing)  // keep the position where it is: from here on it moves at the new speed
        _startTime = Time::unscaledTime() - position() / pitch;
    _pitch = pitch;
    applyPitch();
}

void AudioSource::setLoop(bool loop)
{
    // Takes effect at the next play(); the sound now playing follows `_playingLoop`, fixed when it
    // started.
    _loop = loop;
}

void AudioSource::setIgnoreListenerVolume(bool ignore)
{
    _ignoreListenerVolume = ignore;
    applyGain();
}

void AudioSource::prepare()
{
    if (!_clip)
        return;
    // What played last stays the voice in use.
    const std::size_t inUse = _voice;
    // voiceFor selects the voice it returns, so the earlier choice is put back; otherwise stop and
    // the gain would reach the wrong source. With no earlier voice, the prepared one stays
    // selected.
    const bool played = inUse < _voices.size();
    if (voiceFor(_clip) && played)
        _voice = inUse;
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
    const Voice* voice = voiceFor(_playingClip);
    if (!voice)
        return;
    // A reused voice may still carry the gain and pitch of its last play, as later changes went
    // only to the voice then in use.
    applyGain();
    applyPitch();
    if (voice->stream) {
        voice->stream->play(loop);
        return;
    }
    alSourcei(voice->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(voice->source);  // from the start, also when it was still playing
}

void AudioSource::stop()
{
    // The stream must be fetched before `_playing` is cleared, since playingStream returns nullptr
    // once nothing plays.
    if (AudioStream* stream = playingStream())
        stream->stop();
    _playing = false;
    _playingClip.reset();
    const unsigned source = alSource();
    if (source != 0 && onCurrentDevice())
        alSourceStop(source);
}

void AudioSource::tick()
{
    AudioStream* stream = playingStream();
    if (!stream)
        return;
    // A run faster than real time (headless) ends the clip before the output has played it all.
    if (isPlaying())
        stream->update();
    else
        stop();
}

double AudioSource::position() const
{
    // Not wrapped for a looping clip: it keeps growing past the clip's length.
    return (Time::unscaledTime() - _startTime) * _pitch;
}

bool AudioSource::isPlaying() const
{
    // A 3 second clip at pitch 1.5 ends after 2 seconds. `_playingClip` is read only while
    // `_playing` is set, and start sets that only with a clip in hand.
    return _playing && (_playingLoop || position() < _playingClip->length());
}
