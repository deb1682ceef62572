/*
 * Mixes five instrument buses into one looping master. The parts must be written and the kicks
 * recorded before mixdown, which works on copies and leaves the song as it was. A bus is levelled
 * and ducked first, then goes to the dry mix, the reverb and the delay, so a kick dips what feeds
 * the effects too. Filtering, folding the tail over the start and levelling follow in that order.
 */
#include "tools/audio/Song.h"

#include "tools/audio/Filter.h"
#include "tools/audio/PingPongDelay.h"
#include "tools/audio/Reverb.h"
#include "tools/audio/Signal.h"
#include "tools/audio/Voices.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double TailSeconds = 4.0;
constexpr double MasterPeak = 0.72;  // about -3 dBFS: room for the encoder's overshoot

}  // namespace

Song::Song(double beatsPerMinute, int bars) : _beatsPerMinute(beatsPerMinute), _bars(bars) {}

void Song::kick(double at, double velocity)
{
    Voices::kick(drums.buffer, at, velocity);
    _kicks.push_back(at);
}

std::vector<float> Song::duckingCurve(std::size_t frames) const
{
    std::vector<float> curve(frames, 0.0f);
    for (double kick : _kicks)
        for (std::size_t i = Signal::samples(kick), end = std::min(frames, i + Signal::samples(0.4)); i < end; ++i) {
            const double t = static_cast<double>(i) / Signal::SampleRate - kick;
            // The maximum, not the sum, so that overlapping kicks cannot push the curve above 1;
            // with ducking up to 1 the gain then stays at 0 or more.
            curve[i] = std::max(curve[i], static_cast<float>(Signal::decay(t, 0.004, 0.1)));
        }
    return curve;
}

StereoBuffer Song::mixdown(const Space& space) const
{
    const std::size_t loop = Signal::samples(length());
    const std::size_t frames = loop + Signal::samples(TailSeconds);
    const std::vector<float> ducking = duckingCurve(frames);

    StereoBuffer dry(frames), reverbIn(frames), delayIn(frames);
    for (const Bus* bus : {&drums, &bass, &chords, &arp, &lead}) {
        StereoBuffer shaped = bus->buffer;
        shaped.resize(frames);
        for (std::size_t i = 0; i < frames; ++i) {
            const double gain = bus->gain * (1.0 - bus->ducking * ducking[i]);
            shaped.left()[i] = static_cast<float>(shaped.left()[i] * gain);
            shaped.right()[i] = static_cast<float>(shaped.right()[i] * gain);
        }
        dry.mix(shaped, 1.0);
        reverbIn.mix(shaped, bus->reverbSend);
        delayIn.mix(shaped, bus->delaySend);
    }
    StereoBuffer master = dry;
    // No further tail is asked for: the inputs already include the four seconds after the last
    // bar.
    master.mix(Reverb(space.roomSize, space.damping).process(reverbIn, 0.0), space.reverbLevel);
    master.mix(PingPongDelay(space.delayBeats * beatSeconds(), space.delayFeedback, 3200.0).process(delayIn, 0.0), space.delayLevel);
    master.resize(frames);

    // Run before the fold, in one pass through the tail, so the filters' own ringing is folded
    // back as well.
    Filter rumbleLeft(Filter::Mode::HighPass, 28.0), rumbleRight(Filter::Mode::HighPass, 28.0);
    for (std::size_t i = 0; i < frames; ++i) {
        master.left()[i] = static_cast<float>(rumbleLeft.process(master.left()[i]));
        master.right()[i] = static_cast<float>(rumbleRight.process(master.right()[i]));
    }
    // The loop's seam: whatever rings past the last bar sounds again under the first.
    for (std::size_t i = loop; i < frames; ++i) {
        master.left()[i - loop] += master.left()[i];
        master.right()[i - loop] += master.right()[i];
    }
    master.resize(loop);
    // Level, a gentle saturation of the loudest hits, then the final peak.
    master.scale(1.0 / std::max(1e-9, master.peak()));
    // The peak of 1 goes to tanh(1.3), about 0.86, while 0.1 becomes 0.13, so quiet parts gain on
    // loud ones.
    for (std::size_t i = 0; i < loop; ++i) {
        master.left()[i] = static_cast<float>(std::tanh(1.3 * master.left()[i]));
        master.right()[i] = static_cast<float>(std::tanh(1.3 * master.right()[i]));
    }
    // tanh lowered the peak, so it is measured afresh; the 1e-9 floor avoids dividing by zero on
    // silence.
    master.scale(MasterPeak / std::max(1e-9, master.peak()));
    return master;
}
