#pragma once

// A band-limited oscillator (PolyBLEP edges), so bright waves stay clean up high.
class Oscillator {
public:
    enum class Shape { Sine, Triangle, Saw, Square };

    explicit Oscillator(Shape shape, double pulseWidth = 0.5, double phase = 0.0)
        : _shape(shape), _pulseWidth(pulseWidth), _phase(phase)
    {
    }

    // One sample at this frequency (Hz); the phase moves on by frequency / sample rate.
    double next(double frequency);
    void setPulseWidth(double width) { _pulseWidth = width; }

private:
    Shape _shape;
    double _pulseWidth;
    double _phase;
};
