#pragma once

#include "engine/ui/PointerEvent.h"

// A pointer went down over this object (or a child without a handler of its own).
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEvent& event) = 0;
};
