#pragma once

#include "engine/core/Component.h"
#include "engine/render/CameraView.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <vector>

// An orthographic camera on its object's position, looking along +z at a y-up world (its rotation
// is not used: the game's camera never turns).
// Spaces: viewport runs 0..1 from the bottom-left of the view; screen is output pixels with the
// origin bottom-left and y up; device pixels (what RenderDevice draws in) are top-left, y down.
// The pixel size is the current RenderSystem's view, or 450x800 while none exists. A minimum view
// width keeps that much of the world in view on narrow screens: the view grows taller instead.
class Camera : public Component {
public:
    static constexpr int FallbackPixelWidth = 450;
    static constexpr int FallbackPixelHeight = 800;

    Camera();
    ~Camera() override;

    // The first camera, in creation order, that is active and enabled; null when there is none.
    static Camera* main();
    // Whether this address is a camera that still exists (a cached pointer may be stale).
    static bool exists(const Camera* camera);

    float orthographicSize() const { return _orthographicSize; }  // half the view height, world units
    void setOrthographicSize(float size) { _orthographicSize = size > 0.0f ? size : _orthographicSize; }
    float minimumViewWidth() const { return _minimumViewWidth; }  // world units; 0: none
    void setMinimumViewWidth(float width) { _minimumViewWidth = width > 0.0f ? width : 0.0f; }
    // Half the height in view: the orthographic size, or more where the minimum width asks for it.
    float viewHalfHeight() const;
    Color backgroundColor() const { return _backgroundColor; }
    void setBackgroundColor(Color color) { _backgroundColor = color; }
    float nearClipPlane() const { return _nearClipPlane; }
    void setNearClipPlane(float distance) { _nearClipPlane = distance; }

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    float pixelsPerUnit() const;
    // The part of the world plane in view, world units.
    Rect worldViewRect() const { return view().world; }
    CameraView view() const;

    // z is the distance along the view axis in front of the camera, both ways: a result's z is the
    // point's distance, and a world point comes back that far in front of the camera.
    Vector3 worldToViewportPoint(Vector3 world) const;
    Vector3 viewportToWorldPoint(Vector3 viewport) const;
    Vector3 worldToScreenPoint(Vector3 world) const;
    Vector3 screenToWorldPoint(Vector3 screen) const;
    // Where a world point lands in device pixels (top-left origin), for drawing.
    Vector2 worldToDevicePoint(Vector2 world) const { return view().toDevice(world); }

private:
    Vector2 pixelSize() const;
    static std::vector<Camera*>& all();

    float _orthographicSize = 5.0f;
    float _minimumViewWidth = 0.0f;
    Color _backgroundColor = Color::fromBytes(25, 30, 42);
    float _nearClipPlane = 0.3f;
};
