/*
 * Converts fixed viewport points of a given camera to world positions and keeps a cached pointer
 * to the main camera. The eight public point methods differ just in the x and y they pass to
 * viewportToWorld, which adds the depth.
 */
#include "game/util/CameraExtension.h"

#include "engine/render/Camera.h"

Camera* CameraExtension::main()
{
    // The check runs on each call, before the cached pointer is handed out, because the camera may
    // have been destroyed since the last one.
    if (!Camera::exists(_main))
        _main = Camera::main();
    return _main;
}

Vector3 CameraExtension::viewportToWorld(const Camera& camera, float x, float y)
{
    // The third coordinate is the depth in front of the camera. Under a perspective camera a
    // larger depth would spread the corners further apart.
    return camera.viewportToWorldPoint({x, y, camera.nearClipPlane()});
}

Vector3 CameraExtension::ViewportTopLeftToWorldPoint(const Camera& camera)
{
    return viewportToWorld(camera, 0.0f, 1.0f);
}

Vector3 CameraExtension::ViewportTopRightToWorldPoint(const Camera& camera)
{
    return viewportToWorld(camera, 1.0f, 1.0f);
}

Vector3 CameraExtension::ViewportBottomRightToWorldPoint(const Camera& camera)
{
    return viewportToWorld(camera, 1.0f, 0.0f);
}

Vector3 CameraExtension::ViewportBottomLeftToWorldPoint(const Camera& camera)
{
    return viewportToWorld(camera, 0.0f, 0.0f);
}

Vector3 CameraExtension::ViewportMiddleTopToWorldPoint(const Camera& camera)
{
    return viewportToWorld(camera, 0.5f, 1.0f);
}

Vector3 CameraExtension::ViewportMiddleRightToWorldPoint(const Camera& camera)
{
    return viewportToWorld(camera, 1.0f, 0.5f);
}

Vector3 CameraExtension::ViewportMiddleBottomToWorldPoint(const Camera& camera)
{
    return viewportToWorld(camera, 0.5f, 0.0f);
}

Vector3 CameraExtension::ViewportMiddleLeftToWorldPoint(const Camera& camera)
{
    return viewportToWorld(camera, 0.0f, 0.5f);
}
