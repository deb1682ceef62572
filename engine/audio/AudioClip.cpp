#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioClipDecoder.h"

#include <limits>

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples)
    : _name(std::move(name)), _channels(channels < 1 ? 1 : channels), _frequency(frequency < 1 ? 1 : frequency),
      _samples(std::move(samples))
{
}

std::shared_ptr<const AudioClip> AudioClip::load(const std::string& path)
{
    AudioClipDecoder decoder(path);
    while (!decoder.step(std::numeric_limits<std::size_t>::max())) {
    }
    return decoder.clip();
}
