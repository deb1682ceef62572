/*
 * Mixes the input to mono and runs it through two delay lines that feed each other, returning just
 * what comes out of them. Low-pass filters sit inside the loop, so an echo loses more highs with
 * every crossing.
 */
#include "tools/audio/PingPongDelay.h"

#include "tools/audio/Filter.h"
#include "tools/audio/Signal.h"

#include <vector>

PingPongDelay::PingPongDelay(double delaySeconds, double feedback, double toneCutoff)
    : _delaySeconds(delaySeconds), _feedback(feedback), _toneCutoff(toneCutoff)
{
}

StereoBuffer PingPongDelay::process(const StereoBuffer& input, double tailSeconds) const
{
    const std::size_t frames = input.frames() + Signal::samples(tailSeconds);
    const std::size_t delay = Signal::samples(_delaySeconds);
    std::vector<float> lineLeft(delay), lineRight(delay);
    Filter toneLeft(Filter::Mode::LowPass, _toneCutoff), toneRight(Filter::Mode::LowPass, _toneCutoff);
    StereoBuffer wet(frames);
    std::size_t at = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double in = i < input.frames() ? (input.left()[i] + input.right()[i]) * 0.5 : 0.0;
        // Both slots are read before either is overwritten, since each line takes the other's old
        // sample. Filters aside, an impulse of 1 at feedback 0.5 returns left at 1, right at 0.5,
        // then left at 0.25.
        const double outLeft = lineLeft[at];
        const double outRight = lineRight[at];
        // The input enters on the left; each pass crosses over.
        lineLeft[at] = static_cast<float>(toneLeft.process(in + outRight * _feedback));
        lineRight[at] = static_cast<float>(toneRight.process(outLeft * _feedback));
        at = (at + 1) % delay;
        wet.left()[i] = static_cast<float>(outLeft);
        wet.right()[i] = static_cast<float>(outRight);
    }
    return wet;
}
