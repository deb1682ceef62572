/*
 * Turns the audio catalogue into dictionaries of music and effects, in two stages. Reading checks
 * the entries, keeps each effect's volume and pitch, and queues the clip files without decoding
 * them. Loading then works through that queue one file at a time, a slice per call, with _next and
 * _decoder holding the position between calls. A finished clip is handed to the types that name
 * its path, so an effect has its settings before it has its clip.
 */
#include "game/audio/AudioAsset.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipDecoder.h"
#include "engine/audio/AudioDevice.h"
#include "engine/render/AssetPath.h"
#include "game/state/CatalogueEntry.h"
#include "game/state/CatalogueLoader.h"

#include <algorithm>
#include <limits>

namespace {

using Json = CatalogueLoader::Json;

// An effect and the clip file it names, until the clip is loaded.
struct EffectEntry {
    SoundEffectData data;
    std::string clip;
};

// A music track: its clip's file name, a non-empty string.
std::optional<std::string> readMusicTrack(const Json& value, std::string& problem)
{
    // The type is tested first because get_ref throws on a value that is not a string.
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        problem = "names no clip file";
        return std::nullopt;
    }
    return value.get<std::string>();
}

// {"AudioClip": "...", "Volume": 0..1, "PitchRange": [low, high]}; the last two may be left out.
std::optional<EffectEntry> readSoundEffect(const Json& value, std::string& problem)
{
    using Presence = CatalogueEntry::Presence;
    // A failed check does not return at once; the entry carries on through the remaining fields
    // and accepted() decides at the end.
    CatalogueEntry entry(value);
    EffectEntry effect;
    entry.text("AudioClip", effect.clip);
    if (effect.clip.empty())
        entry.fail("names no AudioClip file");
    entry.number("Volume", effect.data.Volume, 0.0f, 1.0f, Presence::Optional);
    if (const Json* range = entry.member("PitchRange", Presence::Optional)) {
        // Both elements must be known to be numbers before get<float>, which throws on other
        // types. [0.9, 1.1] and [1, 1] pass; [0, 1] and [1.1, 0.9] are refused.
        const bool pair = range->is_array() && range->size() == 2 && (*range)[0].is_number() && (*range)[1].is_number();
        const float low = pair ? (*range)[0].get<float>() : 0.0f;
        const float high = pair ? (*range)[1].get<float>() : 0.0f;
        if (!pair || low <= 0.0f || high < low)
            entry.fail("has a PitchRange that is not two pitches above 0, the lower first");
        else
            effect.data.PitchRange = Vector2{low, high};
    }
    if (!entry.accepted(problem))
        return std::nullopt;
    return effect;
}

}  // namespace

// Defaulted here, where AudioClipDecoder is a complete type, since destroying the decoder needs
// its definition.
AudioAsset::AudioAsset(AudioAsset&&) noexcept = default;
AudioAsset& AudioAsset::operator=(AudioAsset&&) noexcept = default;
AudioAsset::~AudioAsset() = default;

AudioAsset& AudioAsset::shared()
{
    // The catalogue is read on the first call only; its clips still have to be loaded through
    // loadSlice or loadAll.
    static AudioAsset asset = read(CatalogueLoader::pathOf(FileName));
    return asset;
}

AudioAsset AudioAsset::read(const std::string& path)
{
    AudioAsset asset;
    CatalogueLoader catalogue("Audio catalogue", path);
    // A catalogue that does not open gives an asset with empty dictionaries and nothing queued.
    if (!catalogue.open({MusicDictionaryName, EffectDictionaryName}))
        return asset;
    asset._musicClipPaths = catalogue.read<AudioController::BackgroundMusicType, std::string>(
        MusicDictionaryName, AudioController::backgroundMusicType, readMusicTrack);
    for (auto& [type, effect] : catalogue.read<AudioController::SoundEffectType, EffectEntry>(
             EffectDictionaryName, AudioController::soundEffectType, readSoundEffect)) {
        asset.SoundEffectDictionary[type] = effect.data;
        asset._effectClipPaths[type] = std::move(effect.clip);
    }
    // The playlist plays the tracks there are; an effect without an entry stays silent.
    catalogue.reportMissing(asset.SoundEffectDictionary, static_cast<int>(AudioController::SoundEffectCount),
                            AudioController::soundEffectName);

    // Each file once, the effects first: they are small, so most of the catalogue is ready early.
    auto queue = [&asset](const std::string& path, AudioClip::LoadType loadType) {
        const ClipFile file{path, loadType};
        // Several types may name one file; it is decoded once and finishClip shares the clip among
        // them.
        if (std::find(asset._clipFiles.begin(), asset._clipFiles.end(), file) == asset._clipFiles.end())
            asset._clipFiles.push_back(file);
    };
    for (const auto& [type, clip] : asset._effectClipPaths)
        queue(clip, AudioClip::LoadType::DecompressOnLoad);
    for (const auto& [type, clip] : asset._musicClipPaths)
        queue(clip, AudioClip::LoadType::Streaming);
    return asset;
}

float AudioAsset::loadSlice(std::size_t frames)
{
    if (loaded())
        return 1.0f;
    // The decoder outlives the call while its clip is unfinished, so the next slice resumes it.
    if (!_decoder)
        _decoder = std::make_unique<AudioClipDecoder>(AssetPath::resolve(_clipFiles[_next].path), _clipFiles[_next].loadType);
    if (_decoder->step(frames))
        finishClip();
    // After finishClip the decoder is gone and _next already counts the file, so current is 0.
    // With four files, one done and the second half decoded, the result is (1 + 0.5) / 4 = 0.375.
    const float current = _decoder ? _decoder->progress() : 0.0f;
    return loaded() ? 1.0f : (static_cast<float>(_next) + current) / static_cast<float>(_clipFiles.size());
}

void AudioAsset::loadAll()
{
    // A slice finishes at most one clip however many frames it is allowed, hence the loop.
    while (loadSlice(std::numeric_limits<std::size_t>::max()) < 1.0f) {
    }
}

void AudioAsset::finishClip()
{
    const ClipFile& file = _clipFiles[_next];
    // Take the clip before the reset: this pointer keeps it alive once the decoder is destroyed.
    const std::shared_ptr<const AudioClip> clip = _decoder->clip();
    _decoder.reset();
    ++_next;
    if (file.loadType == AudioClip::LoadType::Streaming) {
        for (const auto& [type, path] : _musicClipPaths)
            if (path == file.path)
                BackgroundMusicDictionary[type] = clip;
        return;
    }
    // Without a device the clip still reaches the dictionary, only unbuffered.
    if (AudioDevice* device = AudioDevice::current())
        device->buffer(clip);  // a null clip is refused there
    for (const auto& [type, path] : _effectClipPaths)
        if (path == file.path)
            SoundEffectDictionary[type].AudioClip = clip;
}
