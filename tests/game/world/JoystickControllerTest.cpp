/*
 * Drives the joystick through the input system frame by frame and checks its axes, direction and
 * knob position. A test builds a joystick on a scaled canvas, feeds pointer or touch events at
 * points measured in knob radii, and reads the result after the frame has ticked. The cases cover
 * the shaping of each joystick type, who may take and keep control, disabling, canvas scaling and
 * the single published instance. Input is shared by the whole program, so the fixture resets it
 * before and after each test.
 */
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/world/JoystickController.h"
#include "game/world/RunScreens.h"
#include "tests/engine/core/EngineFixture.h"

#include <nlohmann/json.hpp>

#include <string>

namespace {

using Type = JoystickController::JoystickType;
using Direction = JoystickController::JoystickDirection;

// The screens as far as the joystick looks at them.
class TestScreens final : public RunScreens {
public:
    bool GameScreenActive() const override { return gameScreen; }
    void SetPause(bool) override {}
    bool GameContinueEnabled() const override { return false; }
    void DisplayUIGameContinue() override {}
    void DisplayUIGameOver() override {}

    // Cleared by a test to stand for leaving the game screen; the joystick then ignores its input.
    bool gameScreen = true;
};

// A joystick in the middle of a 2160 x 3840 screen whose canvas (reference 1080 x 1920) scales by 2:
// the base's start radius is 200 pixels, the input radius 300, the knob moves up to 100.
class JoystickTest : public EngineTest {
protected:
    static constexpr Vector2 Base{1080.0f, 1920.0f};
    // These numbers serve both as settings and as pixels, which works just at scale 2: a setting
    // of 200 is halved to 100 canvas units and doubled to 200 pixels.
    static constexpr float BaseRadius = 200.0f;
    static constexpr float InputRadius = 300.0f;
    static constexpr float KnobRadius = 100.0f;

    JoystickTest()
    {
        Input::reset();
        SceneObject& root = engine.scene().createObject("Canvas");
        root.addComponent<RectTransform>();
        root.addComponent<CanvasScaler>().setReferenceResolution({1080.0f, 1920.0f});
        canvas = &root.addComponent<Canvas>();
        // 2160 / 1080 and 3840 / 1920 both give 2, so the canvas scale is 2 whichever side it is
        // matched to.
        canvas->setScreenSize({2160.0f, 3840.0f});
    }
    ~JoystickTest() override { Input::reset(); }

    // The settings come in by value. The knob, the radii, the instance flag and the screens are
    // overwritten below, so a test can set just the other fields.
    JoystickController& make(JoystickController::SceneSettings settings, bool singleInstance = true,
                             float knobRadius = KnobRadius)
    {
        SceneObject& base = engine.scene().createObject("Joystick", &canvas->transform());
        base.addComponent<RectTransform>().setSizeDelta({200.0f, 200.0f});
        SceneObject& knob = engine.scene().createObject("Knob", &base.transform());
        settings.joystickKnobRect = &knob.addComponent<RectTransform>();
        settings.baseRadius = BaseRadius;  // canvas units: half, times the scale of 2
        settings.inputRadius = InputRadius;
        settings.knobMovementRadius = knobRadius;
        settings.singleInstance = singleInstance;
        settings.runScreens = &screens;
        JoystickController& joystick = base.addComponent<JoystickController>(settings);
        // Points to the knob of the joystick made last; after several calls, knob() no longer
        // tells about the earlier ones.
        knobRect = settings.joystickKnobRect;
        return joystick;
    }
    JoystickController& make(Type type) { return make({.joystickType = type}); }

    // One frame of input, fed as the window does.
    template <class F> void feed(F&& f)
    {
        // The order matters: the input frame opens, the event is recorded in it, and the joystick
        // reads it in the tick that follows.
        Input::beginFrame();
        f();
        frames(1);
    }
    // A point at (x, y) knob radii from the base's centre.
    static Vector2 at(float x, float y) { return Base + Vector2{x, y} * KnobRadius; }
    void mouseDown(Vector2 p) { feed([&] { Input::pressPointer(p); }); }
    void mouseMove(Vector2 p) { feed([&] { Input::movePointer(p); }); }
    // Releases where the pointer already is, so letting go does not count as a move.
    void mouseUp() { feed([&] { Input::releasePointer(Input::pointerPosition()); }); }
    void touchDown(int finger, Vector2 p) { feed([&] { Input::beginTouch(finger, p); }); }
    void touchMove(int finger, Vector2 p) { feed([&] { Input::moveTouch(finger, p); }); }

    // On this canvas world positions are pixels, so the knob can be compared directly with Base
    // and with pointer positions.
    Vector2 knob() const
    {
        const Vector3 p = knobRect->transform().position();
        return {p.x, p.y};
    }

    Canvas* canvas = nullptr;
    RectTransform* knobRect = nullptr;
    TestScreens screens;
};

// The expected axes also give the expected knob position, as the knob is drawn at the shaped value
// and not under the pointer.
struct ShapeCase {
    const char* name;
    Type type;
    Vector2 point;  // in knob radii from the base
    Vector2 axes;
    Direction direction;
};

// Analog types keep the point inside the knob radius and shorten it to length 1 beyond: (1.6,
// -1.2) has length 2 and becomes (0.8, -0.6). DPad types keep the larger axis as 1 or -1. XPad
// types look at the signs alone and write 0.7 for each axis. In the combined type, next to an x of
// 0.5, a y of 0.1 is dropped while 0.3 makes a diagonal.
const ShapeCase shapeCases[] = {
    {"BasicInsideTheKnobRadius", Type::Basic, {0.5f, 0.3f}, {0.5f, 0.3f}, Direction::None},
    {"BasicBeyondTheKnobRadiusIsAUnitDirection", Type::Basic, {1.6f, -1.2f}, {0.8f, -0.6f}, Direction::None},
    {"BasicBoundlessIsAnalogToo", Type::BasicBoundless, {-0.25f, 0.5f}, {-0.25f, 0.5f}, Direction::None},
    {"HorizontalDropsY", Type::Horizontal, {0.5f, 0.3f}, {0.5f, 0.0f}, Direction::None},
    {"HorizontalBoundlessDropsY", Type::HorizontalBoundless, {-0.5f, 0.3f}, {-0.5f, 0.0f}, Direction::None},
    {"VerticalDropsX", Type::Vertical, {0.5f, 0.3f}, {0.0f, 0.3f}, Direction::None},
    {"VerticalBoundlessDropsX", Type::VerticalBoundless, {0.5f, -0.3f}, {0.0f, -0.3f}, Direction::None},
    {"DPadOnTheCentreReadsDown", Type::DPad, {0.0f, 0.0f}, {0.0f, -1.0f}, Direction::Down},
    {"DPadTakesTheLargerAxis", Type::DPad, {0.5f, 0.3f}, {1.0f, 0.0f}, Direction::Right},
    {"DPadUp", Type::DPad, {-0.2f, 0.6f}, {0.0f, 1.0f}, Direction::Up},
    {"DPadBoundlessLeft", Type::DPadBoundless, {-0.6f, 0.2f}, {-1.0f, 0.0f}, Direction::Left},
    {"XPadDiagonalEvenNearAnAxis", Type::XPad, {0.5f, -0.05f}, {0.7f, -0.7f}, Direction::DiagonalDownRight},
    {"XPadBoundlessUpLeft", Type::XPadBoundless, {-0.5f, 0.5f}, {-0.7f, 0.7f}, Direction::DiagonalUpLeft},
    {"DPadAndXPadFourWayWhenOneAxisIsSmall", Type::DPadAndXPad, {0.5f, 0.1f}, {1.0f, 0.0f}, Direction::Right},
    {"DPadAndXPadDiagonalWhenBothAreLarge", Type::DPadAndXPad, {0.5f, 0.3f}, {0.7f, 0.7f}, Direction::DiagonalUpRight},
    {"DPadAndXpadBoundlessDownLeft", Type::DPadAndXpadBoundless, {-0.3f, -0.3f}, {-0.7f, -0.7f}, Direction::DiagonalDownLeft},
};

class JoystickShapeTest : public JoystickTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(JoystickShapeTest, ShapesTheAxesAndPlacesTheKnob)
{
    const ShapeCase& c = GetParam();
    JoystickController& joystick = make(c.type);
    mouseDown(at(c.point.x, c.point.y));
    EXPECT_TRUE(joystick.HasInput());
    EXPECT_NEAR(joystick.GetXAxis(), c.axes.x, 1e-5f);
    EXPECT_NEAR(joystick.GetYAxis(), c.axes.y, 1e-5f);
    EXPECT_EQ(joystick.GetJoystickDirection(), c.direction);
    // For a DPad pressed at (0.5, 0.3) the axes are (1, 0), so the knob stands at x 1180 and y
    // 1920, away from the pointer.
    EXPECT_NEAR(knob().x, Base.x + c.axes.x * KnobRadius, 1e-2f);
    EXPECT_NEAR(knob().y, Base.y + c.axes.y * KnobRadius, 1e-2f);
}

// The row names become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Shapes, JoystickShapeTest, ::testing::ValuesIn(shapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JoystickDirectionTest, ComparesExactlyOnTheShapedValuesOfPadShapesOnly)
{
    struct Case {
        Type type;
        Vector2 axes;
        Direction direction;
    };
    const Case cases[] = {
        {Type::DPad, {1.0f, 0.0f}, Direction::Right},
        {Type::DPad, {-1.0f, 0.0f}, Direction::Left},
        {Type::XPad, {0.7f, -0.7f}, Direction::DiagonalDownRight},
        {Type::XPad, {-0.7f, -0.7f}, Direction::DiagonalDownLeft},
        {Type::XPad, {0.7f, 0.69f}, Direction::None},  // not a value the shaping writes
        {Type::DPad, {0.5f, 0.0f}, Direction::None},
        {Type::Basic, {1.0f, 0.0f}, Direction::None},  // analog shapes have no direction
        {Type::Horizontal, {-1.0f, 0.0f}, Direction::None},
    };
    for (const Case& c : cases) {
        // Built without a scene object and never ticked: the axes are written by hand, so just the
        // comparison is tested.
        JoystickController joystick({.joystickType = c.type});
        joystick.XAxis = c.axes.x;
        joystick.YAxis = c.axes.y;
        EXPECT_EQ(joystick.CurrentJoystickDirection(), c.direction) << c.axes.x << ", " << c.axes.y;
    }
}

TEST_F(JoystickTest, TheMouseControlsWhileHeldWithinTheInputRadius)
{
    JoystickController& joystick = make(Type::Basic);
    mouseMove(at(0.5f, 0.0f));
    EXPECT_FALSE(joystick.HasInput()) << "a pointer that is not pressed";
    mouseDown(at(0.5f, 0.0f));
    EXPECT_TRUE(joystick.HasInput());
    // 290 pixels is within the input radius of 300 but far beyond the knob radius, so the axis is
    // held at 1.
    mouseMove(at(2.9f, 0.0f));
    EXPECT_TRUE(joystick.HasInput()) << "held, inside the input radius";
    EXPECT_FLOAT_EQ(joystick.GetXAxis(), 1.0f);
    mouseMove(at(3.1f, 0.0f));
    EXPECT_FALSE(joystick.HasInput()) << "beyond the input radius";
    EXPECT_EQ(knob(), Base);
    // Without the restriction to the base, a held pointer regains control as soon as it is near
    // enough again.
    mouseMove(at(0.2f, 0.0f));
    EXPECT_TRUE(joystick.HasInput()) << "back within reach while still held";
    mouseUp();
    EXPECT_FALSE(joystick.HasInput());
    EXPECT_EQ(joystick.GetXAxis(), 0.0f);
    EXPECT_EQ(knob(), Base);
}

TEST_F(JoystickTest, RestrictedToTheBaseTheMouseMustGoDownOnIt)
{
    JoystickController& joystick = make({.restrictInputStartToBase = true});
    mouseDown(at(2.5f, 0.0f));  // outside the base's 2 knob radii
    EXPECT_FALSE(joystick.HasInput());
    mouseMove(at(0.5f, 0.0f));
    EXPECT_FALSE(joystick.HasInput()) << "dragged onto the base after going down outside it";
    mouseUp();
    // 150 pixels is inside the base's 200, so this new press takes control.
    mouseDown(at(1.5f, 0.0f));
    EXPECT_TRUE(joystick.HasInput());
    // 280 pixels is outside the base but inside the input radius; the base limits where control
    // starts, not where it continues.
    mouseMove(at(2.8f, 0.0f));
    EXPECT_TRUE(joystick.HasInput()) << "in control, the input radius holds, not the base's";
    mouseMove(at(3.2f, 0.0f));
    EXPECT_FALSE(joystick.HasInput());
    mouseMove(at(0.5f, 0.0f));
    EXPECT_FALSE(joystick.HasInput()) << "lost control is not taken back without a new press";
}

TEST_F(JoystickTest, RestrictedToTheBaseATouchMustStartOnIt)
{
    JoystickController& joystick = make({.restrictInputStartToBase = true});
    // The finger goes down 250 pixels out, beyond the base's 200. Later moves onto the base do not
    // make up for that.
    touchDown(1, at(2.5f, 0.0f));
    touchMove(1, at(0.5f, 0.0f));
    touchMove(1, at(0.0f, 0.5f));
    EXPECT_FALSE(joystick.HasInput());
    touchDown(2, at(0.0f, -1.0f));
    EXPECT_TRUE(joystick.HasInput()) << "a second finger that starts on the base";
    EXPECT_FLOAT_EQ(joystick.GetYAxis(), -1.0f);
    // 250 pixels, still inside the input radius of 300, so control is kept although the other
    // finger now steers.
    touchMove(2, at(-2.5f, 0.0f));
    EXPECT_TRUE(joystick.HasInput());
    // While in control every touch counts, and the nearer one steers.
    EXPECT_NEAR(joystick.GetXAxis(), 0.0f, 1e-5f);
    EXPECT_NEAR(joystick.GetYAxis(), 0.5f, 1e-5f) << "the first finger sits at (0, 0.5), nearer than (-2.5, 0)";
}

TEST_F(JoystickTest, BoundlessKeepsAControllingTouchAtAnyDistance)
{
    JoystickController& joystick = make({.boundlessJoystick = true, .restrictInputStartToBase = true});
    touchDown(1, at(0.5f, 0.0f));
    // 5000 pixels away, far off the screen. (30, 40) has length 50, which gives the direction
    // (0.6, 0.8).
    touchMove(1, at(30.0f, 40.0f));
    EXPECT_TRUE(joystick.HasInput());
    EXPECT_NEAR(joystick.GetXAxis(), 0.6f, 1e-5f);
    EXPECT_NEAR(joystick.GetYAxis(), 0.8f, 1e-5f);
    EXPECT_NEAR(knob().x, Base.x + 0.6f * KnobRadius, 1e-2f) << "at the edge of its radius, towards the touch";
    EXPECT_NEAR(knob().y, Base.y + 0.8f * KnobRadius, 1e-2f);
    feed([] { Input::endTouch(1, at(30.0f, 40.0f)); });
    EXPECT_TRUE(joystick.HasInput()) << "a touch is read in the frame it ends";
    // An empty frame: the touch that ended in the previous one is gone, and control goes with it.
    feed([] {});
    EXPECT_FALSE(joystick.HasInput());
}

TEST_F(JoystickTest, TheCloserOfTwoTouchesControls)
{
    JoystickController& joystick = make(Type::Basic);
    // Both fingers go down in the same frame, so the distance decides and not the order: 150
    // pixels against 50.
    feed([] {
        Input::beginTouch(1, at(-1.5f, 0.0f));
        Input::beginTouch(2, at(0.0f, 0.5f));
    });
    EXPECT_NEAR(joystick.GetXAxis(), 0.0f, 1e-5f);
    EXPECT_NEAR(joystick.GetYAxis(), 0.5f, 1e-5f);
    // Now 25 pixels against 50, so control passes to the first finger while both are held.
    touchMove(1, at(-0.25f, 0.0f));
    EXPECT_NEAR(joystick.GetXAxis(), -0.25f, 1e-5f);
    EXPECT_NEAR(joystick.GetYAxis(), 0.0f, 1e-5f);
    feed([] { Input::beginTouch(3, at(0.25f, 0.0f)); });
    EXPECT_NEAR(joystick.GetXAxis(), -0.25f, 1e-5f) << "of equal distances the first touch wins";
}

TEST_F(JoystickTest, OffTheGameScreenTheLastStateStays)
{
    JoystickController& joystick = make(Type::DPad);
    // The larger axis is x, so the pad reads right; this is the state that must survive below.
    mouseDown(at(0.5f, 0.2f));
    screens.gameScreen = false;
    // Release and new press both happen off the game screen. Had the joystick read them, it would
    // now point left.
    mouseUp();
    mouseDown(at(-0.5f, 0.0f));
    EXPECT_TRUE(joystick.HasInput());
    EXPECT_EQ(joystick.GetXAxis(), 1.0f);
    EXPECT_EQ(joystick.GetJoystickDirection(), Direction::Right);
    screens.gameScreen = true;
    // The button is still held at the left, so the first frame back on the game screen picks up
    // the current position.
    mouseMove(at(-0.5f, 0.0f));
    EXPECT_EQ(joystick.GetJoystickDirection(), Direction::Left);
}

TEST_F(JoystickTest, DisablingCentresTheKnobAndSilencesTheAxesUntilEnabled)
{
    JoystickController& joystick = make(Type::Basic);
    mouseDown(at(0.5f, 0.5f));
    // Takes effect at once: the checks that follow run without another frame.
    joystick.DisableJoystick();
    EXPECT_EQ(knob(), Base);
    EXPECT_EQ(joystick.GetXAxis(), 0.0f);
    EXPECT_EQ(joystick.GetYAxis(), 0.0f);
    EXPECT_FALSE(joystick.HasInput());
    mouseMove(at(0.2f, 0.2f));
    EXPECT_FALSE(joystick.HasInput()) << "disabled, it does not tick";
    EXPECT_EQ(knob(), Base);
    joystick.EnableJoystick();
    // Enabling alone reads nothing, so a frame is needed. The button was never released, and the
    // held pointer takes control again.
    mouseMove(at(0.2f, 0.2f));
    EXPECT_NEAR(joystick.GetXAxis(), 0.2f, 1e-5f);
}

TEST_F(JoystickTest, ThePixelRadiiFollowTheCanvasScale)
{
    JoystickController& joystick = make(Type::Basic);
    mouseDown(at(2.5f, 0.0f));
    EXPECT_TRUE(joystick.HasInput());
    // Half the screen: the scale drops to 1 and so do the radii; the base moves to (540, 960).
    canvas->setScreenSize({1080.0f, 1920.0f});
    // Refreshed before the next input, so that the coming frame works with the new scale and base
    // position.
    canvas->refresh();
    // Written out in pixels because at() is tied to the old centre and knob radius. The input
    // radius is now 300 / 2 * 1 = 150.
    feed([] { Input::movePointer({540.0f + 160.0f, 960.0f}); });
    EXPECT_FALSE(joystick.HasInput()) << "160 pixels is beyond an input radius of 150";
    feed([] { Input::movePointer({540.0f + 25.0f, 960.0f}); });
    EXPECT_NEAR(joystick.GetXAxis(), 0.5f, 1e-5f) << "25 pixels of a knob radius of 50";
}

TEST_F(JoystickTest, AKnobThatCannotMoveStillGivesDirectionsAndNeverNaN)
{
    // A knob radius of 0 leaves nothing to divide the pointer's distance by, so the direction must
    // come from the point itself.
    JoystickController& joystick = make({.joystickType = Type::DPad}, true, 0.0f);
    mouseDown(Base);
    EXPECT_EQ(joystick.GetXAxis(), 0.0f) << "a point on the base has no direction: the pad reads down";
    EXPECT_EQ(joystick.GetYAxis(), -1.0f);
    EXPECT_EQ(knob(), Base);
    // The point is further up than to the side, 40 against 30, so the pad reads up while the knob
    // stays on the base.
    mouseMove(Base + Vector2{30.0f, 40.0f});
    EXPECT_EQ(joystick.GetJoystickDirection(), Direction::Up);
    EXPECT_EQ(knob(), Base);
}

TEST_F(JoystickTest, TheDebugTouchLocationFollowsTheControllingPoint)
{
    SceneObject& dot = engine.scene().createObject("Touch Location", &canvas->transform());
    RectTransform& dotRect = dot.addComponent<RectTransform>();
    make({.debugTouchLocationRect = &dotRect});
    // 250 pixels from the centre: inside the input radius but beyond the knob radius. The dot must
    // stand at the raw point, where the knob cannot go.
    mouseDown(at(1.5f, -2.0f));
    const Vector3 p = dotRect.transform().position();
    EXPECT_NEAR(p.x, at(1.5f, -2.0f).x, 1e-2f);
    EXPECT_NEAR(p.y, at(1.5f, -2.0f).y, 1e-2f);
}

TEST_F(JoystickTest, OneJoystickTakesTheInstanceAndPublishesIt)
{
    JoystickController& first = make(Type::DPad);
    // The second joystick asks to be the single instance, finds the place taken and has its own
    // object destroyed.
    EXPECT_TRUE(make(Type::Basic).sceneObject().isDestroyed()) << "a second one goes";
    EXPECT_FALSE(make({.joystickType = Type::Horizontal}, false).sceneObject().isDestroyed()) << "one beside it stays";
    EXPECT_EQ(JoystickController::Instance, &first);
    // A press on the centre tells the two left apart: the DPad reads down with y at -1, while the
    // horizontal one would have y at 0 and no direction. The state below must therefore come from
    // the first.
    mouseDown(at(0.0f, 0.0f));
    const nlohmann::ordered_json state = engine.state().snapshot();
    EXPECT_EQ(state["joystick"]["x"], 0.0);
    EXPECT_EQ(state["joystick"]["y"], -1.0);
    EXPECT_EQ(state["joystick"]["direction"], "Down");
    EXPECT_EQ(state["joystick"]["hasInput"], true);
}

}  // namespace
