#pragma once

#include "engine/math/Vector2.h"

// Receives the mouse wheel while the pointer is over this object (or a child without a handler of
// its own). The delta is in wheel notches: y > 0 is away from the user.
class ScrollWheelHandler {
public:
    virtual ~ScrollWheelHandler() = default;
    virtual void onScrollWheel(Vector2 delta) = 0;
};
