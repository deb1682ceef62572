#pragma once

// A state-variable filter (trapezoidal integration): stable while the cutoff moves every sample,
// which the plucks, the bass and the sweeps rely on.
class Filter {
public:
    enum class Mode { LowPass, BandPass, HighPass };

    explicit Filter(Mode mode, double cutoff = 1000.0, double resonance = 0.707);

    void setCutoff(double cutoff, double resonance);
    void setCutoff(double cutoff) { setCutoff(cutoff, _resonance); }
    double process(double input);

private:
    Mode _mode;
    double _resonance;
    double _g = 0.0;
    double _k = 0.0;
    double _a1 = 0.0;
    double _a2 = 0.0;
    double _a3 = 0.0;
    double _ic1 = 0.0;
    double _ic2 = 0.0;
};
