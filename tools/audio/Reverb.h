#pragma once

#include "tools/audio/StereoBuffer.h"

#include <vector>

// A small Schroeder-style room (parallel damped combs into series all-passes, per channel with a
// slight spread), enough to put the dry voices in one space.
class Reverb {
public:
    Reverb(double roomSize, double damping);

    // The wet signal of the whole input, as long as the input plus the tail.
    StereoBuffer process(const StereoBuffer& input, double tailSeconds);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t at = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t at = 0;
    };
    struct Channel {
        std::vector<Comb> combs;
        std::vector<AllPass> allPasses;
    };
    float run(Channel& channel, float input);

    double _feedback;
    double _damping;
    Channel _left;
    Channel _right;
};
