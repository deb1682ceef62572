/*
 * Turns a cutoff and a resonance into coefficients and passes samples through two running states;
 * changing the cutoff replaces the coefficients but keeps the states, so a sweep carries on
 * without a restart.
 */
#include "tools/audio/Filter.h"

#include "tools/audio/Signal.h"

#include <algorithm>
#include <cmath>

Filter::Filter(Mode mode, double cutoff, double resonance) : _mode(mode), _resonance(resonance)
{
    setCutoff(cutoff, resonance);
}

void Filter::setCutoff(double cutoff, double resonance)
{
    // The floor of 0.1 avoids a division by zero and keeps _k at 10 or less.
    _resonance = std::max(0.1, resonance);
    // The tangent grows without limit towards half the sample rate, so the cutoff stops short of
    // it.
    const double fc = std::clamp(cutoff, 10.0, Signal::SampleRate * 0.45);
    _g = std::tan(Signal::Pi * fc / Signal::SampleRate);
    _k = 1.0 / _resonance;
    _a1 = 1.0 / (1.0 + _g * (_g + _k));
    _a2 = _g * _a1;
    _a3 = _g * _a2;
}

double Filter::process(double input)
{
    const double v3 = input - _ic2;
    const double v1 = _a1 * _ic1 + _a2 * v3;
    const double v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
    _ic1 = 2.0 * v1 - _ic1;
    _ic2 = 2.0 * v2 - _ic2;
    switch (_mode) {
    case Mode::LowPass:
        return v2;
    case Mode::BandPass:
        return v1;
    case Mode::HighPass:
        break;
    }
    // What is left of the input without its band and low parts.
    return input - _k * v1 - v2;
}
