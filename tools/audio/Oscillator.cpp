/*
 * Makes one sample at a time from a phase that runs from 0 up to 1, then moves and wraps that
 * phase for the next call. polyBlep smooths the jumps of saw and square; sine and triangle go out
 * without it.
 */
#include "tools/audio/Oscillator.h"

#include "tools/audio/Signal.h"

#include <cmath>

namespace {

// The correction that rounds off a step at phase 0 over one sample on each side.
double polyBlep(double t, double dt)
{
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

double Oscillator::next(double frequency)
{
    const double dt = frequency / Signal::SampleRate;
    double value = 0.0;
    switch (_shape) {
    case Shape::Sine:
        value = std::sin(2.0 * Signal::Pi * _phase);
        break;
    case Shape::Triangle:
        value = 1.0 - 4.0 * std::fabs(_phase - 0.5);
        break;
    case Shape::Saw:
        value = 2.0 * _phase - 1.0 - polyBlep(_phase, dt);
        break;
    case Shape::Square: {
        value = _phase < _pulseWidth ? 1.0 : -1.0;
        value += polyBlep(_phase, dt);
        // The falling edge, shifted to phase 0: at width 0.25, phase 0.25 gives fmod(1.0, 1.0) =
        // 0.
        value -= polyBlep(std::fmod(_phase + 1.0 - _pulseWidth, 1.0), dt);
        break;
    }
    }
    _phase += dt;
    _phase -= std::floor(_phase);
    return value;
}
