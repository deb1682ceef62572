/*
 * Feeds a mono sum of the input to two banks of delay lines, left and right, whose differing
 * lengths are what makes the result stereo. The constructor sizes the lines and fills them with
 * zeros; process steps both banks once per frame and goes on with silence for the tail. The lines
 * keep their contents afterwards, so a second call on the same object starts with the first one's
 * ringing.
 */
#include "tools/audio/Reverb.h"

#include "tools/audio/Signal.h"

namespace {

// Freeverb's tunings at 44.1 kHz; the right channel is spread a little longer.
constexpr int CombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int AllPassLengths[] = {556, 441, 341, 225};
constexpr int Spread = 23;

}  // namespace

// A roomSize from 0 to 1 gives a feedback from 0.7 to 0.98, below 1 so that the combs die away.
Reverb::Reverb(double roomSize, double damping) : _feedback(0.7 + 0.28 * roomSize), _damping(damping)
{
    for (int side = 0; side < 2; ++side) {
        Channel& channel = side == 0 ? _left : _right;
        for (int length : CombLengths)
            channel.combs.push_back(Comb{std::vector<float>(static_cast<std::size_t>(length + side * Spread)), 0, 0.0f});
        for (int length : AllPassLengths)
            channel.allPasses.push_back(AllPass{std::vector<float>(static_cast<std::size_t>(length + side * Spread)), 0});
    }
}

float Reverb::run(Channel& channel, float input)
{
    float out = 0.0f;
    for (Comb& comb : channel.combs) {
        const float delayed = comb.line[comb.at];
        // A running blend of new and old, which dulls the sound further on each trip round the
        // line; damping 0 leaves it bright.
        comb.store = static_cast<float>(delayed * (1.0 - _damping) + comb.store * _damping);
        comb.line[comb.at] = static_cast<float>(input + comb.store * _feedback);
        comb.at = (comb.at + 1) % comb.line.size();
        out += delayed;
    }
    for (AllPass& pass : channel.allPasses) {
        const float delayed = pass.line[pass.at];
        pass.line[pass.at] = out + delayed * 0.5f;
        pass.at = (pass.at + 1) % pass.line.size();
        out = delayed - out;
    }
    return out;
}

StereoBuffer Reverb::process(const StereoBuffer& input, double tailSeconds)
{
    const std::size_t frames = input.frames() + Signal::samples(tailSeconds);
    StereoBuffer wet(frames);
    constexpr float InputGain = 0.015f;  // eight combs add up: keep the wet level near the dry one
    for (std::size_t i = 0; i < frames; ++i) {
        const bool inside = i < input.frames();
        const float mono = inside ? (input.left()[i] + input.right()[i]) * InputGain : 0.0f;
        wet.left()[i] = run(_left, mono);
        wet.right()[i] = run(_right, mono);
    }
    return wet;
}
