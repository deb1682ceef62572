#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// A sound, in one of two forms. Decompressed on load: 16-bit samples, interleaved when stereo,
// handed whole to the output; for short effects, which start often and must start at once.
// Streaming: the Ogg Vorbis file's own bytes, decoded a little ahead of the playback while it
// plays; for music, which would take ten times the memory decoded (a minute of stereo is 10 MB,
// and the output keeps a copy). Immutable once made, so one clip can be shared by any number of
// sources and outlive the output device; each device makes its own buffers of it.
class AudioClip {
public:
    enum class LoadType { DecompressOnLoad, Streaming };

    AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples);
    // A streaming clip of frames sample frames, whose Vorbis bytes have been checked to open.
    AudioClip(std::string name, int channels, int frequency, std::size_t frames, std::vector<unsigned char> encoded);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Loads a whole Ogg Vorbis or WAV file at once; nullptr (and one log line) when it cannot.
    // A WAV is samples already: it is decompressed whatever the load type.
    static std::shared_ptr<const AudioClip> load(const std::string& path, LoadType loadType = LoadType::DecompressOnLoad);

    const std::string& name() const { return _name; }
    LoadType loadType() const { return _encoded.empty() ? LoadType::DecompressOnLoad : LoadType::Streaming; }
    int channels() const { return _channels; }
    int frequency() const { return _frequency; }
    // Sample frames: one sample per channel.
    std::size_t frames() const { return _frames; }
    float length() const { return static_cast<float>(_frames) / static_cast<float>(_frequency); }
    // The decompressed samples; empty for a streaming clip.
    const std::vector<std::int16_t>& samples() const { return _samples; }
    // The Ogg Vorbis bytes of a streaming clip; empty for a decompressed one.
    std::span<const unsigned char> encoded() const { return _encoded; }

private:
    std::string _name;
    int _channels;
    int _frequency;
    std::size_t _frames;
    std::vector<std::int16_t> _samples;
    std::vector<unsigned char> _encoded;
};
