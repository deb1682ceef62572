#pragma once

#include "tools/audio/StereoBuffer.h"

// Echoes that bounce between the channels, each darker than the last: the lead's sense of space.
class PingPongDelay {
public:
    PingPongDelay(double delaySeconds, double feedback, double toneCutoff);

    // The echoes alone (no dry signal), as long as the input plus the tail.
    StereoBuffer process(const StereoBuffer& input, double tailSeconds) const;

private:
    double _delaySeconds;
    double _feedback;
    double _toneCutoff;
};
