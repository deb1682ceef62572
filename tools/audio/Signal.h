#pragma once

#include <cstddef>
#include <vector>

// The generator's sample rate and small helpers shared by every voice.
namespace Signal {

constexpr int SampleRate = 44100;
constexpr double Pi = 3.14159265358979323846;

inline std::size_t samples(double seconds)
{
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(seconds * SampleRate + 0.5);
}
// Equal temperament, A4 = 440 Hz = MIDI note 69.
double noteFrequency(double midiNote);
// 0 below the attack start, a fast linear rise, then exponential decay with the given time constant.
double decay(double t, double attack, double tau);
// Attack, decay to sustain, hold while the note is down, release after it.
double adsr(double t, double length, double attack, double decayTime, double sustain, double release);
// A gentle saturation that keeps small signals linear.
double softClip(double x);

// A repeatable noise source: xorshift, the same numbers on every machine.
class Noise {
public:
    explicit Noise(unsigned seed) : _state(seed * 2654435761u + 1u) {}
    double next();  // -1..1
    double uniform(double low, double high) { return low + (high - low) * (next() * 0.5 + 0.5); }

private:
    unsigned _state;
};

}  // namespace Signal
