#pragma once

#include "engine/ui/PointerEvent.h"

// Receives a drag: the press began over this object (or a child without a drag handler of its
// own) and moved beyond the event system's threshold. A drag taken here cancels the click of the
// object that was pressed.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDragBegin(const PointerEvent& event) = 0;
    virtual void onDragMove(const PointerEvent& event) = 0;
    virtual void onDragEnd(const PointerEvent& event) = 0;
};
