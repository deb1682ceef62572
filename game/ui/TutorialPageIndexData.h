#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

struct Sprite;

// The look of one page-index dot of the tutorial.
struct TutorialPageIndexData {
    const struct Sprite* Sprite = nullptr;
    ::Color Color = ::Color::white();
    Vector2 Scale{1.0f, 1.0f};
};
