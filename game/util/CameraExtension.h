#pragma once

#include "engine/math/Vector3.h"

class Camera;

// World positions of the corners and edge midpoints of a camera's view, at the depth of its near
// clipping plane. Viewport coordinates run from (0, 0) at the bottom left to (1, 1) at the top right.
class CameraExtension {
public:
    // The scene's main camera, captured the first time it is asked for. Should that camera be
    // destroyed (a scene reload), the next call captures the main camera of the day instead of
    // handing out a stale pointer.
    static Camera* main();

    static Vector3 ViewportTopLeftToWorldPoint(const Camera& camera);
    static Vector3 ViewportTopRightToWorldPoint(const Camera& camera);
    static Vector3 ViewportBottomRightToWorldPoint(const Camera& camera);
    static Vector3 ViewportBottomLeftToWorldPoint(const Camera& camera);
    static Vector3 ViewportMiddleTopToWorldPoint(const Camera& camera);
    static Vector3 ViewportMiddleRightToWorldPoint(const Camera& camera);
    static Vector3 ViewportMiddleBottomToWorldPoint(const Camera& camera);
    static Vector3 ViewportMiddleLeftToWorldPoint(const Camera& camera);

private:
    static Vector3 viewportToWorld(const Camera& camera, float x, float y);

    static inline Camera* _main = nullptr;
};
