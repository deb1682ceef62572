#pragma once

#include "engine/ui/PointerEvent.h"

// A press and release on this object, without a drag taken by another object in between.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEvent& event) = 0;
};
