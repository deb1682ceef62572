#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct OggVorbis_File;

// Decodes an Ogg Vorbis file held in memory into 16-bit samples, interleaved when stereo. The
// bytes are the caller's and must outlive the decoder. Reading from memory keeps the disk out of
// the frames that stream music; once its first read is done, reading on allocates nothing.
class VorbisDecoder {
public:
    explicit VorbisDecoder(std::span<const unsigned char> bytes);
    VorbisDecoder(const VorbisDecoder&) = delete;
    VorbisDecoder& operator=(const VorbisDecoder&) = delete;
    ~VorbisDecoder();

    // Reads the headers; false, with the reason, when the bytes are no mono or stereo Vorbis
    // stream of a sensible rate and at most maxSeconds long.
    bool open(double maxSeconds, std::string& problem);
    int channels() const { return _channels; }
    int frequency() const { return _frequency; }
    // Sample frames in the whole stream, as its last page tells.
    std::size_t frames() const { return _frames; }

    // Decodes up to maxFrames frames into out (room for maxFrames × channels samples): the frames
    // decoded, 0 at the end, -1 when the stream is damaged or changes channels or rate.
    long read(std::int16_t* out, std::size_t maxFrames);
    // Back to the first sample; false when the stream cannot seek there.
    bool rewind();

private:
    struct Memory {
        std::span<const unsigned char> bytes;
        std::size_t position = 0;
    };

    static std::size_t readMemory(void* out, std::size_t size, std::size_t count, void* memory);
    static int seekMemory(void* memory, std::int64_t offset, int whence);
    static long tellMemory(void* memory);

    Memory _memory;
    std::unique_ptr<OggVorbis_File> _file;
    bool _open = false;
    int _channels = 0;
    int _frequency = 0;
    std::size_t _frames = 0;
};
