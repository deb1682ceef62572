#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

// A camera's projection frozen for one frame: the world rectangle in view and the pixel size of
// the output. Renderers draw through it so the camera's transform is read once per frame.
struct CameraView {
    Rect world;       // world units, x/y is the bottom-left corner
    Vector2 pixels;   // output size
    float depth = 0;  // the camera's z

    float pixelsPerUnit() const { return pixels.y / world.height; }
    // World point to device pixels (top-left origin, y down).
    Vector2 toDevice(Vector2 p) const
    {
        return {(p.x - world.x) / world.width * pixels.x, (world.yMax() - p.y) / world.height * pixels.y};
    }
    Rect toDevice(const Rect& r) const
    {
        const Vector2 topLeft = toDevice(Vector2{r.xMin(), r.yMax()});
        const float ppu = pixelsPerUnit();
        return {topLeft.x, topLeft.y, r.width * ppu, r.height * ppu};
    }
};
