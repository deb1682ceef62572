/*
 * Builds clips from decoded samples or from encoded bytes, raising a channel count or rate below 1
 * to 1 so that later divisions hold, and loads a whole file by running a decoder to its end.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioClipDecoder.h"

#include <limits>

namespace {

int atLeastOne(int value)
{
    return value < 1 ? 1 : value;
}

}  // namespace

// The members are set in the order the class declares them: _frames needs _channels before it, and
// must read the size of samples before _samples takes them.
AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples)
    : _name(std::move(name)), _channels(atLeastOne(channels)), _frequency(atLeastOne(frequency)),
      _frames(samples.size() / static_cast<std::size_t>(_channels)), _samples(std::move(samples))
{
}

AudioClip::AudioClip(std::string name, int channels, int frequency, std::size_t frames, std::vector<unsigned char> encoded)
    : _name(std::move(name)), _channels(atLeastOne(channels)), _frequency(atLeastOne(frequency)), _frames(frames),
      _encoded(std::move(encoded))
{
}

std::shared_ptr<const AudioClip> AudioClip::load(const std::string& path, LoadType loadType)
{
    // No frame limit is set, yet a file can take several steps, since opening, reading and
    // decoding are separate states.
    AudioClipDecoder decoder(path, loadType);
    while (!decoder.step(std::numeric_limits<std::size_t>::max())) {
    }
    return decoder.clip();
}
