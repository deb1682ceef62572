#include "tests/game/flow/ProgramRunTest.h"

#include <string>

namespace {

// The UI gallery's joysticks, driven by the program's own pointer and touch input. Its first
// joystick (Basic, taken only by a press that starts on its base) is the one in the dump; on the
// 450 x 800 window its base is centred at about (120, 266), the start radius is 58 pixels and the
// knob travels 33 (80 canvas units at 450/1080).
class JoystickFlowTest : public ProgramRunTest {
protected:
    static constexpr const char* ToTheJoysticks = "wait 2\ntap Joysticks\nwait 2\n";
    static constexpr float KnobTravel = 80.0f * 450.0f / 1080.0f;

    Json joystick(const std::string& script) { return run(std::string(ToTheJoysticks) + script, 20, "--scene ui-gallery")["joystick"]; }
};

TEST_F(JoystickFlowTest, TheMouseDragsTheKnobAndLetsGo)
{
    const Json held = joystick("press 120 266\nwait 1\nmove 140 266\nwait 2\n");
    EXPECT_TRUE(held["hasInput"].get<bool>());
    EXPECT_NEAR(held["x"].get<double>(), 20.0 / KnobTravel, 0.05);
    EXPECT_NEAR(held["y"].get<double>(), 0.0, 0.05);
    EXPECT_EQ(held["direction"], "None");

    const Json released = joystick("press 120 266\nwait 1\nmove 140 266\nwait 1\nrelease\nwait 1\n");
    EXPECT_FALSE(released["hasInput"].get<bool>());
    EXPECT_EQ(released["x"], 0.0);
}

TEST_F(JoystickFlowTest, APressThatStartsOffTheBaseNeverTakesIt)
{
    const Json state = joystick("press 120 360\nwait 1\nmove 125 270\nwait 2\n");
    EXPECT_FALSE(state["hasInput"].get<bool>());
}

TEST_F(JoystickFlowTest, OfTwoTouchesTheCloserOneControls)
{
    // Both start on the base; the second is nearer its centre and steers, until the first comes closer.
    const std::string both = "touch 1 down 160 266\ntouch 2 down 120 256\nwait 2\n";
    const Json second = joystick(both);
    EXPECT_TRUE(second["hasInput"].get<bool>());
    EXPECT_NEAR(second["x"].get<double>(), 0.0, 0.05);
    EXPECT_NEAR(second["y"].get<double>(), 10.0 / KnobTravel, 0.05);

    const Json first = joystick(both + "touch 1 move 125 266\nwait 2\n");
    EXPECT_NEAR(first["x"].get<double>(), 5.0 / KnobTravel, 0.05);
    EXPECT_NEAR(first["y"].get<double>(), 0.0, 0.05);

    const Json lifted = joystick(both + "touch 2 up\nwait 2\n");
    EXPECT_TRUE(lifted["hasInput"].get<bool>()) << "the other finger still holds it";
    EXPECT_NEAR(lifted["x"].get<double>(), 1.0, 0.05) << "40 pixels out: at the edge of the knob's travel";
}

}  // namespace
