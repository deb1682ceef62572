#pragma once

#include "engine/audio/AudioClip.h"
#include "game/audio/AudioController.h"
#include "game/audio/SoundEffectData.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class AudioClipDecoder;

// The audio catalogue: the clip of each music track and, per sound effect, its clip, volume and
// pitch range. Read from a JSON file of the game's data; an entry that cannot be read is left out
// with a log line naming the file and the entry, and the game runs with the rest. Its clips are
// loaded a slice at a time (loadSlice), so a loading screen spreads the work over frames: the
// effects decoded, each handed to the sound output as soon as it is, so nothing loads when it
// plays; the music tracks read to stream, since decoded they would take ten times the memory.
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
    bool loaded() const { return _next >= _clipFiles.size(); }

    std::map<AudioController::BackgroundMusicType, std::shared_ptr<const AudioClip>> BackgroundMusicDictionary;
    std::map<AudioController::SoundEffectType, SoundEffectData> SoundEffectDictionary;

private:
    // The clip file each entry names, until its clip is loaded.
    std::map<AudioController::BackgroundMusicType, std::string> _musicClipPaths;
    std::map<AudioController::SoundEffectType, std::string> _effectClipPaths;
    // Each file once per way it loads, in the order they are loaded.
    struct ClipFile {
        std::string path;
        AudioClip::LoadType loadType;
        bool operator==(const ClipFile&) const = default;
    };
    std::vector<ClipFile> _clipFiles;
    std::size_t _next = 0;
    std::unique_ptr<AudioClipDecoder> _decoder;

    void finishClip();
};
