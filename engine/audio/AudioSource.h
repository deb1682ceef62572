#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <vector>

class AudioClip;
class AudioStream;

// Plays one clip at a time: its own clip with play(), or any clip once with playOneShot().
// Heard at volume × the listener's volume (or its own volume alone when it ignores the listener).
// Whether it is playing follows the engine's unscaled clock: a clip ends after its length divided
// by the pitch. So a silent run, a headless run faster than real time and a run with speakers
// agree on what is playing; the device only makes it heard. Deactivating the object stops it.
// On the device it keeps one OpenAL source per clip it has played: OpenAL allocates each time a
// buffer is attached, so a clip that plays again reuses its source and a warm source allocates
// nothing. A streaming clip plays through an AudioStream of its own, fed every frame while it plays.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return _clip; }
    void setClip(std::shared_ptr<const AudioClip> clip) { _clip = std::move(clip); }
    float volume() const { return _volume; }
    void setVolume(float volume);  // clamped to 0..1
    float pitch() const { return _pitch; }
    void setPitch(float pitch);    // a speed factor, kept within MinPitch..MaxPitch
    bool loop() const { return _loop; }
    void setLoop(bool loop);
    bool ignoreListenerVolume() const { return _ignoreListenerVolume; }
    void setIgnoreListenerVolume(bool ignore);

    // Makes what the source's own clip plays on (its OpenAL source, its stream) ahead, so that
    // its first play makes nothing.
    void prepare();
    // Starts the clip from its beginning (restarting it if it plays); nothing without a clip.
    void play();
    // Plays the given clip once from its beginning, in place of whatever this source plays;
    // the source's own clip and loop setting stay as they are.
    void playOneShot(std::shared_ptr<const AudioClip> clip);
    void stop();
    bool isPlaying() const;
    // The OpenAL source of the clip playing (or played last); 0 before the first play or while silent.
    unsigned alSource() const { return _voice < _voices.size() ? _voices[_voice].source : 0; }

    void onDeactivate() override { stop(); }
    // Feeds a streaming clip; stops it once its time is over, so the output keeps to the clock.
    void tick() override;

    // The listener's volume or presence changed: every source takes its new gain.
    static void hearingChanged();

    static constexpr float MinPitch = 0.05f;
    static constexpr float MaxPitch = 4.0f;

private:
    // One clip's OpenAL source, its buffer attached once or, for a streaming clip, its stream.
    struct Voice {
        Voice(std::shared_ptr<const AudioClip> clip, unsigned source);
        Voice(Voice&&) noexcept;
        Voice& operator=(Voice&&) noexcept;
        ~Voice();

        std::shared_ptr<const AudioClip> clip;
        unsigned source;
        std::unique_ptr<AudioStream> stream;
    };

    void start(std::shared_ptr<const AudioClip> clip, bool loop);
    double position() const;  // seconds into the playing clip
    // The voice of this clip on the current device, made when missing; nullptr while silent.
    Voice* voiceFor(const std::shared_ptr<const AudioClip>& clip);
    AudioStream* playingStream() const;
    bool onCurrentDevice() const;
    void releaseVoices();
    void applyGain();
    void applyPitch();
    static std::vector<AudioSource*>& live();

    std::shared_ptr<const AudioClip> _clip;
    std::shared_ptr<const AudioClip> _playingClip;  // held while it plays: the device's buffer stays attached to it
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _ignoreListenerVolume = false;
    bool _playing = false;
    bool _playingLoop = false;
    double _startTime = 0.0;  // unscaled time at which position 0 played (moved when the pitch changes)
    std::vector<Voice> _voices;
    std::size_t _voice = 0;  // the voice in use; past the end before the first play
    unsigned _deviceGeneration = 0;
};
