/*
 * Synthesises drum hits and notes sample by sample and adds them to a StereoBuffer. Each voice
 * turns its start time into a frame, sets up its own oscillators, filters or noise, then
 * multiplies the tone by an envelope and the velocity for every frame. Nothing is kept between
 * calls and the buffer is only added to, so voices may overlap. Pitched voices run on past the
 * held length to leave room for their release.
 */
#include "tools/audio/Voices.h"

#include "tools/audio/Filter.h"
#include "tools/audio/Oscillator.h"
#include "tools/audio/PitchDrop.h"
#include "tools/audio/Signal.h"

#include <algorithm>
#include <array>
#include <cmath>

using Signal::adsr;
using Signal::decay;
using Signal::noteFrequency;
using Signal::Pi;
using Signal::SampleRate;

namespace {

// Time since the start of the voice, not of the track; a voice that needs track time has to add
// its own start.
double seconds(std::size_t i)
{
    return static_cast<double>(i) / SampleRate;
}

std::size_t frameAt(double at)
{
    return Signal::samples(at);
}

// Cents of detune as a frequency factor.
double cents(double c)
{
    // An octave is 1200 cents, so 1200 gives 2.0 and -6 gives about 0.9965.
    return std::pow(2.0, c / 1200.0);
}

// The 808's six square oscillators: a metallic ring under the hats and the crash.
class Metal {
public:
    // Call this once per output frame: each call steps the whole set of oscillators. The first
    // runs at 205.3 * 1.7, about 349 Hz, and dividing by six averages them.
    double next()
    {
        static constexpr std::array<double, 6> Frequencies = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
        double sum = 0.0;
        for (std::size_t i = 0; i < _oscillators.size(); ++i)
            sum += _oscillators[i].next(Frequencies[i] * 1.7);
        return sum / 6.0;
    }

private:
    std::array<Oscillator, 6> _oscillators = {
        Oscillator(Oscillator::Shape::Square), Oscillator(Oscillator::Shape::Square, 0.5, 0.13),
        Oscillator(Oscillator::Shape::Square, 0.5, 0.41), Oscillator(Oscillator::Shape::Square, 0.5, 0.67),
        Oscillator(Oscillator::Shape::Square, 0.5, 0.29), Oscillator(Oscillator::Shape::Square, 0.5, 0.83)};
};

}  // namespace

namespace Voices {

void kick(StereoBuffer& out, double at, double velocity)
{
    const std::size_t start = frameAt(at);
    // The seed is fixed, so each kick has the same click; the other drums take theirs from the
    // caller.
    Signal::Noise noise(7);
    Filter clickTone(Filter::Mode::LowPass, 3000.0);
    PitchDrop drop(46.0, 125.0, 0.028);
    for (std::size_t i = 0, n = Signal::samples(0.42); i < n; ++i) {
        const double t = seconds(i);
        const double body = drop.next(t) * decay(t, 0.0015, 0.17);
        const double click = clickTone.process(noise.next()) * std::exp(-t / 0.0018) * 0.5;
        // Falls in a straight line from 1 at 0.36 s to 0 at 0.42 s, where the loop ends (0.5 at
        // 0.39 s), so the tail does not stop with a step.
        const double fade = t > 0.36 ? (0.42 - t) / 0.06 : 1.0;
        // Dividing by tanh(1.6), about 0.92, brings an input of 1 back to 1 after the saturation.
        // Velocity is applied outside tanh, so a soft kick is quieter but equally saturated.
        out.add(start + i, std::tanh(1.6 * (body + click)) / std::tanh(1.6) * velocity * fade);
    }
}

void snare(StereoBuffer& out, double at, double velocity, unsigned seed)
{
    const std::size_t start = frameAt(at);
    Signal::Noise noise(seed);
    Filter band(Filter::Mode::BandPass, 2600.0, 0.6);
    Filter high(Filter::Mode::HighPass, 1200.0);
    Oscillator low(Oscillator::Shape::Sine), high2(Oscillator::Shape::Sine);
    for (std::size_t i = 0, n = Signal::samples(0.38); i < n; ++i) {
        const double t = seconds(i);
        // The upper partial dies faster than the lower: after 0.03 s it is down to 37% of its
        // start, the lower one to 58%, so the hit darkens as it fades.
        const double tone = low.next(182.0) * 0.55 * std::exp(-t / 0.055) + high2.next(330.0) * 0.3 * std::exp(-t / 0.03);
        const double rattle = high.process(band.process(noise.next()) * 2.2) * decay(t, 0.001, 0.11);
        out.add(start + i, (tone + rattle) * velocity, -0.05);
    }
}

void clap(StereoBuffer& out, double at, double velocity, unsigned seed)
{
    const std::size_t start = frameAt(at);
    Signal::Noise noise(seed);
    Filter band(Filter::Mode::BandPass, 1250.0, 1.4);
    for (std::size_t i = 0, n = Signal::samples(0.36); i < n; ++i) {
        const double t = seconds(i);
        double envelope = 0.0;
        // Three bursts begin at 0, 11 and 21 ms, and each adds 1 that fades within a few
        // milliseconds. They overlap slightly: when the second starts, the first still gives about
        // 0.09, for a total of 1.09.
        for (double burst : {0.0, 0.011, 0.021})
            if (t >= burst)
                envelope += std::exp(-(t - burst) / 0.0045);
        // The longer tail starts at 0.8 after the last burst and fades with a time constant of 85
        // ms instead of 4.5 ms.
        if (t >= 0.03)
            envelope += 0.8 * std::exp(-(t - 0.03) / 0.085);
        out.add(start + i, band.process(noise.next()) * envelope * 2.4 * velocity, 0.08);
    }
}

void hat(StereoBuffer& out, double at, double velocity, bool open, unsigned seed)
{
    const std::size_t start = frameAt(at);
    Signal::Noise noise(seed);
    Metal metal;
    Filter high(Filter::Mode::HighPass, 7200.0, 0.8);
    // Keep this in step with the loop length below: 0.9 s is 4.5 time constants of the open hat
    // and 0.18 s over 5 of the closed one, so little is left at the cut. A closed hat does not
    // silence an open one still ringing.
    const double tau = open ? 0.2 : 0.032;
    for (std::size_t i = 0, n = Signal::samples(open ? 0.9 : 0.18); i < n; ++i) {
        const double t = seconds(i);
        const double shimmer = high.process(metal.next() * 0.8 + noise.next() * 0.6);
        out.add(start + i, shimmer * decay(t, 0.0008, tau) * velocity, 0.3);
    }
}

void shaker(StereoBuffer& out, double at, double velocity, unsigned seed)
{
    const std::size_t start = frameAt(at);
    Signal::Noise noise(seed);
    Filter band(Filter::Mode::BandPass, 5200.0, 0.9);
    for (std::size_t i = 0, n = Signal::samples(0.16); i < n; ++i) {
        const double t = seconds(i);
        out.add(start + i, band.process(noise.next()) * decay(t, 0.014, 0.04) * 1.6 * velocity, -0.35);
    }
}

void crash(StereoBuffer& out, double at, double velocity, unsigned seed)
{
    const std::size_t start = frameAt(at);
    // Different seeds give each side its own noise, which spreads the crash wide.
    Signal::Noise left(seed), right(seed + 101);
    Metal metal;
    Filter highLeft(Filter::Mode::HighPass, 4200.0), highRight(Filter::Mode::HighPass, 4200.0);
    for (std::size_t i = 0, n = Signal::samples(2.6); i < n; ++i) {
        const double t = seconds(i);
        const double envelope = decay(t, 0.002, 0.75) * velocity;
        // Taken once per frame and shared by both sides, which keeps the ring in the centre; a
        // second call for the right side would step the oscillators twice as fast.
        const double ring = metal.next() * 0.5;
        out.addStereo(start + i, highLeft.process(left.next() + ring) * envelope, highRight.process(right.next() + ring) * envelope);
    }
}

void pluckBass(StereoBuffer& out, double at, double length, int note, double velocity)
{
    const std::size_t start = frameAt(at);
    const double frequency = noteFrequency(note);
    Oscillator saw(Oscillator::Shape::Saw), sub(Oscillator::Shape::Square);
    Filter filter(Filter::Mode::LowPass, 400.0, 1.3);
    for (std::size_t i = 0, n = Signal::samples(length + 0.2); i < n; ++i) {
        const double t = seconds(i);
        // Velocity shapes the tone as well as the level: at 1 the cutoff starts at 2470 Hz and is
        // near 1016 Hz after 0.085 s, while a softer note opens less. The cutoff given at
        // construction is replaced here before the first sample.
        filter.setCutoff(170.0 + 2300.0 * std::exp(-t / 0.085) * velocity);
        const double raw = saw.next(frequency) * 0.7 + sub.next(frequency * 0.5) * 0.35;
        // Saturation comes before the envelope, so the drive stays the same while the note fades.
        const double shaped = std::tanh(1.4 * filter.process(raw));
        out.add(start + i, shaped * adsr(t, length, 0.003, 0.2, 0.7, 0.025) * velocity);
    }
}

void subBass(StereoBuffer& out, double at, double length, int note, double velocity)
{
    const std::size_t start = frameAt(at);
    const double frequency = noteFrequency(note);
    Oscillator sine(Oscillator::Shape::Sine), saw(Oscillator::Shape::Saw);
    Filter filter(Filter::Mode::LowPass, 520.0, 0.8);
    for (std::size_t i = 0, n = Signal::samples(length + 0.5); i < n; ++i) {
        const double t = seconds(i);
        // The filter takes the edge off the saw alone; the sine bypasses it and keeps its full
        // level.
        const double raw = sine.next(frequency) + filter.process(saw.next(frequency)) * 0.22;
        out.add(start + i, std::tanh(1.3 * raw) * adsr(t, length, 0.012, 0.35, 0.85, 0.07) * velocity);
    }
}

void pluck(StereoBuffer& out, double at, double length, int note, double velocity, double pan)
{
    const std::size_t start = frameAt(at);
    const double frequency = noteFrequency(note);
    Oscillator a(Oscillator::Shape::Saw), b(Oscillator::Shape::Saw, 0.5, 0.37);
    Filter filter(Filter::Mode::LowPass, 1000.0, 1.1);
    for (std::size_t i = 0, n = Signal::samples(length + 0.3); i < n; ++i) {
        const double t = seconds(i);
        // Sweeps from 5520 Hz down towards 320 Hz, whatever the velocity, unlike pluckBass.
        filter.setCutoff(320.0 + 5200.0 * std::exp(-t / 0.065));
        // The saws sit 12 cents apart; at 440 Hz they run at about 438.5 and 441.5 Hz and beat
        // some three times a second.
        const double raw = (a.next(frequency * cents(-6.0)) + b.next(frequency * cents(6.0))) * 0.5;
        out.add(start + i, filter.process(raw) * adsr(t, length, 0.002, 0.16, 0.18, 0.05) * velocity, pan);
    }
}

void glassPluck(StereoBuffer& out, double at, double length, int note, double velocity, double pan)
{
    const std::size_t start = frameAt(at);
    const double frequency = noteFrequency(note);
    Oscillator body(Oscillator::Shape::Triangle), air(Oscillator::Shape::Sine);
    Filter filter(Filter::Mode::LowPass, 2000.0, 0.9);
    for (std::size_t i = 0, n = Signal::samples(length + 0.8); i < n; ++i) {
        const double t = seconds(i);
        filter.setCutoff(1600.0 + 2600.0 * std::exp(-t / 0.09));
        const double raw = body.next(frequency) + air.next(frequency * 2.0) * 0.25 * std::exp(-t / 0.15);
        // There is no sustain: the note fades from the start, and letting go at length adds a
        // second, quicker fade. That factor begins at exp(0) = 1, so the level does not jump.
        const double envelope = decay(t, 0.003, 0.42) * (t < length ? 1.0 : std::exp(-(t - length) / 0.12));
        out.add(start + i, filter.process(raw) * envelope * velocity, pan);
    }
}

void pad(StereoBuffer& out, double at, double length, int note, double velocity)
{
    const std::size_t start = frameAt(at);
    const double frequency = noteFrequency(note);
    Oscillator left(Oscillator::Shape::Saw, 0.5, 0.1), centre(Oscillator::Shape::Saw, 0.5, 0.5), right(Oscillator::Shape::Saw, 0.5, 0.8);
    Filter filterLeft(Filter::Mode::LowPass, 900.0, 0.8), filterRight(Filter::Mode::LowPass, 900.0, 0.8);
    for (std::size_t i = 0, n = Signal::samples(length + 2.5); i < n; ++i) {
        const double t = seconds(i);
        // The sweep follows track time (at + t), so pad notes sounding together open and close in
        // step even if they started apart. It moves between 500 and 1200 Hz about every 4.3 s.
        const double cutoff = 850.0 + 350.0 * std::sin(2.0 * Pi * 0.23 * (at + t));
        filterLeft.setCutoff(cutoff);
        filterRight.setCutoff(cutoff * 1.06);
        // Stepped once and fed to both filters, so the centre saw is common to both sides while
        // the detuned ones stay on their own.
        const double middle = centre.next(frequency) * 0.6;
        const double l = filterLeft.process(left.next(frequency * cents(-9.0)) + middle);
        const double r = filterRight.process(right.next(frequency * cents(9.0)) + middle);
        const double envelope = adsr(t, length, 0.35, 1.2, 0.85, 0.45) * velocity;
        out.addStereo(start + i, l * envelope, r * envelope);
    }
}

void squareLead(StereoBuffer& out, double at, double length, int note, double velocity)
{
    const std::size_t start = frameAt(at);
    const double frequency = noteFrequency(note);
    Oscillator pulse(Oscillator::Shape::Square, 0.3), twin(Oscillator::Shape::Square, 0.42, 0.25), saw(Oscillator::Shape::Saw);
    Oscillator vibrato(Oscillator::Shape::Sine);
    Filter filter(Filter::Mode::LowPass, 3600.0, 0.8);
    for (std::size_t i = 0, n = Signal::samples(length + 0.4); i < n; ++i) {
        const double t = seconds(i);
        // Depth is in semitones: none until 0.16 s, 0.11 at 0.285 s and the full 0.22 from 0.41 s
        // on, so short notes stay steady.
        const double depth = 0.22 * std::clamp((t - 0.16) / 0.25, 0.0, 1.0);
        const double bend = std::pow(2.0, depth * vibrato.next(5.6) / 12.0);
        const double f = frequency * bend;
        const double a = pulse.next(f);
        const double b = twin.next(f * cents(7.0));
        const double raw = (a * 0.5 + b * 0.35 + saw.next(f * 0.5) * 0.25) * 0.8;
        const double envelope = adsr(t, length, 0.006, 0.22, 0.72, 0.06) * velocity;
        const double voice = filter.process(raw) * envelope;
        // The difference between the two pulses tilts the balance from side to side. What one
        // channel gains the other loses, so left plus right stays at twice the voice.
        out.addStereo(start + i, voice * (1.0 + 0.12 * (a - b)), voice * (1.0 - 0.12 * (a - b)));
    }
}

void bell(StereoBuffer& out, double at, double length, int note, double velocity, double pan)
{
    const std::size_t start = frameAt(at);
    const double frequency = noteFrequency(note);
    double carrier = 0.0, modulator = 0.0, tine = 0.0;
    for (std::size_t i = 0, n = Signal::samples(length + 1.6); i < n; ++i) {
        const double t = seconds(i);
        // The phases count cycles and need no wrapping, since sin repeats. Carrier and modulator
        // share one frequency, while the tine runs 14 times higher.
        carrier += frequency / SampleRate;
        modulator += frequency / SampleRate;
        tine += frequency * 14.0 / SampleRate;
        // The modulation falls from 1.85 towards 0.25, so the note starts bright and mellows
        // without becoming a bare sine.
        const double index = 1.6 * std::exp(-t / 0.32) + 0.25;
        const double sparkle = 0.9 * std::exp(-t / 0.018) * std::sin(2.0 * Pi * tine);
        const double value = std::sin(2.0 * Pi * carrier + index * std::sin(2.0 * Pi * modulator) + sparkle);
        const double envelope = decay(t, 0.002, 1.1) * (t < length ? 1.0 : std::exp(-(t - length) / 0.3));
        out.add(start + i, value * envelope * velocity, pan);
    }
}

void softLead(StereoBuffer& out, double at, double length, int note, double velocity)
{
    const std::size_t start = frameAt(at);
    const double frequency = noteFrequency(note);
    Oscillator saw(Oscillator::Shape::Saw), triangle(Oscillator::Shape::Triangle), vibrato(Oscillator::Shape::Sine);
    Filter filter(Filter::Mode::LowPass, 1700.0, 0.9), breath(Filter::Mode::BandPass, 2100.0, 1.2);
    // Seeding from the note keeps the output repeatable; notes of the same pitch share the same
    // breath noise.
    Signal::Noise noise(static_cast<unsigned>(note) * 31u);
    for (std::size_t i = 0, n = Signal::samples(length + 0.8); i < n; ++i) {
        const double t = seconds(i);
        const double depth = 0.16 * std::clamp((t - 0.25) / 0.3, 0.0, 1.0);
        const double f = frequency * std::pow(2.0, depth * vibrato.next(5.0) / 12.0);
        // The breath skips the low-pass and has its own band, but shares the envelope below and so
        // fades with the note.
        const double raw = filter.process(saw.next(f) * 0.55 + triangle.next(f) * 0.6) + breath.process(noise.next()) * 0.06;
        out.add(start + i, raw * adsr(t, length, 0.05, 0.3, 0.8, 0.14) * velocity, 0.0);
    }
}

}  // namespace Voices
