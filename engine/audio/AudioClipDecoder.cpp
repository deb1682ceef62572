/*
 * Turns a sound file into a clip in small steps, so that a caller can spread the work over many
 * frames. An Ogg file is opened, read slice by slice, and then either kept as its encoded bytes
 * for streaming or decoded chunk by chunk into 16-bit samples. A WAV is loaded and converted whole
 * in the first step. Each step returns false while work remains and true once the decoder has
 * ended in Done or Failed; both outcomes return true, so the caller must look at the clip to tell
 * them apart.
 */
#include "engine/audio/AudioClipDecoder.h"

#include "engine/audio/VorbisDecoder.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

constexpr int BytesPerSample = 2;
// The most frames asked of the Vorbis decoder in one read, and also the spare room reserved past
// the expected end.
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
        // A file shorter than four bytes gives an empty string too, so open reports it as
        // unreadable.
        if (read == sizeof magic)
            return std::string(magic, sizeof magic);
    }
    return {};
}

}  // namespace

AudioClipDecoder::AudioClipDecoder(std::string path, AudioClip::LoadType loadType) : _path(std::move(path)), _loadType(loadType)
{
}

AudioClipDecoder::~AudioClipDecoder() = default;

// Drops everything gathered so far and ends the work for good. It returns true, the answer of step
// for "nothing left to do", so that callers can write return fail(...).
bool AudioClipDecoder::fail(const std::string& reason)
{
    _vorbis.reset();
    _file.reset();
    _encoded = {};
    _samples = {};
    _state = State::Failed;
    Log::warning("Sound '" + _path + "' could not be read (" + reason + "); it stays silent.");
    return true;
}

// The shared end of the Ogg and WAV paths: _channels, _frequency and _samples must be set by now.
// The samples are moved into the clip, not copied.
bool AudioClipDecoder::finishDecoded()
{
    _vorbis.reset();
    _encoded = {};
    if (_samples.empty())
        return fail("it holds no sound");
    _clip = std::make_shared<const AudioClip>(clipName(_path), _channels, _frequency, std::move(_samples));
    _state = State::Done;
    return true;
}

// maxFrames bounds only the decoding state; opening and reading do their own fixed share whatever
// it is. Once finished, further calls change nothing and return true.
bool AudioClipDecoder::step(std::size_t maxFrames)
{
    switch (_state) {
    case State::Unopened:
        return open();
    case State::Reading:
        return readSlice();
    case State::Decoding:
        return decodeVorbis(maxFrames);
    case State::Done:
    case State::Failed:
        break;
    }
    return true;
}

// For a clip to be decoded, half the file read gives 0.25, and half the frames decoded gives 0.5 +
// 0.49 * 0.5 = 0.745. Work in progress stops at 0.99, so 1 means finished, whether the load
// succeeded or failed.
float AudioClipDecoder::progress() const
{
    // The cap is needed because a stream can yield more frames than it announced; a total of zero
    // counts as nothing done.
    const auto fraction = [](std::size_t done, std::size_t total) {
        return total == 0 ? 0.0f : std::min(1.0f, static_cast<float>(done) / static_cast<float>(total));
    };
    // A file to decode is read in its first half and decoded in the second.
    const float readShare = _loadType == AudioClip::LoadType::Streaming ? 0.99f : 0.5f;
    switch (_state) {
    case State::Unopened:
        return 0.0f;
    case State::Reading:
        return readShare * fraction(_encoded.size(), _fileBytes);
    case State::Decoding:
        return readShare + (0.99f - readShare) * fraction(_samples.size() / static_cast<std::size_t>(_channels), _vorbis->frames());
    case State::Done:
    case State::Failed:
        break;
    }
    return 1.0f;
}

bool AudioClipDecoder::open()
{
    // Only a regular file: opening a FIFO or a device put where a sound should be would block.
    std::error_code error;
    if (!std::filesystem::is_regular_file(_path, error))
        return fail(std::filesystem::exists(_path, error) ? "not a regular file" : "missing");
    const std::uintmax_t size = std::filesystem::file_size(_path, error);
    if (error || size > MaxFileBytes)
        return fail("larger than any sound of the game");
    const std::string magic = signature(_path);
    if (magic == "RIFF")
        return readWave();
    if (magic != "OggS")
        return fail(magic.empty() ? "unreadable" : "neither Ogg Vorbis nor WAV");
    // The file stays open between steps, and each readSlice goes on from where the last one
    // stopped.
    _file.reset(std::fopen(_path.c_str(), "rb"));
    if (!_file)
        return fail("unreadable");
    _fileBytes = static_cast<std::size_t>(size);
    _encoded.reserve(_fileBytes);
    _state = State::Reading;
    return false;
}

// Appends one slice to _encoded. The vector is grown first to make room for the read, then cut
// back to the bytes that really came.
bool AudioClipDecoder::readSlice()
{
    const std::size_t start = _encoded.size();
    const std::size_t wanted = std::min(ReadSliceBytes, _fileBytes - start);
    _encoded.resize(start + wanted);
    const std::size_t got = std::fread(_encoded.data() + start, 1, wanted, _file.get());
    _encoded.resize(start + got);
    if (std::ferror(_file.get()))
        return fail("unreadable");
    // A file cut shorter since it was measured is read as far as it goes.
    if (got == wanted && _encoded.size() < _fileBytes)
        return false;
    _file.reset();
    return openVorbis();
}

// Runs in the same step as the last slice. A streaming clip is complete here: the decoder is
// opened only to learn the channels, rate and length, and is dropped before the bytes move into
// the clip.
bool AudioClipDecoder::openVorbis()
{
    _vorbis = std::make_unique<VorbisDecoder>(_encoded);
    std::string problem;
    if (!_vorbis->open(MaxSeconds, problem))
        return fail(problem);
    _channels = _vorbis->channels();
    _frequency = _vorbis->frequency();
    if (_loadType == AudioClip::LoadType::Streaming) {
        const std::size_t frames = _vorbis->frames();
        _vorbis.reset();
        if (frames == 0)
            return fail("it holds no sound");
        _clip = std::make_shared<const AudioClip>(clipName(_path), _channels, _frequency, frames, std::move(_encoded));
        _state = State::Done;
        return true;
    }
    // One chunk of room past the end: the last read may ask for more than is left, and a regrowth
    // of a minute of music would copy megabytes in one frame.
    _samples.reserve((_vorbis->frames() + ChunkFrames) * static_cast<std::size_t>(_channels));
    _state = State::Decoding;
    return false;
}

// Decodes straight into the tail of _samples until maxFrames are done: 10,000 frames are asked for
// as 4096, 4096 and 1808 when each read is filled. The end shows only as a read of 0, so a stream
// that ends exactly at the limit needs one more step.
bool AudioClipDecoder::decodeVorbis(std::size_t maxFrames)
{
    const std::size_t channels = static_cast<std::size_t>(_channels);
    const std::size_t limitFrames = static_cast<std::size_t>(MaxSeconds * _frequency);
    std::size_t decoded = 0;
    while (decoded < maxFrames) {
        const std::size_t chunkFrames = std::min(ChunkFrames, maxFrames - decoded);
        const std::size_t start = _samples.size();
        _samples.resize(start + chunkFrames * channels);
        const long got = _vorbis->read(_samples.data() + start, chunkFrames);
        // A negative result is an error code; without the max it would become a huge size in the
        // cast.
        _samples.resize(start + static_cast<std::size_t>(std::max(got, 0L)) * channels);
        if (got == 0)
            return finishDecoded();
        if (got < 0)
            return fail("the stream is damaged or changes channels or rate");
        // Checks the frames really decoded, whatever length the stream announced.
        if (_samples.size() / channels > limitFrames)
            return fail("it runs too long");
        decoded += static_cast<std::size_t>(got);
    }
    return false;
}

// Lets SDL load the file and convert it to 16-bit samples in the machine's byte order. The rate is
// kept, and more than two channels are brought down to two.
bool AudioClipDecoder::readWave()
{
    SDL_AudioSpec wave;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(_path.c_str(), &wave, &data, &length))
        return fail(SDL_GetError());
    const int channels = std::min<int>(wave.channels, 2);
    SDL_AudioCVT convert;
    if (wave.freq < 1 || SDL_BuildAudioCVT(&convert, wave.format, wave.channels, wave.freq, AUDIO_S16SYS, channels, wave.freq) < 0) {
        SDL_FreeWAV(data);
        return fail(SDL_GetError());
    }
    // Bytes divided by the bytes of one frame give the frames: 16-bit stereo has 4 bytes a frame,
    // so 176,400 bytes are 44,100 frames, one second at 44,100 Hz.
    if (static_cast<double>(length) / (SDL_AUDIO_BITSIZE(wave.format) / 8 * wave.channels) > MaxSeconds * wave.freq) {
        SDL_FreeWAV(data);
        return fail("it runs too long");
    }
    // SDL converts in place and may need more room on the way than the input takes, so the buffer
    // is len_mult times the input's size.
    std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(1, convert.len_mult)));
    if (length > 0)
        std::memcpy(work.data(), data, length);
    SDL_FreeWAV(data);
    convert.buf = work.data();
    convert.len = static_cast<int>(length);
    if (convert.needed && SDL_ConvertAudio(&convert) < 0)
        return fail(SDL_GetError());
    // len_cvt is set only by a conversion; when none was needed, the data keeps its length.
    const int converted = convert.needed ? convert.len_cvt : static_cast<int>(length);
    _channels = channels;
    _frequency = wave.freq;
    // The division drops an odd last byte: 1001 bytes make 500 samples.
    _samples.resize(static_cast<std::size_t>(converted) / BytesPerSample);
    if (!_samples.empty())
        std::memcpy(_samples.data(), work.data(), _samples.size() * BytesPerSample);
    return finishDecoded();
}
