#pragma once

#include "engine/math/Color.h"

#include <string>

// Paints the promoted games' icons: a rounded tile in the game's colour with a simple emblem,
// encoded as PNG in memory.
class IconPainter {
public:
    enum class Emblem { Tower, Orbit, Crate };

    static constexpr int Size = 128;

    // The PNG bytes, or empty when SDL cannot draw or encode.
    static std::string paint(Color background, Color foreground, Emblem emblem);
};
