/*
 * Mixes samples into two channels that are kept at the same length. Writes first go through
 * reach(), which lengthens both channels, so callers need not know the final length beforehand.
 */
#include "tools/audio/StereoBuffer.h"

#include "tools/audio/Signal.h"

#include <algorithm>
#include <cmath>

void StereoBuffer::resize(std::size_t frames)
{
    _left.resize(frames);
    _right.resize(frames);
}

// Growth leaves Signal::SampleRate spare frames so that a voice writing frame after frame does not
// resize each time; frames() can therefore run past the last frame written.
void StereoBuffer::reach(std::size_t index)
{
    if (index >= _left.size())
        resize(index + Signal::SampleRate);
}

void StereoBuffer::add(std::size_t index, double sample, double pan)
{
    // Pan -1..1 becomes an angle of 0..Pi/2. At centre, cos(Pi/4) * sqrt(2) is 1, so both channels
    // get the sample unchanged.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * Signal::Pi / 4.0;
    addStereo(index, sample * std::cos(angle) * std::sqrt(2.0), sample * std::sin(angle) * std::sqrt(2.0));
}

void StereoBuffer::addStereo(std::size_t index, double left, double right)
{
    reach(index);
    _left[index] += static_cast<float>(left);
    _right[index] += static_cast<float>(right);
}

void StereoBuffer::mix(const StereoBuffer& other, double gain, std::size_t offset)
{
    // With no frames, the unsigned frames() - 1 below would wrap round.
    if (other.frames() == 0)
        return;
    reach(offset + other.frames() - 1);
    for (std::size_t i = 0; i < other.frames(); ++i) {
        _left[offset + i] += static_cast<float>(other._left[i] * gain);
        _right[offset + i] += static_cast<float>(other._right[i] * gain);
    }
}

double StereoBuffer::peak() const
{
    double peak = 0.0;
    for (std::size_t i = 0; i < _left.size(); ++i)
        peak = std::max({peak, static_cast<double>(std::fabs(_left[i])), static_cast<double>(std::fabs(_right[i]))});
    return peak;
}

void StereoBuffer::scale(double gain)
{
    for (std::size_t i = 0; i < _left.size(); ++i) {
        _left[i] = static_cast<float>(_left[i] * gain);
        _right[i] = static_cast<float>(_right[i] * gain);
    }
}
