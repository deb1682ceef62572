#pragma once

#include "engine/ui/PointerEvent.h"

// The pointer that went down on this object came up, wherever it is now.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(const PointerEvent& event) = 0;
};
