/*
 * Checks the camera's conversions between world, viewport, screen and device space, how its view
 * follows the output's shape, and which camera counts as the main one. The view tests use a
 * 450x800 target and a camera whose size makes five world units span the width, so a unit is 90
 * pixels. The main-camera tests switch components and objects off and on and destroy one. The last
 * test has an engine but no renderer, where the fallback pixel size applies.
 */
#include "RenderFixture.h"

namespace {
constexpr float Eps = 1e-4f;

void expectNear(Vector3 actual, Vector3 expected, float eps = Eps)
{
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// The game's portrait frame: the 5-unit shaft fills the 450-pixel width.
class GameCameraTest : public RenderTest {
protected:
    static constexpr float ShaftHalfWidth = 2.5f;
    GameCameraTest() : RenderTest(450, 800) {}
    // Orthographic size is half the view's height, so the half width is scaled by height over
    // width: 2.5 * 800 / 450 = 4.444. At z -10 the camera has the plane z = 0 ten units in front
    // of it.
    Camera& gameCamera(float y = 0.0f) { return addCamera(ShaftHalfWidth * 800.0f / 450.0f, {0.0f, y, -10.0f}); }
};

TEST_F(GameCameraTest, PixelSizeAndViewFollowTheOutput)
{
    Camera& camera = gameCamera(-3.0f);
    EXPECT_EQ(camera.pixelWidth(), 450);
    EXPECT_EQ(camera.pixelHeight(), 800);
    EXPECT_NEAR(camera.aspect(), 450.0f / 800.0f, Eps);
    const Rect view = camera.worldViewRect();
    EXPECT_NEAR(view.xMin(), -2.5f, Eps);
    EXPECT_NEAR(view.xMax(), 2.5f, Eps);
    EXPECT_NEAR(view.center().y, -3.0f, Eps);
    EXPECT_NEAR(view.height, 2.0f * camera.orthographicSize(), Eps);
    EXPECT_NEAR(camera.pixelsPerUnit(), 90.0f, Eps);
}

// Narrower screens keep the minimum width in view by seeing more height; wider ones see more width.
TEST_F(GameCameraTest, AMinimumWidthStaysInViewOnNarrowScreens)
{
    Camera& camera = gameCamera();
    camera.setMinimumViewWidth(5.0f);
    struct Case {
        Vector2 view;
        float width, height;
    };
    // At 300x800 a width of 5 needs a height of 5 * 800 / 300 = 13.3333. At 450x600 the normal
    // height of 8.8889 already gives 8.8889 * 450 / 600 = 6.6667, above the minimum, so the height
    // stays. 450x800 sits exactly on the limit.
    const Case cases[] = {{{450, 800}, 5.0f, 8.8889f}, {{300, 800}, 5.0f, 13.3333f}, {{450, 600}, 6.6667f, 8.8889f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.view.x << "x" << c.view.y);
        // The view changes under a camera that already exists, so its sizes must follow the device
        // and not be kept from its creation.
        system->device().setView({0.0f, 0.0f, c.view.x, c.view.y}, Color::black());
        const Rect view = camera.worldViewRect();
        EXPECT_NEAR(view.width, c.width, 1e-3f);
        EXPECT_NEAR(view.height, c.height, 1e-3f);
        EXPECT_NEAR(camera.pixelsPerUnit(), c.view.y / c.height, 1e-3f);
        EXPECT_NEAR(camera.viewportToWorldPoint({1.0f, 1.0f, 0.0f}).x, c.width * 0.5f, 1e-3f);
    }
}

TEST_F(GameCameraTest, WorldScreenAndViewportRoundTrip)
{
    Camera& camera = gameCamera(-7.25f);
    // Some points lie outside the view, and the last is at the camera's own depth, where screen z
    // is 0. The conversions must therefore neither clamp nor divide by depth.
    const Vector3 points[] = {{0.0f, -7.25f, 0.0f}, {2.5f, -3.0f, 0.0f}, {-1.3f, -12.0f, 0.0f}, {0.4f, 5.0f, 3.0f}, {-9.0f, 40.0f, -10.0f}};
    for (Vector3 world : points) {
        SCOPED_TRACE(testing::Message() << world.x << "," << world.y << "," << world.z);
        const Vector3 screen = camera.worldToScreenPoint(world);
        expectNear(camera.screenToWorldPoint(screen), world, 1e-3f);
        expectNear(camera.viewportToWorldPoint(camera.worldToViewportPoint(world)), world, 1e-3f);
        EXPECT_NEAR(screen.z, world.z + 10.0f, Eps);  // distance in front of the camera
    }
}

TEST_F(GameCameraTest, ConventionsAtKnownPoints)
{
    Camera& camera = gameCamera();
    // The camera's centre is the middle of the view, in every space.
    expectNear(camera.worldToViewportPoint({0.0f, 0.0f, 0.0f}), {0.5f, 0.5f, 10.0f});
    expectNear(camera.worldToScreenPoint({0.0f, 0.0f, 0.0f}), {225.0f, 400.0f, 10.0f});
    // Screen space has its origin bottom-left with y up; device pixels top-left with y down.
    const Vector3 bottomLeft = camera.viewportToWorldPoint({0.0f, 0.0f, 0.3f});
    // Viewport z is the distance in front of the camera, so 0.3 gives a world z of -10 + 0.3 =
    // -9.7.
    expectNear(bottomLeft, {-2.5f, -camera.orthographicSize(), -9.7f});
    expectNear(camera.worldToScreenPoint(bottomLeft), {0.0f, 0.0f, 0.3f});
    const Vector2 device = camera.worldToDevicePoint(Vector2(bottomLeft));
    EXPECT_NEAR(device.x, 0.0f, 1e-3f);
    EXPECT_NEAR(device.y, 800.0f, 1e-3f);
    const Vector2 topRight = camera.worldToDevicePoint({2.5f, camera.orthographicSize()});
    EXPECT_NEAR(topRight.x, 450.0f, 1e-3f);
    EXPECT_NEAR(topRight.y, 0.0f, 1e-3f);
}

TEST_F(GameCameraTest, AnObjectSixAndAHalfUnitsAboveTheCameraIsOutOfView)
{
    Camera& camera = gameCamera(-20.0f);
    ASSERT_LT(camera.orthographicSize(), 6.5f);
    // The view is 8.889 units high, so 6.5 above its centre is 0.5 + 6.5 / 8.889 = 1.23, past the
    // top edge at 1. The 4.4 used below gives 0.995.
    const float viewportY = camera.worldToViewportPoint({0.0f, -20.0f + 6.5f, 0.0f}).y;
    EXPECT_GT(viewportY, 1.0f);
    EXPECT_LT(camera.worldViewRect().yMax(), -20.0f + 6.5f);
    // Just inside the top edge is still in view.
    EXPECT_LT(camera.worldToViewportPoint({0.0f, -20.0f + 4.4f, 0.0f}).y, 1.0f);
}

class CameraMainTest : public RenderTest {};

TEST_F(CameraMainTest, MainIsTheFirstActiveEnabledCameraInCreationOrder)
{
    // Without a camera main is null, so callers have to allow for that.
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = addCamera();
    Camera& second = addCamera();
    EXPECT_EQ(Camera::main(), &first);
    // Disabling the component and deactivating its object both take a camera out of the choice.
    // Undoing either brings the first one back, because the order is that of creation and not of
    // the latest enabling.
    first.setEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    first.setEnabled(true);
    first.sceneObject().setActive(false);
    EXPECT_EQ(Camera::main(), &second);
    first.sceneObject().setActive(true);
    EXPECT_EQ(Camera::main(), &first);
}

TEST_F(CameraMainTest, ADestroyedCameraNoLongerExists)
{
    Camera& camera = addCamera();
    // After the frame this address points at a freed camera, so exists has to answer by looking
    // the address up, never by reading through it.
    const Camera* address = &camera;
    EXPECT_TRUE(Camera::exists(address));
    camera.sceneObject().destroy();
    EXPECT_EQ(Camera::main(), nullptr);  // gone from view at once, freed at the frame's end
    frames(1);
    EXPECT_FALSE(Camera::exists(address));
    EXPECT_FALSE(Camera::exists(nullptr));
}

TEST(CameraWithoutRenderer, UsesThePortraitFallbackSize)
{
    // A plain engine in place of the render fixture, so there is no current render system to take
    // a pixel size from.
    Engine engine;
    SceneObject& object = engine.scene().createObject("Camera");
    Camera& camera = object.addComponent<Camera>();
    EXPECT_EQ(RenderSystem::current(), nullptr);
    EXPECT_EQ(camera.pixelWidth(), Camera::FallbackPixelWidth);
    EXPECT_EQ(camera.pixelHeight(), Camera::FallbackPixelHeight);
    camera.setOrthographicSize(-1.0f);  // refused: the view keeps a size
    EXPECT_GT(camera.orthographicSize(), 0.0f);
}
}  // namespace
