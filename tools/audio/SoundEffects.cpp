/*
 * Renders short game effects as mono samples, built from oscillators, seeded noise, falling sines
 * and filters. An effect sizes its buffer, sums its layers under their own envelopes and hands the
 * result to finished, which sets the level and fades the end; the two mission sounds pass through
 * withRoom before that. Because finished scales to a fixed peak, the weights inside an effect set
 * the balance between layers, not the loudness. The noise seeds are constants, so a rerun gives
 * the same sound.
 */
#include "tools/audio/SoundEffects.h"

#include "tools/audio/Filter.h"
#include "tools/audio/Oscillator.h"
#include "tools/audio/PitchDrop.h"
#include "tools/audio/Reverb.h"
#include "tools/audio/Signal.h"
#include "tools/audio/StereoBuffer.h"

#include <algorithm>
#include <cmath>
#include <tuple>

using Signal::decay;
using Signal::noteFrequency;
using Signal::Pi;
using Signal::SampleRate;

namespace {

constexpr double Peak = 0.7;  // the encoder overshoots noisy sounds a little

double seconds(std::size_t i)
{
    return static_cast<double>(i) / SampleRate;
}

// Peak-normalised, with a few milliseconds of fade at the end so no sound stops with a click.
std::vector<float> finished(std::vector<double> signal)
{
    double peak = 0.0;
    for (double s : signal)
        peak = std::max(peak, std::fabs(s));
    // 265 samples at 44.1 kHz, or the whole signal if it is shorter. The last sample has left = 1
    // and so keeps 1/265 of its level.
    const std::size_t fade = std::min(signal.size(), Signal::samples(0.006));
    std::vector<float> out(signal.size());
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const std::size_t left = signal.size() - i;
        const double edge = left < fade ? static_cast<double>(left) / static_cast<double>(fade) : 1.0;
        // The floor under the peak keeps a silent signal at zero instead of dividing by zero.
        out[i] = static_cast<float>(signal[i] / std::max(peak, 1e-9) * Peak * edge);
    }
    return out;
}

// A little room around a sound (for the celebrations), folded back to mono.
std::vector<double> withRoom(const std::vector<double>& dry, double wet, double tail)
{
    StereoBuffer in(dry.size());
    for (std::size_t i = 0; i < dry.size(); ++i)
        in.addStereo(i, dry[i], dry[i]);
    const StereoBuffer room = Reverb(0.5, 0.5).process(in, tail);
    // Longer than the dry sound by the tail, so the loop below adds zeros once dry has run out.
    std::vector<double> out(room.frames());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = (i < dry.size() ? dry[i] : 0.0) + wet * (room.left()[i] + room.right()[i]) * 0.5;
    return out;
}

// A bell-like tone: a sine with a quickly fading inharmonic overtone.
double bellTone(double phase, double overtonePhase, double t)
{
    // Both phases count cycles, not radians, and are advanced by the caller, which thereby picks
    // the overtone's ratio. The overtone starts at 0.35 and is down to about 0.13 after 50 ms.
    return std::sin(2.0 * Pi * phase) + 0.35 * std::exp(-t / 0.05) * std::sin(2.0 * Pi * overtonePhase);
}

}  // namespace

namespace SoundEffects {

std::vector<float> buttonClick()
{
    std::vector<double> out(Signal::samples(0.07));
    Signal::Noise noise(11);
    Filter tick(Filter::Mode::BandPass, 3200.0, 1.0);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = seconds(i);
        // Falls from 1250 Hz to 1040 Hz over the 0.07 s. The phase is summed step by step because
        // multiplying a changing frequency by t would bend the pitch wrongly.
        phase += (1250.0 - 3000.0 * t) / SampleRate;
        const double body = std::sin(2.0 * Pi * phase) * decay(t, 0.0008, 0.012);
        out[i] = body + tick.process(noise.next()) * std::exp(-t / 0.0025) * 0.8;
    }
    return finished(out);
}

std::vector<float> missionComplete()
{
    // G4 C5 E5 in quick triplets, then a held C major chord that swells open.
    struct Hit {
        double at;
        double length;
        int note;
    };
    const Hit hits[] = {{0.0, 0.12, 67}, {0.13, 0.12, 72}, {0.26, 0.12, 76}, {0.40, 0.85, 72}, {0.40, 0.85, 76}, {0.40, 0.85, 79}, {0.40, 0.85, 84}};
    std::vector<double> dry(Signal::samples(1.8));
    // Oscillators and filter are made anew for each hit, so the notes of the chord overlap without
    // sharing phase or filter state.
    for (const Hit& hit : hits) {
        Oscillator saw(Oscillator::Shape::Saw), vibrato(Oscillator::Shape::Sine);
        Filter brass(Filter::Mode::LowPass, 800.0, 0.9);
        const double f = noteFrequency(hit.note);
        for (std::size_t i = Signal::samples(hit.at), n = 0; i < dry.size(); ++i, ++n) {
            const double t = seconds(n);
            // The release of 0.07 s reaches 0 after five time constants, 0.35 s past the length,
            // so stopping at 0.5 s cuts off nothing audible.
            if (t > hit.length + 0.5)
                break;
            // Opens from 700 Hz to about 3050 Hz in the first 60 ms, then sinks back towards 700
            // Hz, which gives the brassy attack.
            brass.setCutoff(700.0 + 2600.0 * std::min(1.0, t / 0.06) * std::exp(-t / 0.6));
            // Vibrato of up to 0.15 semitone, about 0.9 % in frequency. It fades in between 0.2 s
            // and 0.4 s, when the short notes are already in their release.
            const double wobble = std::pow(2.0, 0.15 * std::clamp((t - 0.2) / 0.2, 0.0, 1.0) * vibrato.next(5.5) / 12.0);
            dry[i] += brass.process(saw.next(f * wobble)) * Signal::adsr(t, hit.length, 0.02, 0.25, 0.7, 0.07) * 0.5;
        }
    }
    // A soft drum under the chord.
    PitchDrop drum(70.0, 60.0, 0.04);
    // Starts at 0.40 s together with the chord; n counts from the drum's own start, as PitchDrop
    // and decay expect.
    for (std::size_t i = Signal::samples(0.40), n = 0; i < dry.size() && n < Signal::samples(0.5); ++i, ++n) {
        const double t = seconds(n);
        dry[i] += drum.next(t) * decay(t, 0.002, 0.15) * 0.6;
    }
    return finished(withRoom(dry, 0.35, 0.5));
}

std::vector<float> missionClaim()
{
    // E6 G6 C7, each a little bell, close together.
    std::vector<double> dry(Signal::samples(0.75));
    const int notes[] = {88, 91, 96};
    for (int k = 0; k < 3; ++k) {
        const double f = noteFrequency(notes[k]);
        double phase = 0.0, overtone = 0.0;
        for (std::size_t i = Signal::samples(k * 0.055), n = 0; i < dry.size(); ++i, ++n) {
            const double t = seconds(n);
            phase += f / SampleRate;
            overtone += f * 2.76 / SampleRate;
            // The three notes rise in level, 0.7, 0.85 and 1.0, so the last one stands out over
            // the ringing of the first two.
            dry[i] += bellTone(phase, overtone, t) * decay(t, 0.001, 0.09) * (0.7 + 0.15 * k);
        }
    }
    return finished(withRoom(dry, 0.25, 0.15));
}

std::vector<float> jump()
{
    std::vector<double> out(Signal::samples(0.17));
    Oscillator pulse(Oscillator::Shape::Square, 0.25);
    Filter soften(Filter::Mode::LowPass, 4200.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = seconds(i);
        // The exponent grows evenly, so the pitch climbs by equal intervals: 290 Hz at the start,
        // about 468 Hz at 0.055 s, and 754 Hz from 0.11 s on.
        const double f = 290.0 * std::pow(2.6, std::min(1.0, t / 0.11));
        out[i] = soften.process(pulse.next(f)) * decay(t, 0.003, 0.06);
    }
    return finished(out);
}

std::vector<float> collision()
{
    std::vector<double> out(Signal::samples(0.2));
    Signal::Noise noise(23);
    Filter dull(Filter::Mode::LowPass, 700.0);
    // Falls from 123 Hz towards 48 Hz with a time constant of 30 ms, so most of the drop is over
    // before the envelope has faded.
    PitchDrop thud(48.0, 75.0, 0.03);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = seconds(i);
        const double body = thud.next(t) * decay(t, 0.002, 0.055);
        out[i] = body + dull.process(noise.next()) * std::exp(-t / 0.012) * 0.9;
    }
    return finished(out);
}

std::vector<float> bounce()
{
    // A spring: the pitch wobbles fast and settles upwards while the sound dies away.
    std::vector<double> out(Signal::samples(0.3));
    Oscillator tone(Oscillator::Shape::Triangle);
    Signal::Noise noise(31);
    Filter knock(Filter::Mode::BandPass, 1500.0, 1.5);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = seconds(i);
        // Swings up to 22 % either way, 17 times a second, and dies with the same 0.09 s as the
        // loudness; the centre meanwhile climbs from 200 Hz to 360 Hz.
        const double wobble = 1.0 + 0.22 * std::sin(2.0 * Pi * 17.0 * t) * std::exp(-t / 0.09);
        const double f = (200.0 + 160.0 * std::min(1.0, t / 0.15)) * wobble;
        out[i] = tone.next(f) * decay(t, 0.002, 0.09) + knock.process(noise.next()) * std::exp(-t / 0.004) * 0.6;
    }
    return finished(out);
}

std::vector<float> breakPiece()
{
    std::vector<double> out(Signal::samples(0.5));
    // Grain placement draws from its own source, so changing how many noise samples the crack uses
    // leaves the debris pattern as it is.
    Signal::Noise noise(41), scatter(43);
    // The crack: bright noise and a low knock.
    Filter crack(Filter::Mode::HighPass, 1800.0);
    PitchDrop knock(60.0, 90.0, 0.02);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = seconds(i);
        out[i] = crack.process(noise.next()) * std::exp(-t / 0.018) + knock.next(t) * decay(t, 0.001, 0.06) * 0.8;
    }
    // The debris: short grains of filtered noise, thinning out and getting duller as they fall.
    for (int grain = 0; grain < 26; ++grain) {
        // The power above 1 crowds the grains towards the start: a draw of 0.5 lands at about 0.13
        // s, not at the middle of the 0.01 to 0.37 s range.
        const double at = 0.01 + std::pow(scatter.uniform(0.0, 1.0), 1.6) * 0.36;
        const double length = scatter.uniform(0.012, 0.045);
        const double centre = scatter.uniform(700.0, 3200.0) * (1.0 - at);
        Filter band(Filter::Mode::BandPass, centre, 2.0);
        // Stays positive for the latest grain, where the factor is 1 - 0.37 * 1.8, about 0.33.
        const double level = scatter.uniform(0.4, 0.9) * (1.0 - at * 1.8);
        // Eight time constants leave about 0.03 % of the grain, so it ends without a click.
        for (std::size_t i = Signal::samples(at), n = 0; i < out.size() && n < Signal::samples(length * 8); ++i, ++n)
            out[i] += band.process(noise.next()) * decay(seconds(n), 0.001, length) * level * 2.0;
    }
    // The crunch: hold each sample a little, as a cheap gritty decimation of the whole.
    for (std::size_t i = 0; i + 3 < out.size(); i += 3)
        out[i + 1] = out[i + 2] = (out[i] + out[i + 1] + out[i + 2]) / 3.0;
    // Has to follow the crunch: the held samples repeat in groups of three, which adds harsh
    // content near 14.7 kHz for this filter to soften.
    Filter tame(Filter::Mode::LowPass, 7000.0);
    for (double& s : out)
        s = std::tanh(1.5 * tame.process(s));
    return finished(out);
}

std::vector<float> slamCharge()
{
    // The same 0.5 recurs in rise and in the envelope's closing fade; with a longer buffer alone
    // that fade would turn negative and the pitch would run past its top.
    std::vector<double> out(Signal::samples(0.5));
    Oscillator saw(Oscillator::Shape::Saw), tremolo(Oscillator::Shape::Sine);
    Signal::Noise noise(53);
    Filter sweep(Filter::Mode::LowPass, 400.0, 2.5), air(Filter::Mode::BandPass, 1000.0, 1.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = seconds(i);
        const double rise = t / 0.5;
        // Squaring rise holds the pitch back at first: 140 Hz at the start, about 228 Hz halfway,
        // 980 Hz at the end.
        const double f = 140.0 * std::pow(7.0, rise * rise);
        sweep.setCutoff(300.0 + 4200.0 * rise * rise);
        air.setCutoff(800.0 + 5000.0 * rise);
        const double pulse = 0.75 + 0.25 * tremolo.next(10.0 + 30.0 * rise);
        // A 50 ms fade-in, a swell from half to full level, and a 40 ms fade-out, multiplied
        // together. Halfway through, at 0.25 s, that is 1 * 0.75 * 1.
        const double envelope = std::min(1.0, t / 0.05) * (0.5 + 0.5 * rise) * std::min(1.0, (0.5 - t) / 0.04);
        out[i] = (sweep.process(saw.next(f)) * pulse + air.process(noise.next()) * 0.3) * envelope;
    }
    return finished(out);
}

std::vector<float> slam()
{
    std::vector<double> out(Signal::samples(0.7));
    Signal::Noise noise(61);
    Filter crash(Filter::Mode::LowPass, 2500.0);
    PitchDrop body(34.0, 110.0, 0.035);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = seconds(i);
        // Replaces the constructor's cutoff before the first sample is filtered; the noise darkens
        // from 3600 Hz towards 600 Hz.
        crash.setCutoff(600.0 + 3000.0 * std::exp(-t / 0.05));
        const double boom = body.next(t) * decay(t, 0.001, 0.22);
        // Drives boom and noise together into tanh, so the loud start is squashed and the quieter
        // tail sounds bigger once finished has scaled it.
        out[i] = std::tanh(2.0 * (boom + crash.process(noise.next()) * std::exp(-t / 0.12) * 0.9));
    }
    return finished(out);
}

std::vector<float> coinCollect()
{
    // B5 for an instant, then E6 ringing out: the ding every player knows.
    std::vector<double> out(Signal::samples(0.38));
    Oscillator square(Oscillator::Shape::Square, 0.5);
    Filter mellow(Filter::Mode::LowPass, 5200.0);
    double phase = 0.0, overtone = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = seconds(i);
        const double f = t < 0.065 ? 987.77 : 1318.51;
        // The phases run on through the change of note, so the waveform itself has no jump there.
        phase += f / SampleRate;
        overtone += f * 2.0 / SampleRate;
        // Restarts at the second note, so its envelope and the bell's overtone are struck again.
        const double since = t < 0.065 ? t : t - 0.065;
        const double envelope = t < 0.065 ? decay(t, 0.002, 0.2) : decay(since, 0.001, 0.1);
        const double ring = bellTone(phase, overtone, since) * 0.7 + mellow.process(square.next(f)) * 0.3;
        out[i] = ring * envelope;
    }
    return finished(out);
}

std::vector<float> enemyDeath()
{
    // Two quick pops: a bubble bursting, then its smaller echo.
    std::vector<double> out(Signal::samples(0.22));
    Signal::Noise noise(71);
    Filter puff(Filter::Mode::BandPass, 1800.0, 1.2);
    // The second pop comes 70 ms later at 0.55 of the level and starts higher, at 1680 Hz against
    // 1280 Hz; both fall towards 180 Hz.
    for (const auto& [at, level, top] : {std::tuple{0.0, 1.0, 1100.0}, std::tuple{0.07, 0.55, 1500.0}}) {
        // A new one for each pop, since its phase must start at 0 along with t; the noise and its
        // filter simply run on.
        PitchDrop bubble(180.0, top, 0.018);
        for (std::size_t i = Signal::samples(at), n = 0; i < out.size(); ++i, ++n) {
            const double t = seconds(n);
            out[i] += (bubble.next(t) * decay(t, 0.001, 0.035) + puff.process(noise.next()) * std::exp(-t / 0.006) * 0.5) * level;
        }
    }
    return finished(out);
}

}  // namespace SoundEffects
