#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Affine2D.h"

#include <algorithm>

class RenderDevice;
class TextCache;

// What a UI behaviour needs to draw itself: the device, the text cache, and where its rectangle
// lands. Screen space is y up from the bottom-left; the device draws top-left, y down.
struct UIDrawContext {
    RenderDevice* device = nullptr;
    TextCache* text = nullptr;  // null when drawing without a render system
    Affine2D world;             // local space -> screen space
    Rect rect;                  // the behaviour's rectangle, local space
    float screenHeight = 0.0f;
    float canvasScale = 1.0f;   // screen pixels per canvas unit, before any rect's own scale

    Vector2 toDevice(Vector2 local) const
    {
        const Vector2 s = world.apply(local);
        return {s.x, screenHeight - s.y};
    }
    // A local rectangle as a device rectangle turned clockwise by `angleDegrees` about its centre.
    Rect deviceBox(const Rect& local, float& angleDegrees) const
    {
        const Vector2 c = toDevice(local.center());
        const float w = local.width * world.scaleX();
        const float h = local.height * world.scaleY();
        angleDegrees = world.isAxisAligned() ? 0.0f : -world.rotationDegrees();
        return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    }
    // A local rectangle's device-space bounds (of the box it becomes, turned or not).
    Rect deviceBounds(const Rect& local) const
    {
        const Vector2 p[4] = {toDevice({local.xMin(), local.yMin()}), toDevice({local.xMin(), local.yMax()}),
                              toDevice({local.xMax(), local.yMax()}), toDevice({local.xMax(), local.yMin()})};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const Vector2& q : p) {
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // How much the rect's own scales enlarge it beyond the canvas scale (for radii and type).
    float relativeScale() const { return canvasScale > 0.0f ? world.scaleY() / canvasScale : 1.0f; }
};
