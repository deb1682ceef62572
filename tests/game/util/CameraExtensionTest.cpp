/*
 * Checks the helpers that turn fixed viewport points into world positions, and the cached lookup
 * of the main camera. The fixture owns an Engine, places orthographic cameras in its scene and
 * compares points with a small tolerance. One test compares eight edge and corner points with
 * absolute coordinates, another checks the distance between opposite corners, and the last follows
 * the cached camera through disabling and destruction.
 */
#include "game/util/CameraExtension.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace {
// Without a renderer the camera sees the 450x800 portrait frame; this size puts the 5-unit shaft
// exactly across its width.
class CameraExtensionTest : public ::testing::Test {
protected:
    // The scene object keeps the camera, so the returned reference is good only while that object
    // lives. The default position is off the origin in y and z, so a result that ignores the
    // camera's position fails. Half the view height is 2.5 * 800 / 450 = 4.44, and times the
    // aspect 450 / 800 that gives a half width of 2.5.
    Camera& makeCamera(Vector3 position = {0.0f, -4.0f, -10.0f})
    {
        SceneObject& object = engine.scene().createObject("Main Camera");
        object.transform().setPosition(position);
        Camera& camera = object.addComponent<Camera>();
        camera.setOrthographicSize(2.5f * 800.0f / 450.0f);
        return camera;
    }
    void expectNear(Vector3 a, Vector3 b)
    {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }

    Engine engine;
};

TEST_F(CameraExtensionTest, EachOperationGivesItsViewportPointAtTheNearPlane)
{
    Camera& camera = makeCamera();
    const float top = -4.0f + camera.orthographicSize();
    const float bottom = -4.0f - camera.orthographicSize();
    // The camera looks along positive z, so the near plane lies at the camera's z plus the clip
    // distance.
    const float depth = -10.0f + camera.nearClipPlane();
    const struct {
        const char* name;
        Vector3 (*operation)(const Camera&);
        Vector3 expected;
    } cases[] = {
        {"TopLeft", CameraExtension::ViewportTopLeftToWorldPoint, {-2.5f, top, depth}},
        {"TopRight", CameraExtension::ViewportTopRightToWorldPoint, {2.5f, top, depth}},
        {"BottomRight", CameraExtension::ViewportBottomRightToWorldPoint, {2.5f, bottom, depth}},
        {"BottomLeft", CameraExtension::ViewportBottomLeftToWorldPoint, {-2.5f, bottom, depth}},
        {"MiddleTop", CameraExtension::ViewportMiddleTopToWorldPoint, {0.0f, top, depth}},
        {"MiddleRight", CameraExtension::ViewportMiddleRightToWorldPoint, {2.5f, -4.0f, depth}},
        {"MiddleBottom", CameraExtension::ViewportMiddleBottomToWorldPoint, {0.0f, bottom, depth}},
        {"MiddleLeft", CameraExtension::ViewportMiddleLeftToWorldPoint, {-2.5f, -4.0f, depth}},
    };
    for (const auto& c : cases) {
        // Failures inside expectNear report the helper's own lines, so the trace names the row
        // that was running.
        SCOPED_TRACE(c.name);
        expectNear(c.operation(camera), c.expected);
    }
}

TEST_F(CameraExtensionTest, CornersSpanTheFullViewAndTheMiddleTopSitsAtTheCamerasX)
{
    Camera& camera = makeCamera({1.25f, -30.0f, -10.0f});
    // Subtracting two corners cancels the camera's position, which leaves the width and height of
    // the view. Both corners lie at the same depth, so z must come out as zero.
    const Vector3 span = CameraExtension::ViewportTopRightToWorldPoint(camera) - CameraExtension::ViewportBottomLeftToWorldPoint(camera);
    EXPECT_NEAR(span.x, 2.0f * camera.orthographicSize() * camera.aspect(), 1e-4f);
    EXPECT_NEAR(span.x, 5.0f, 1e-4f);
    EXPECT_NEAR(span.y, 2.0f * camera.orthographicSize(), 1e-4f);
    EXPECT_NEAR(span.z, 0.0f, 1e-6f);
    EXPECT_NEAR(CameraExtension::ViewportMiddleTopToWorldPoint(camera).x, 1.25f, 1e-5f);
}

TEST_F(CameraExtensionTest, MainIsCapturedOnceAndReplacedOnlyWhenItsCameraIsGone)
{
    Camera& first = makeCamera();
    EXPECT_EQ(CameraExtension::main(), &first);
    Camera& second = makeCamera();
    // With the first camera disabled and an enabled second one present, the cached camera must
    // still be returned.
    first.setEnabled(false);
    EXPECT_EQ(CameraExtension::main(), &first);  // captured, not looked up each time

    first.sceneObject().destroy();
    // A frame runs between the destroy call and the next lookup. The reference to the first camera
    // must not be used from here on.
    engine.runFrame(1.0f / 60.0f, 0.0);
    EXPECT_EQ(CameraExtension::main(), &second);
}
}  // namespace
