#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A decoded sound: 16-bit samples, interleaved when stereo. Immutable once made, so one clip can
// be shared by any number of sources and outlive the output device; each device uploads it into
// a buffer of its own.
class AudioClip {
public:
    AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Decodes a whole Ogg Vorbis or WAV file at once; nullptr (and one log line) when it cannot.
    static std::shared_ptr<const AudioClip> load(const std::string& path);

    const std::string& name() const { return _name; }
    int channels() const { return _channels; }
    int frequency() const { return _frequency; }
    // Sample frames: one sample per channel.
    std::size_t frames() const { return _samples.size() / static_cast<std::size_t>(_channels); }
    float length() const { return static_cast<float>(frames()) / static_cast<float>(_frequency); }
    const std::vector<std::int16_t>& samples() const { return _samples; }

private:
    std::string _name;
    int _channels;
    int _frequency;
    std::vector<std::int16_t> _samples;
};
