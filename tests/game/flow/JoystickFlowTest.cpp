#include "tests/game/flow/ProgramRunTest.h"

#include <fstream>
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

    Json joystick(const std::string& script)
    {
        return run(std::string(ToTheJoysticks) + script, 20, "--scene ui-gallery")["joystick"];
    }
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

// The game's joystick with --joystick: at the bottom centre of the HUD, its base centred at
// (225, 567) on the 450 x 800 window; it too is taken only by a press that starts on its base.
class GameJoystickFlowTest : public ProgramRunTest {
protected:
    // Past the start, with the player landed and walking.
    static constexpr const char* IntoARun = "wait 30\ntap Play\nwait 150\n";
    static constexpr float KnobTravel = 80.0f * 450.0f / 1080.0f;

    Json play(const std::string& script, const std::string& flags = "--joystick")
    {
        return run(std::string(IntoARun) + script, 200, flags);
    }
};

TEST_F(GameJoystickFlowTest, DuringARunTheMouseSteersItAndDoesNotJump)
{
    const Json state = play("press 225 567\nwait 1\nmove 225 587\nwait 2\n");
    EXPECT_TRUE(state["joystick"]["hasInput"].get<bool>());
    EXPECT_NEAR(state["joystick"]["x"].get<double>(), 0.0, 0.05);
    EXPECT_NEAR(state["joystick"]["y"].get<double>(), -20.0 / KnobTravel, 0.05);
    EXPECT_EQ(state["player"]["state"], "Moving") << "a press on the joystick is not a tap on the game";
}

TEST_F(GameJoystickFlowTest, OfTwoTouchesTheCloserOneControls)
{
    const Json state = play("touch 1 down 265 567\ntouch 2 down 215 567\nwait 2\n");
    EXPECT_TRUE(state["joystick"]["hasInput"].get<bool>());
    EXPECT_NEAR(state["joystick"]["x"].get<double>(), -10.0 / KnobTravel, 0.05);
    EXPECT_NEAR(state["joystick"]["y"].get<double>(), 0.0, 0.05);
}

TEST_F(GameJoystickFlowTest, OnlyOnTheGameScreenAndOnlyWhenShown)
{
    // On the main menu a press on its place does nothing to it.
    const Json menu = run("wait 30\npress 225 567\nwait 2\n", 40, "--joystick");
    EXPECT_FALSE(menu["joystick"]["hasInput"].get<bool>());
    // A publishing build without the switch keeps it hidden: the press is a jump.
    const Json hidden = play("press 225 567\nwait 2\n", "");
    EXPECT_FALSE(hidden["joystick"]["hasInput"].get<bool>());
    EXPECT_EQ(hidden["player"]["state"], "Jumping");
    // A QA build shows it without the switch.
    std::ofstream(data.file("qa.json")) << R"({"buildType": "QABuild"})";
    const Json qa = play("press 225 567\nwait 2\n", "--deployment '" + data.file("qa.json") + "'");
    EXPECT_TRUE(qa["joystick"]["hasInput"].get<bool>());
}

}  // namespace
