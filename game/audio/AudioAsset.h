#pragma once

#include "game/audio/AudioController.h"
#include "game/audio/SoundEffectData.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class AudioClip;
class AudioClipDecoder;

// The audio catalogue: the clip of each music track and, per sound effect, its clip, volume and
// pitch range. Read from a JSON file of the game's data; an entry that cannot be read is left out
// with a log line naming the file and the entry, and the game runs with the rest. Its clips are
// decoded a slice at a time (loadSlice), so a loading screen spreads the work over frames, and
// each is handed to the sound output as soon as it is decoded, so nothing loads when it plays.
class AudioAsset {
public:
    static constexpr const char* FileName = "audio.json";
    static constexpr const char* MusicDictionaryName = "BackgroundMusicDictionary";
    static constexpr const char* EffectDictionaryName = "SoundEffectDictionary";

    // The game's catalogue, for the whole process: the file is read on first use.
    static AudioAsset& shared();
    // Reads a catalogue file; its clips still have to be loaded.
    static AudioAsset read(const std::string& path);

    AudioAsset() = default;
    AudioAsset(AudioAsset&&) noexcept;
    AudioAsset& operator=(AudioAsset&&) noexcept;
    ~AudioAsset();

    // Decodes up to frames sample frames of the clips still to load; how much is loaded, 0..1.
    float loadSlice(std::size_t frames);
    // Loads whatever is left, at once.
    void loadAll();
    bool loaded() const { return _next >= _clipPaths.size(); }

    std::map<AudioController::BackgroundMusicType, std::shared_ptr<const AudioClip>> BackgroundMusicDictionary;
    std::map<AudioController::SoundEffectType, SoundEffectData> SoundEffectDictionary;

private:
    // The clip file each entry names, until its clip is loaded.
    std::map<AudioController::BackgroundMusicType, std::string> _musicClipPaths;
    std::map<AudioController::SoundEffectType, std::string> _effectClipPaths;
    std::vector<std::string> _clipPaths;  // each file once, in the order they are loaded
    std::size_t _next = 0;
    std::unique_ptr<AudioClipDecoder> _decoder;

    void finishClip();
};
