#include "engine/audio/AudioClipDecoder.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

constexpr int BytesPerSample = 2;
constexpr std::size_t ChunkFrames = 4096;

std::string clipName(const std::string& path)
{
    return std::filesystem::path(path).stem().string();
}

// The first four bytes tell the container; an unreadable file reads as neither.
std::string signature(const std::string& path)
{
    char magic[4] = {};
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        const size_t read = std::fread(magic, 1, sizeof magic, file);
        std::fclose(file);
        if (read == sizeof magic)
            return std::string(magic, sizeof magic);
    }
    return {};
}

}  // namespace

AudioClipDecoder::AudioClipDecoder(std::string path) : _path(std::move(path)) {}

AudioClipDecoder::~AudioClipDecoder()
{
    closeVorbis();
}

void AudioClipDecoder::closeVorbis()
{
    if (_vorbis) {
        ov_clear(_vorbis.get());
        _vorbis.reset();
    }
}

bool AudioClipDecoder::fail(const std::string& reason)
{
    closeVorbis();
    _samples = {};
    _state = State::Failed;
    Log::warning("Sound '" + _path + "' could not be read (" + reason + "); it stays silent.");
    return true;
}

bool AudioClipDecoder::finish()
{
    closeVorbis();
    if (_samples.empty())
        return fail("it holds no sound");
    _clip = std::make_shared<const AudioClip>(clipName(_path), _channels, _frequency, std::move(_samples));
    _state = State::Done;
    return true;
}

bool AudioClipDecoder::step(std::size_t maxFrames)
{
    switch (_state) {
    case State::Unopened:
        return open();
    case State::Vorbis:
        return readVorbis(maxFrames);
    case State::Done:
    case State::Failed:
        break;
    }
    return true;
}

float AudioClipDecoder::progress() const
{
    if (finished())
        return 1.0f;
    if (_state != State::Vorbis || _expectedFrames == 0)
        return 0.0f;
    const float done = static_cast<float>(_samples.size() / static_cast<std::size_t>(_channels));
    return std::min(0.99f, done / static_cast<float>(_expectedFrames));
}

bool AudioClipDecoder::open()
{
    // Only a regular file: opening a FIFO or a device put where a sound should be would block.
    std::error_code error;
    if (!std::filesystem::is_regular_file(_path, error))
        return fail(std::filesystem::exists(_path, error) ? "not a regular file" : "missing");
    if (std::filesystem::file_size(_path, error) > MaxFileBytes || error)
        return fail("larger than any sound of the game");
    const std::string magic = signature(_path);
    if (magic == "OggS")
        return openVorbis();
    if (magic == "RIFF")
        return readWave();
    return fail(magic.empty() ? "unreadable" : "neither Ogg Vorbis nor WAV");
}

bool AudioClipDecoder::openVorbis()
{
    _vorbis = std::make_unique<OggVorbis_File>();
    if (ov_fopen(_path.c_str(), _vorbis.get()) != 0) {
        _vorbis.reset();  // ov_fopen has already cleaned up after itself
        return fail("not a Vorbis stream");
    }
    const vorbis_info* info = ov_info(_vorbis.get(), -1);
    const ogg_int64_t total = ov_pcm_total(_vorbis.get(), -1);
    if (!info || info->channels < 1 || info->channels > 2)
        return fail("only mono and stereo sounds play");
    if (info->rate < 1 || total < 0 || static_cast<double>(total) > MaxSeconds * static_cast<double>(info->rate))
        return fail("its length or rate is out of range");
    _channels = info->channels;
    _frequency = static_cast<int>(info->rate);
    _expectedFrames = static_cast<std::size_t>(total);
    // One chunk of room past the end: the last read may ask for more than is left, and a regrowth
    // of a minute of music would copy megabytes in one frame.
    _samples.reserve((_expectedFrames + ChunkFrames) * static_cast<std::size_t>(_channels));
    _state = State::Vorbis;
    return false;
}

bool AudioClipDecoder::readVorbis(std::size_t maxFrames)
{
    const std::size_t frameBytes = static_cast<std::size_t>(_channels) * BytesPerSample;
    const std::size_t limitFrames = static_cast<std::size_t>(MaxSeconds * _frequency);
    std::size_t decoded = 0;
    while (decoded < maxFrames) {
        const std::size_t chunkFrames = std::min(ChunkFrames, maxFrames - decoded);
        const std::size_t start = _samples.size();
        _samples.resize(start + chunkFrames * static_cast<std::size_t>(_channels));
        int link = 0;
        const long bytes = ov_read(_vorbis.get(), reinterpret_cast<char*>(_samples.data() + start),
                                   static_cast<int>(chunkFrames * frameBytes), 0, BytesPerSample, 1, &link);
        const std::size_t got = bytes > 0 ? static_cast<std::size_t>(bytes) / frameBytes : 0;
        _samples.resize(start + got * static_cast<std::size_t>(_channels));
        if (bytes == 0)
            return finish();
        if (bytes == OV_HOLE)
            continue;  // a gap in the stream: vorbisfile carries on after it
        if (bytes < 0)
            return fail("the stream is damaged");
        const vorbis_info* info = ov_info(_vorbis.get(), link);
        if (!info || info->channels != _channels || info->rate != _frequency)
            return fail("its sections change channels or rate");
        if (_samples.size() / static_cast<std::size_t>(_channels) > limitFrames)
            return fail("it runs too long");
        decoded += got;
    }
    return false;
}

bool AudioClipDecoder::readWave()
{
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(_path.c_str(), &spec, &data, &length))
        return fail(SDL_GetError());
    const int channels = std::min<int>(spec.channels, 2);
    SDL_AudioCVT convert;
    if (spec.freq < 1 || SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, channels, spec.freq) < 0) {
        SDL_FreeWAV(data);
        return fail(SDL_GetError());
    }
    if (static_cast<double>(length) / (SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels) > MaxSeconds * spec.freq) {
        SDL_FreeWAV(data);
        return fail("it runs too long");
    }
    std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(1, convert.len_mult)));
    if (length > 0)
        std::memcpy(work.data(), data, length);
    SDL_FreeWAV(data);
    convert.buf = work.data();
    convert.len = static_cast<int>(length);
    if (convert.needed && SDL_ConvertAudio(&convert) < 0)
        return fail(SDL_GetError());
    const int converted = convert.needed ? convert.len_cvt : static_cast<int>(length);
    _channels = channels;
    _frequency = spec.freq;
    _samples.resize(static_cast<std::size_t>(converted) / BytesPerSample);
    if (!_samples.empty())
        std::memcpy(_samples.data(), work.data(), _samples.size() * BytesPerSample);
    return finish();
}
