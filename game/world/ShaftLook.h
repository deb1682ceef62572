#pragma once

#include "engine/math/Color.h"

// The colours of the shaft: its brickwork, its walls and the breakable pieces. The game scene draws
// the shaft with them; the tutorial draws its pictures of it with the same.
struct ShaftLook {
    static constexpr Color Brick = Color::fromBytes(0x22, 0x27, 0x49);
    static constexpr Color Mortar = Color::fromBytes(0x1B, 0x1F, 0x3B);
    static constexpr Color WallStrip = Color::fromBytes(0x5B, 0x63, 0xA8);
    static constexpr Color Piece = Color::fromBytes(0xF2, 0x9E, 0x4C);
    static constexpr Color PieceEdge = Color::fromBytes(0x9C, 0x55, 0x1F);
};
