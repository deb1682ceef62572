#pragma once

#include "engine/core/Component.h"

// The ears of the game. Its volume is global, as there is one listener: every source is heard at
// its own volume times this one, except sources that ignore it (music keeps its own volume).
// While no listener is active and enabled, nothing is heard at all.
class AudioListener : public Component {
public:
    static float volume() { return _volume; }
    // Clamped to 0..1.
    static void setVolume(float volume);
    // An active and enabled listener exists.
    static bool listening() { return _listening > 0; }

    void onActivate() override;
    void onDeactivate() override;

private:
    static inline float _volume = 1.0f;
    static inline int _listening = 0;
};
