#pragma once

#include "engine/audio/AudioClip.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class VorbisDecoder;

// Loads one sound file a slice at a time, so a loading screen can spread the work over frames.
// Ogg Vorbis is read into memory and, unless it is to stream, decoded there through
// libvorbisfile; WAV (any encoding SDL reads) goes through SDL, in one slice. A file that is
// missing, not a regular file, damaged, larger than MaxFileBytes, has more than two channels or
// runs longer than MaxSeconds ends the loading with one log line and no clip.
class AudioClipDecoder {
public:
    static constexpr double MaxSeconds = 600.0;
    // Ten minutes of CD-quality WAV, a little more; a larger file is refused before it is read.
    static constexpr std::uintmax_t MaxFileBytes = 128ull * 1024 * 1024;
    // Bytes of a Vorbis file read in one step.
    static constexpr std::size_t ReadSliceBytes = 256 * 1024;

    explicit AudioClipDecoder(std::string path, AudioClip::LoadType loadType = AudioClip::LoadType::DecompressOnLoad);
    AudioClipDecoder(const AudioClipDecoder&) = delete;
    AudioClipDecoder& operator=(const AudioClipDecoder&) = delete;
    ~AudioClipDecoder();

    // Reads one slice of the file or decodes up to maxFrames more sample frames; true once
    // loading is over, well or not.
    bool step(std::size_t maxFrames);
    bool finished() const { return _state == State::Done || _state == State::Failed; }
    // 0 to 1 through the work.
    float progress() const;
    // The clip, once finished well; nullptr before that or after a failure.
    std::shared_ptr<const AudioClip> clip() const { return _clip; }
    const std::string& path() const { return _path; }

private:
    enum class State { Unopened, Reading, Decoding, Done, Failed };

    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    bool open();
    bool readSlice();
    bool openVorbis();
    bool decodeVorbis(std::size_t maxFrames);
    bool readWave();
    bool finishDecoded();
    bool fail(const std::string& reason);

    std::string _path;
    AudioClip::LoadType _loadType;
    State _state = State::Unopened;
    std::unique_ptr<std::FILE, FileCloser> _file;
    std::vector<unsigned char> _encoded;
    std::size_t _fileBytes = 0;
    std::unique_ptr<VorbisDecoder> _vorbis;
    int _channels = 0;
    int _frequency = 0;
    std::vector<std::int16_t> _samples;
    std::shared_ptr<const AudioClip> _clip;
};
