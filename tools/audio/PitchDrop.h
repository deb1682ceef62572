#pragma once

#include "tools/audio/Signal.h"

#include <cmath>

// A sine whose pitch falls exponentially from rest + fall to rest: the body of every thump, boom
// and pop (a kick, a landing, a break's knock, an enemy's pop).
class PitchDrop {
public:
    PitchDrop(double rest, double fall, double tau) : _rest(rest), _fall(fall), _tau(tau) {}

    // The sample t seconds in; one call per sample, in order.
    double next(double t)
    {
        _phase += (_rest + _fall * std::exp(-t / _tau)) / Signal::SampleRate;
        return std::sin(2.0 * Signal::Pi * _phase);
    }

private:
    double _rest;
    double _fall;
    double _tau;
    double _phase = 0.0;
};
