/*
 * Runs the music playlist and starts sound effects on audio sources added to its own scene object.
 * onCreate builds one source per catalogue track; tick then watches the current track and starts
 * the next one once it is no longer playing. An effect requested by type goes from the catalogue
 * lookup to startSoundEffect, which may drop it or play it on an idle source. The music methods
 * share _playingBackgroundMusicIndex, which tells tick which track to watch. Without a catalogue
 * the music list stays empty and requests by type do nothing.
 */
#include "game/audio/AudioController.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/audio/AudioAsset.h"
#include "game/debug/Debug.h"
#include "game/state/AssetController.h"
#include "game/state/SaveGameController.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace {

// Indexed by the enum's value, so the order must match SoundEffectType. A new effect needs the
// enum, SoundEffectCount and this list changed together: a count larger than the list leaves a
// null pointer at its end, which soundEffectType would compare with.
constexpr const char* SoundEffectNames[AudioController::SoundEffectCount] = {
    "ButtonClick", "MissionComplete", "MissionClaim", "Jump", "Collision", "Bounce", "Break", "SlamCharge", "Slam", "CoinCollect", "EnemyDeath"};
constexpr const char* BackgroundMusicNames[] = {"BackgroundMusic1", "BackgroundMusic2"};

}  // namespace

const char* AudioController::soundEffectName(SoundEffectType type)
{
    return SoundEffectNames[static_cast<std::size_t>(type)];
}

const char* AudioController::backgroundMusicName(BackgroundMusicType type)
{
    return BackgroundMusicNames[static_cast<std::size_t>(type)];
}

// Exact, case-sensitive match; the position found is the enum value, so "Jump" at position 3 gives
// SoundEffectType::Jump.
std::optional<AudioController::SoundEffectType> AudioController::soundEffectType(std::string_view name)
{
    for (std::size_t i = 0; i < SoundEffectCount; ++i)
        if (name == SoundEffectNames[i])
            return static_cast<SoundEffectType>(i);
    return std::nullopt;
}

std::optional<AudioController::BackgroundMusicType> AudioController::backgroundMusicType(std::string_view name)
{
    for (std::size_t i = 0; i < std::size(BackgroundMusicNames); ++i)
        if (name == BackgroundMusicNames[i])
            return static_cast<BackgroundMusicType>(i);
    return std::nullopt;
}

AudioController::AudioController(const SceneSettings& settings)
    : _waitTimeSinceSceneLoad(settings.waitTimeSinceSceneLoad), _firstBackgroundMusicToPlay(settings.firstBackgroundMusicToPlay),
      _optionsAreSwitches(settings.optionsAreSwitches)
{
    _soundEffectsAudioSourceList.reserve(MaxSoundEffectSources);
}

void AudioController::onCreate()
{
    // An instance that fails to claim the singleton stops here, with no sources and no published
    // state.
    if (!claimInstance())
        return;
    sceneObject().dontDestroyOnLoad();
    _audioListener = getComponent<AudioListener>();
    // Published before the catalogue is looked up, so the state entries exist even when the game
    // plays no sound.
    publishState();

    const AudioAsset* asset = AssetController::Instance ? AssetController::Instance->AudioAsset : nullptr;
    if (!asset) {
        Debug::LogWarning("AudioController: there is no audio catalogue; the game plays no sound.");
        return;
    }
    for (int k = 0; k < static_cast<int>(asset->BackgroundMusicDictionary.size()); ++k) {
        AudioSource& source = sceneObject().addComponent<AudioSource>();
        const auto found = asset->BackgroundMusicDictionary.find(static_cast<BackgroundMusicType>(k));
        source.setClip(found != asset->BackgroundMusicDictionary.end() ? found->second : nullptr);
        // A looping source would never finish, and tick only moves to the next track once the
        // current one has stopped.
        source.setLoop(false);
        // The listener's volume is the effects volume; without this the effects setting would
        // change the music too.
        source.setIgnoreListenerVolume(true);
        // Its stream is made now, so that nothing is made when the track first plays.
        source.prepare();
        _backgroundMusicAudioSourceList.push_back(&source);
    }
    // Every effect goes to the sound output now (a no-op for those the loading scene handed
    // over), so none is uploaded when it first plays.
    if (AudioDevice* device = AudioDevice::current())
        for (const auto& [type, data] : asset->SoundEffectDictionary)
            device->buffer(data.AudioClip);
}

void AudioController::tick()
{
    const int tracks = static_cast<int>(_backgroundMusicAudioSourceList.size());
    if (tracks == 0 || IsBackgroundMusicPlaying())
        return;
    // Wraps at the end of the list: with two tracks, index 0 gives 1, and index 1 gives 0 because
    // 2 is not below 2. A single track starts again.
    _playingBackgroundMusicIndex = _playingBackgroundMusicIndex + 1 < tracks ? _playingBackgroundMusicIndex + 1 : 0;
    PlayBackgroundMusic(static_cast<BackgroundMusicType>(_playingBackgroundMusicIndex));
}

void AudioController::PlaySoundEffect(SoundEffectType soundEffectType)
{
    const AudioAsset* asset = AssetController::Instance ? AssetController::Instance->AudioAsset : nullptr;
    if (!asset)
        return;
    const auto found = asset->SoundEffectDictionary.find(soundEffectType);
    if (found == asset->SoundEffectDictionary.end())
        return;  // left out of the catalogue, which said so when it was read
    // Counts only effects that really started; a dropped one leaves the count alone.
    if (startSoundEffect(found->second))
        ++_soundEffectsPlayed[static_cast<std::size_t>(soundEffectType)];
}

// Plays data the caller supplies, without the catalogue. It can still be dropped like any other
// effect, and it is not counted, since the data carries no effect type.
void AudioController::PlayOneShotSoundEffect(const SoundEffectData& soundEffectData)
{
    startSoundEffect(soundEffectData);
}

bool AudioController::startSoundEffect(const SoundEffectData& data)
{
    // Right after a scene load the scene's set-up would play a burst of effects at once.
    if (Time::timeSinceLevelLoad() < _waitTimeSinceSceneLoad)
        return false;
    AudioSource* source = idleSoundEffectSource();
    if (!source)
        return false;
    // Sources are reused, so volume and pitch are set for each effect before it starts; otherwise
    // it would play with those of the source's previous effect.
    source->setVolume(data.Volume);
    source->setPitch(randomPitch(data.PitchRange));
    source->playOneShot(data.AudioClip);
    return true;
}

// Scales one draw from 0 to the generator's maximum onto the range. For 0.9 to 1.1, a draw of 0
// gives 0.9, the middle about 1.0 and the maximum 1.1. The division is done in double, which holds
// the generator's 32-bit maximum exactly. Equal ends give a fixed pitch but still use up a draw.
float AudioController::randomPitch(Vector2 range)
{
    const double unit = static_cast<double>(_pitchRandom()) / static_cast<double>(std::mt19937::max());
    return static_cast<float>(range.x + (range.y - range.x) * unit);
}

// Takes the first source that is not playing and adds a new one only when all are busy, so the set
// grows to the largest overlap so far. At MaxSoundEffectSources it returns null and the caller
// drops the effect.
AudioSource* AudioController::idleSoundEffectSource()
{
    for (AudioSource* source : _soundEffectsAudioSourceList)
        if (!source->isPlaying())
            return source;
    if (_soundEffectsAudioSourceList.size() >= MaxSoundEffectSources)
        return nullptr;
    AudioSource& source = sceneObject().addComponent<AudioSource>();
    _soundEffectsAudioSourceList.push_back(&source);
    return &source;
}

void AudioController::PlayBackgroundMusic(BackgroundMusicType backgroundMusicType)
{
    const int index = static_cast<int>(backgroundMusicType);
    if (index >= static_cast<int>(_backgroundMusicAudioSourceList.size()))
        return;
    AudioSource& source = *_backgroundMusicAudioSourceList[static_cast<std::size_t>(index)];
    // A track that is already playing runs on instead of starting over.
    if (source.isPlaying())
        return;
    _playingBackgroundMusicIndex = index;
    source.play();
}

// If the wanted track is already playing it goes on without a break: the first call skips it and
// the second finds it playing.
void AudioController::PlayBackgroundMusicAndStopOthers(BackgroundMusicType backgroundMusicType)
{
    StopAllBackgroundMusicExcept(backgroundMusicType);
    PlayBackgroundMusic(backgroundMusicType);
}

void AudioController::StopBackgroundMusic(BackgroundMusicType backgroundMusicType)
{
    const auto index = static_cast<std::size_t>(backgroundMusicType);
    if (index < _backgroundMusicAudioSourceList.size())
        _backgroundMusicAudioSourceList[index]->stop();
    _playingBackgroundMusicIndex = 0;
}

void AudioController::StopAllBackgroundMusic()
{
    for (AudioSource* source : _backgroundMusicAudioSourceList)
        source->stop();
    _playingBackgroundMusicIndex = 0;
}

void AudioController::StopAllBackgroundMusicExcept(BackgroundMusicType backgroundMusicType)
{
    for (std::size_t i = 0; i < _backgroundMusicAudioSourceList.size(); ++i)
        if (i != static_cast<std::size_t>(backgroundMusicType))
            _backgroundMusicAudioSourceList[i]->stop();
}

// Looks only at the track the index points to, not at the other sources. An empty list gives
// false.
bool AudioController::IsBackgroundMusicPlaying() const
{
    const auto index = static_cast<std::size_t>(_playingBackgroundMusicIndex);
    return index < _backgroundMusicAudioSourceList.size() && _backgroundMusicAudioSourceList[index]->isPlaying();
}

// Keeps 0 and 1 as they are and lowers what lies between: 0.5 becomes about 0.15. The volume must
// not be negative, since a negative base with a fractional exponent gives NaN.
float AudioController::curved(float volume)
{
    return static_cast<float>(std::pow(static_cast<double>(volume), E));
}

void AudioController::SetBackgroundMusicVolume(float volume)
{
    // The value kept, and shown in the state dump, is the one after the curve, not the user's
    // setting.
    _backgroundMusicVolume = curved(volume);
    for (AudioSource* source : _backgroundMusicAudioSourceList)
        source->setVolume(_backgroundMusicVolume);
}

void AudioController::SetSoundEffectsVolume(float volume)
{
    AudioListener::setVolume(curved(volume));
}

// Mutes without stopping any source, so SetAudioToNormalValue can bring the sound back by setting
// the volumes again.
void AudioController::StopAudio()
{
    SetBackgroundMusicVolume(0.0f);
    SetSoundEffectsVolume(0.0f);
}

void AudioController::SetAudioToNormalValue()
{
    // Stands in when there is no save controller, so the volumes then come from a
    // default-constructed record.
    static const SaveGameData defaults;
    const SaveGameData& record = SaveGameController::Instance ? SaveGameController::Instance->SaveGameData() : defaults;
    if (_optionsAreSwitches) {
        SetBackgroundMusicVolume(record.BackgroundMusicEnabled ? 1.0f : 0.0f);
        SetSoundEffectsVolume(record.SoundEffectsEnabled ? 1.0f : 0.0f);
    } else {
        SetBackgroundMusicVolume(record.BackgroundMusicVolume);
        SetSoundEffectsVolume(record.SoundEffectsVolume);
    }
}

void AudioController::publishState()
{
    StateRegistry& state = Engine::instance()->state();
    state.publish("audio.device", this, [] {
        const AudioDevice* device = AudioDevice::current();
        return device ? device->outputName() : "none";
    });
    state.publish("audio.musicTrack", this, [this] { return _playingBackgroundMusicIndex; });
    state.publish("audio.musicPlaying", this, [this] { return IsBackgroundMusicPlaying(); });
    state.publish("audio.musicVolume", this, [this] { return _backgroundMusicVolume; });
    state.publish("audio.effectsVolume", this, [] { return AudioListener::volume(); });
    state.publish("audio.effectsPlayed", this, [this] {
        nlohmann::ordered_json played = nlohmann::ordered_json::object();
        // Lists every effect, including those never played, in enum order, which the ordered JSON
        // object keeps.
        for (std::size_t i = 0; i < SoundEffectCount; ++i)
            played[SoundEffectNames[i]] = _soundEffectsPlayed[i];
        return played;
    });
    state.publish("audio.effectSources", this, [this] { return _soundEffectsAudioSourceList.size(); });
}
