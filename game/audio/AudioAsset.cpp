#include "game/audio/AudioAsset.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipDecoder.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/render/AssetPath.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace {

using Json = nlohmann::json;

void report(const std::string& path, const std::string& what)
{
    Log::warning("Audio catalogue " + path + ": " + what);
}

// One of the catalogue's two dictionaries; an empty one when it is absent or no object.
const Json& group(const Json& root, const char* key, const std::string& path)
{
    static const Json none = Json::object();
    const auto found = root.find(key);
    if (found == root.end())
        return none;
    if (!found->is_object()) {
        report(path, std::string("\"") + key + "\" is not an object; left out.");
        return none;
    }
    return *found;
}

// A clip's file name: a non-empty string.
const std::string* clipPath(const Json& value)
{
    return value.is_string() && !value.get_ref<const std::string&>().empty() ? &value.get_ref<const std::string&>() : nullptr;
}

// {"AudioClip": "...", "Volume": 0..1, "PitchRange": [low, high]}; the last two may be left out.
bool readSoundEffect(const Json& entry, SoundEffectData& data, std::string& clip, std::string& problem)
{
    if (!entry.is_object()) {
        problem = "is not an object";
        return false;
    }
    for (const auto& [key, value] : entry.items())
        if (key != "AudioClip" && key != "Volume" && key != "PitchRange") {
            problem = "has an unknown member \"" + key + "\"";
            return false;
        }
    const auto found = entry.find("AudioClip");
    const std::string* path = found == entry.end() ? nullptr : clipPath(*found);
    if (!path) {
        problem = "names no AudioClip file";
        return false;
    }
    clip = *path;
    if (const auto volume = entry.find("Volume"); volume != entry.end()) {
        if (!volume->is_number() || volume->get<double>() < 0.0 || volume->get<double>() > 1.0) {
            problem = "has a Volume outside 0..1";
            return false;
        }
        data.Volume = volume->get<float>();
    }
    if (const auto range = entry.find("PitchRange"); range != entry.end()) {
        const bool pair = range->is_array() && range->size() == 2 && (*range)[0].is_number() && (*range)[1].is_number();
        const float low = pair ? (*range)[0].get<float>() : 0.0f;
        const float high = pair ? (*range)[1].get<float>() : 0.0f;
        if (!pair || low <= 0.0f || high < low) {
            problem = "has a PitchRange that is not two pitches above 0, the lower first";
            return false;
        }
        data.PitchRange = Vector2{low, high};
    }
    return true;
}

// The names of every key that is not in the map, comma separated.
template <class Key, class Name, class Map> std::string missing(std::size_t count, Name name, const Map& map)
{
    std::string list;
    for (std::size_t i = 0; i < count; ++i)
        if (!map.count(static_cast<Key>(i)))
            list += (list.empty() ? "" : ", ") + std::string(name(static_cast<Key>(i)));
    return list;
}

}  // namespace

AudioAsset::AudioAsset(AudioAsset&&) noexcept = default;
AudioAsset& AudioAsset::operator=(AudioAsset&&) noexcept = default;
AudioAsset::~AudioAsset() = default;

AudioAsset& AudioAsset::shared()
{
    static AudioAsset asset = read(AssetPath::resolve(FileName));
    return asset;
}

AudioAsset AudioAsset::read(const std::string& path)
{
    AudioAsset asset;
    const FileSystem::ReadResult file = FileSystem::read(path, MaxFileBytes);
    const bool read = file.status == FileSystem::ReadStatus::Read;
    const Json root = read ? Json::parse(file.text, nullptr, false) : Json();
    if (!root.is_object()) {
        report(path, read ? "is malformed; the game plays no sound." : "cannot be read; the game plays no sound.");
        return asset;
    }
    for (const auto& [key, value] : root.items())
        if (key != "BackgroundMusicDictionary" && key != "SoundEffectDictionary")
            report(path, "the member \"" + key + "\" is not part of the catalogue; left out.");

    for (const auto& [name, value] : group(root, "BackgroundMusicDictionary", path).items()) {
        const auto type = AudioController::backgroundMusicType(name);
        const std::string* clip = clipPath(value);
        if (!type || !clip)
            report(path, "\"" + name + "\" " + (type ? "names no clip file" : "is no music track") + "; left out.");
        else
            asset._musicClipPaths[*type] = *clip;
    }
    for (const auto& [name, value] : group(root, "SoundEffectDictionary", path).items()) {
        const auto type = AudioController::soundEffectType(name);
        SoundEffectData data;
        std::string clip, problem = "is no sound effect";
        if (!type || !readSoundEffect(value, data, clip, problem)) {
            report(path, "\"" + name + "\" " + problem + "; left out.");
            continue;
        }
        asset.SoundEffectDictionary[*type] = data;
        asset._effectClipPaths[*type] = clip;
    }
    if (asset._musicClipPaths.empty())
        report(path, "names no music track; no music plays.");
    const std::string silent =
        missing<AudioController::SoundEffectType>(AudioController::SoundEffectCount, AudioController::soundEffectName, asset.SoundEffectDictionary);
    if (!silent.empty())
        report(path, "no entry for " + silent + "; they stay silent.");

    // Each file once, the effects first: they are small, so most of the catalogue is ready early.
    auto queue = [&asset](const std::string& clip) {
        if (std::find(asset._clipPaths.begin(), asset._clipPaths.end(), clip) == asset._clipPaths.end())
            asset._clipPaths.push_back(clip);
    };
    for (const auto& [type, clip] : asset._effectClipPaths)
        queue(clip);
    for (const auto& [type, clip] : asset._musicClipPaths)
        queue(clip);
    return asset;
}

float AudioAsset::loadSlice(std::size_t frames)
{
    if (loaded())
        return 1.0f;
    if (!_decoder)
        _decoder = std::make_unique<AudioClipDecoder>(AssetPath::resolve(_clipPaths[_next]));
    if (_decoder->step(frames))
        finishClip();
    const float current = _decoder ? _decoder->progress() : 0.0f;
    return loaded() ? 1.0f : (static_cast<float>(_next) + current) / static_cast<float>(_clipPaths.size());
}

void AudioAsset::loadAll()
{
    while (loadSlice(std::numeric_limits<std::size_t>::max()) < 1.0f) {
    }
}

void AudioAsset::finishClip()
{
    const std::string& path = _clipPaths[_next];
    const std::shared_ptr<const AudioClip> clip = _decoder->clip();
    _decoder.reset();
    ++_next;
    if (AudioDevice* device = AudioDevice::current())
        device->buffer(clip);  // a null clip is refused there
    for (const auto& [type, file] : _musicClipPaths)
        if (file == path)
            BackgroundMusicDictionary[type] = clip;
    for (const auto& [type, file] : _effectClipPaths)
        if (file == path)
            SoundEffectDictionary[type].AudioClip = clip;
}
