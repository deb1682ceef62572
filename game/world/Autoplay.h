#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

#include <optional>

class PlayerController;

// A development tool: plays the game through the real pointer input, so a headless run can go on
// for minutes. It jumps when the slam that follows a few frames later will come down with both of
// the player's side triggers over one unbroken piece (what breaks a piece), and walking where its
// row has no piece under it, it slams down to the next row. It must tick before the player does.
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

    struct Span {
        float left;
        float right;
    };

    // The unbroken piece of the player's row that reaches into [left, right], if any.
    std::optional<Span> pieceUnder(const PlayerController& player, float left, float right) const;
    // Whether a slam coming down at x has both side triggers over the piece, with room to spare.
    static bool squarelyOver(const PlayerController& player, float x, const Span& piece);
    void tap();

    static inline bool _enabled = false;
    Phase _phase = Phase::Walking;
    int _framesSinceJump = 0;
    bool _pressed = false;
    int _taps = 0;
};
