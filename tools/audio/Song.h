#pragma once

#include "tools/audio/StereoBuffer.h"

#include <vector>

// One piece of music: tempo and length, the instrument groups the parts write into, and the
// mixdown into a stereo master that loops without a seam (the tails past the last bar are folded
// back over the first).
class Song {
public:
    struct Bus {
        StereoBuffer buffer;
        double gain = 1.0;
        double reverbSend = 0.0;
        double delaySend = 0.0;
        double ducking = 0.0;  // how far the kick pushes this group down (0..1)
    };
    struct Space {
        double roomSize = 0.6;
        double damping = 0.4;
        double reverbLevel = 1.0;
        double delayBeats = 0.75;
        double delayFeedback = 0.35;
        double delayLevel = 1.0;
    };

    Song(double beatsPerMinute, int bars);

    double beatSeconds() const { return 60.0 / _beatsPerMinute; }
    // Seconds from the start to a beat of a bar (both from 0).
    double at(int bar, double beat) const { return (bar * 4.0 + beat) * beatSeconds(); }
    double length() const { return at(_bars, 0.0); }
    int bars() const { return _bars; }

    // A kick on the drums, remembered for the ducking of the other groups.
    void kick(double at, double velocity);

    StereoBuffer mixdown(const Space& space) const;

    Bus drums;
    Bus bass;
    Bus chords;
    Bus arp;
    Bus lead;

private:
    std::vector<float> duckingCurve(std::size_t frames) const;

    double _beatsPerMinute;
    int _bars;
    std::vector<double> _kicks;
};
