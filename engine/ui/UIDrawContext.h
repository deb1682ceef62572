#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Affine2D.h"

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
    // How much the rect's own scales enlarge it beyond the canvas scale (for radii and type).
    float relativeScale() const { return canvasScale > 0.0f ? world.scaleY() / canvasScale : 1.0f; }
};
