#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <vector>

class AudioClip;

// Plays one clip at a time: its own clip with play(), or any clip once with playOneShot().
// Heard at volume × the listener's volume (or its own volume alone when it ignores the listener).
// Whether it is playing follows the engine's unscaled clock: a clip ends after its length divided
// by the pitch. So a silent run, a headless run faster than real time and a run with speakers
// agree on what is playing; the device only makes it heard. Deactivating the object stops it.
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

    // Starts the clip from its beginning (restarting it if it plays); nothing without a clip.
    void play();
    // Plays the given clip once from its beginning, in place of whatever this source plays;
    // the source's own clip and loop setting stay as they are.
    void playOneShot(std::shared_ptr<const AudioClip> clip);
    void stop();
    bool isPlaying() const;
    // The OpenAL source behind it, made at the first play; 0 while silent.
    unsigned alSource() const { return _source; }

    void onDeactivate() override { stop(); }

    // The listener's volume or presence changed: every source takes its new gain.
    static void hearingChanged();

    static constexpr float MinPitch = 0.05f;
    static constexpr float MaxPitch = 4.0f;

private:
    void start(std::shared_ptr<const AudioClip> clip, bool loop);
    double position() const;  // seconds into the playing clip
    unsigned source();
    void applyGain();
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
    unsigned _source = 0;
    unsigned _deviceGeneration = 0;
};
