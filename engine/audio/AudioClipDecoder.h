#pragma once

#include "engine/audio/AudioClip.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct OggVorbis_File;

// Decodes one sound file a slice at a time, so a loading screen can spread the work over frames.
// Ogg Vorbis goes through libvorbisfile; WAV (any encoding SDL reads) through SDL, in one slice.
// A file that is missing, not a regular file, damaged, larger than MaxFileBytes, has more than
// two channels or runs longer than MaxSeconds ends the decoding with one log line and no clip.
class AudioClipDecoder {
public:
    static constexpr double MaxSeconds = 600.0;
    // Ten minutes of CD-quality WAV, a little more; a larger file is refused before it is read.
    static constexpr std::uintmax_t MaxFileBytes = 128ull * 1024 * 1024;

    explicit AudioClipDecoder(std::string path);
    AudioClipDecoder(const AudioClipDecoder&) = delete;
    AudioClipDecoder& operator=(const AudioClipDecoder&) = delete;
    ~AudioClipDecoder();

    // Decodes up to maxFrames more sample frames; true once decoding is over, well or not.
    bool step(std::size_t maxFrames);
    bool finished() const { return _state == State::Done || _state == State::Failed; }
    // 0 to 1 through the file.
    float progress() const;
    // The clip, once finished well; nullptr before that or after a failure.
    std::shared_ptr<const AudioClip> clip() const { return _clip; }
    const std::string& path() const { return _path; }

private:
    enum class State { Unopened, Vorbis, Done, Failed };

    bool open();
    bool openVorbis();
    bool readVorbis(std::size_t maxFrames);
    bool readWave();
    bool finish();
    bool fail(const std::string& reason);
    void closeVorbis();

    std::string _path;
    State _state = State::Unopened;
    std::unique_ptr<OggVorbis_File> _vorbis;
    int _channels = 0;
    int _frequency = 0;
    std::size_t _expectedFrames = 0;
    std::vector<std::int16_t> _samples;
    std::shared_ptr<const AudioClip> _clip;
};
