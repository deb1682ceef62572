#pragma once

#include "engine/ui/PointerEvent.h"

// Implemented by components that sit beside a ScrollRect and follow its drags (a pager). The scroll
// view calls them after it has moved its content, so they read the content's current position.
class ScrollDragHandler {
public:
    virtual ~ScrollDragHandler() = default;
    virtual void onDragBegin(const PointerEvent& event) = 0;
    virtual void onDragMove(const PointerEvent& event) = 0;
    virtual void onDragEnd(const PointerEvent& event) = 0;
};
