#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

class PlayerController;

// A development tool: plays the game through the real pointer input, so a headless run can go on
// for minutes. It jumps when the player walks squarely over an unbroken piece and slams a few
// frames later, while the player is still over it; walking where its row has no piece under it, it
// slams down to the next row. It must tick before the player does.
class Autoplay : public Component {
public:
    static bool enabled() { return _enabled; }
    static void setEnabled(bool enabled) { _enabled = enabled; }

    // Frames between the jump and the slam tap: short, so the player drifts little sideways.
    static constexpr int SlamDelayFrames = 4;

    int taps() const { return _taps; }

    void onCreate() override;
    void tick() override;

private:
    enum class Phase { Walking, Jumped };

    // Whether an unbroken piece of the player's row spans [left, right]; with wholly false, whether
    // one reaches into it at all.
    bool pieceUnder(const PlayerController& player, float left, float right, bool wholly) const;
    void tap();

    static inline bool _enabled = false;
    Phase _phase = Phase::Walking;
    int _framesSinceJump = 0;
    bool _pressed = false;
    int _taps = 0;
};
