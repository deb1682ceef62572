#pragma once

#include "engine/math/Vector2.h"

// One pointer event as the event system hands it to handlers. Positions are screen space (origin
// bottom-left, y up, renderer output pixels).
struct PointerEvent {
    Vector2 position;       // now
    Vector2 pressPosition;  // where the press began
    Vector2 delta;          // since the previous event of this press
};
