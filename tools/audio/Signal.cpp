/*
 * Pitch, envelope, saturation and noise maths for sound synthesis. The envelopes depend on nothing
 * but time and their settings, while Noise steps its state on each call, so its values depend on
 * call order.
 */
#include "tools/audio/Signal.h"

#include <cmath>

namespace Signal {

double noteFrequency(double midiNote)
{
    return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

double decay(double t, double attack, double tau)
{
    if (t < 0.0)
        return 0.0;
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / tau);
}

double adsr(double t, double length, double attack, double decayTime, double sustain, double release)
{
    auto held = [&](double at) {
        if (at < 0.0)
            return 0.0;
        if (at < attack)
            return at / attack;
        const double d = at - attack;
        return sustain + (1.0 - sustain) * std::exp(-d / decayTime);
    };
    if (t < length)
        return held(t);
    const double after = t - length;
    // Release starts from the level reached at length, even mid-attack, so nothing jumps; it is
    // cut to 0 after five time constants, at about 0.7 % of that level.
    return after >= release * 5.0 ? 0.0 : held(length) * std::exp(-after / release);
}

double softClip(double x)
{
    return std::tanh(x);
}

double Noise::next()
{
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return static_cast<double>(_state) / 2147483648.0 - 1.0;
}

}  // namespace Signal
