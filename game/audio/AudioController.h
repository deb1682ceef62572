#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "engine/math/Vector2.h"
#include "game/state/ButtonClickSound.h"

#include <array>
#include <cstddef>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

class AudioListener;
class AudioSource;
struct SoundEffectData;

// Plays the background music as a playlist that repeats, and the sound effects once each on a
// small set of reusable sources (at most ten; a busy set drops new effects rather than cutting
// running ones). The two user volumes go through the curve volume^e: music through the music
// sources' own volume, effects through the listener's global volume, which the music ignores.
// Kept across scene loads; its scene object carries the listener and every source.
class AudioController : public Component, public Singleton<AudioController>, public ButtonClickSound {
public:
    enum class BackgroundMusicType { BackgroundMusic1 = 0, BackgroundMusic2 = 1 };
    enum class SoundEffectType {
        ButtonClick = 0,
        MissionComplete = 1,
        MissionClaim = 2,
        Jump = 3,
        Collision = 4,
        Bounce = 5,
        Break = 6,
        SlamCharge = 7,
        Slam = 8,
        CoinCollect = 9,
        EnemyDeath = 10,
    };
    static constexpr std::size_t SoundEffectCount = 11;
    static constexpr std::size_t MaxSoundEffectSources = 10;
    static constexpr double E = 2.718281828459045;

    static const char* soundEffectName(SoundEffectType type);
    static const char* backgroundMusicName(BackgroundMusicType type);
    static std::optional<SoundEffectType> soundEffectType(std::string_view name);
    static std::optional<BackgroundMusicType> backgroundMusicType(std::string_view name);

    // Scene data.
    struct SceneSettings {
        BackgroundMusicType firstBackgroundMusicToPlay = BackgroundMusicType::BackgroundMusic1;
        float waitTimeSinceSceneLoad = 0.01f;
        // The options screen's kind: on/off switches (volumes 1 or 0) instead of volume sliders.
        bool optionsAreSwitches = false;
    };

    explicit AudioController(const SceneSettings& settings);

    BackgroundMusicType FirstBackgroundMusicToPlay() const { return _firstBackgroundMusicToPlay; }

    // The effect through the scene's controller; nothing where there is none (a bare test world).
    static void Play(SoundEffectType soundEffectType)
    {
        if (Instance)
            Instance->PlaySoundEffect(soundEffectType);
    }

    void PlaySoundEffect(SoundEffectType soundEffectType);
    void PlayButtonClick() override { PlaySoundEffect(SoundEffectType::ButtonClick); }
    void PlayOneShotSoundEffect(const SoundEffectData& soundEffectData);
    void PlayBackgroundMusic(BackgroundMusicType backgroundMusicType);
    void PlayBackgroundMusicAndStopOthers(BackgroundMusicType backgroundMusicType);
    void StopBackgroundMusic(BackgroundMusicType backgroundMusicType);
    void StopAllBackgroundMusic();
    void StopAllBackgroundMusicExcept(BackgroundMusicType backgroundMusicType);
    bool IsBackgroundMusicPlaying() const;
    void SetBackgroundMusicVolume(float volume);
    void SetSoundEffectsVolume(float volume);
    void StopAudio();
    void SetAudioToNormalValue();

    // For the state dump and tests.
    int playingBackgroundMusicIndex() const { return _playingBackgroundMusicIndex; }
    float backgroundMusicVolume() const { return _backgroundMusicVolume; }
    std::size_t soundEffectSources() const { return _soundEffectsAudioSourceList.size(); }
    // How many times each effect was started in this process.
    int soundEffectsPlayed(SoundEffectType type) const { return _soundEffectsPlayed[static_cast<std::size_t>(type)]; }

    void onCreate() override;
    void tick() override;

private:
    static float curved(float volume);
    // False when the effect was dropped (too soon after a scene load, or every source busy).
    bool startSoundEffect(const SoundEffectData& data);
    AudioSource* idleSoundEffectSource();
    // A pitch in [low, high], both ends included.
    float randomPitch(Vector2 range);
    void publishState();

    float _waitTimeSinceSceneLoad;
    AudioListener* _audioListener = nullptr;
    BackgroundMusicType _firstBackgroundMusicToPlay;
    int _playingBackgroundMusicIndex = 0;
    std::vector<AudioSource*> _backgroundMusicAudioSourceList;
    std::vector<AudioSource*> _soundEffectsAudioSourceList;
    bool _optionsAreSwitches;
    float _backgroundMusicVolume = 1.0f;
    std::array<int, SoundEffectCount> _soundEffectsPlayed{};
    // The pitches have a generator of their own: a sound played or dropped must not change what the
    // shared one gives the world next (the platforms, the coins).
    std::mt19937 _pitchRandom;
};
