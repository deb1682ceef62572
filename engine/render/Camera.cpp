/*
 * Converts points between world, viewport and screen space, and keeps a registry of the cameras
 * that exist. The constructor and destructor maintain that registry, which main and exists search.
 * Each conversion builds a fresh view from the transform, the output size and the half height, so
 * nothing is cached between calls.
 */
#include "engine/render/Camera.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>

std::vector<Camera*>& Camera::all()
{
    static std::vector<Camera*> cameras;
    return cameras;
}

Camera::Camera()
{
    all().push_back(this);
}

Camera::~Camera()
{
    std::erase(all(), this);
}

Camera* Camera::main()
{
    for (Camera* camera : all())
        if (camera->isActiveAndEnabled())
            return camera;
    return nullptr;
}

bool Camera::exists(const Camera* camera)
{
    // Only addresses are compared; the pointer is not dereferenced, so a stale one may be passed.
    return camera && std::find(all().begin(), all().end(), camera) != all().end();
}

Vector2 Camera::pixelSize() const
{
    if (RenderSystem* system = RenderSystem::current()) {
        const Vector2 size = system->device().viewSize();
        // A view without area falls through to the fallback size, which keeps the divisions in
        // aspect and view from dividing by zero.
        if (size.x > 0.0f && size.y > 0.0f)
            return size;
    }
    return {static_cast<float>(FallbackPixelWidth), static_cast<float>(FallbackPixelHeight)};
}

int Camera::pixelWidth() const
{
    return static_cast<int>(pixelSize().x);
}

int Camera::pixelHeight() const
{
    return static_cast<int>(pixelSize().y);
}

float Camera::aspect() const
{
    const Vector2 size = pixelSize();
    return size.x / size.y;
}

float Camera::viewHalfHeight() const
{
    // At 450x800 the aspect is 0.5625, so a minimum width of 9 needs a half height of 4.5 / 0.5625
    // = 8, which wins over an orthographic size of 5.
    return std::max(_orthographicSize, _minimumViewWidth * 0.5f / aspect());
}

float Camera::pixelsPerUnit() const
{
    return pixelSize().y / (2.0f * viewHalfHeight());
}

CameraView Camera::view() const
{
    const Vector3 center = transform().position();
    const Vector2 pixels = pixelSize();
    const float halfHeight = viewHalfHeight();
    const float halfWidth = halfHeight * pixels.x / pixels.y;
    // The transform marks the centre, while the rectangle starts at its bottom-left corner.
    return {Rect(center.x - halfWidth, center.y - halfHeight, 2.0f * halfWidth, 2.0f * halfHeight), pixels, center.z};
}

Vector3 Camera::worldToViewportPoint(Vector3 world) const
{
    const CameraView v = view();
    return {(world.x - v.world.x) / v.world.width, (world.y - v.world.y) / v.world.height, world.z - v.depth};
}

Vector3 Camera::viewportToWorldPoint(Vector3 viewport) const
{
    const CameraView v = view();
    return {v.world.x + viewport.x * v.world.width, v.world.y + viewport.y * v.world.height, v.depth + viewport.z};
}

Vector3 Camera::worldToScreenPoint(Vector3 world) const
{
    const Vector3 v = worldToViewportPoint(world);
    const Vector2 size = pixelSize();
    return {v.x * size.x, v.y * size.y, v.z};
}

Vector3 Camera::screenToWorldPoint(Vector3 screen) const
{
    const Vector2 size = pixelSize();
    return viewportToWorldPoint({screen.x / size.x, screen.y / size.y, screen.z});
}
