#pragma once

#include "tools/audio/StereoBuffer.h"

// The game's two background tracks, each a loop of a little over a minute.
namespace MusicTracks {

// "Shaft Runner": bright and driving, C major at 126 BPM; the menus and the first run.
StereoBuffer shaftRunner();
// "Deep Shaft": darker and roomier, D minor at 92 BPM, half-time drums; for the long way down.
StereoBuffer deepShaft();

}  // namespace MusicTracks
