/*
 * Checks how script text becomes a flat list of actions, each bound to a frame, and how the
 * strings for screenshots and traces are split. Frames count from 1: wait, tap, key and drag move
 * the script on, while press, move, release, wheel, app and touch stay in the current frame. Good
 * scripts are compared action by action through expectActions(), bad ones by the start of their
 * message, which names the line. Two limits keep a script in bounds, one on the frame number and
 * one on the number of actions.
 */
#include "engine/host/HostOptions.h"
#include "engine/host/InputScript.h"

#include <gtest/gtest.h>

namespace {

using Kind = InputScript::Action::Kind;

// One expected action, filled by position. The fields with defaults come last so that a row can
// leave them out; a row for the wheel has to write out key and finger to reach notches.
struct Expected {
    Kind kind;
    int frame;
    std::optional<Vector2> point;
    std::string text;
    Input::KeyCode key = Input::KeyCode::None;
    int finger = 0;
    float notches = 0.0f;
};

// Parses the script and compares each field of each action, floats included, for exact equality. A
// failed ASSERT leaves just this helper, so the calling test goes on with its next script.
void expectActions(const std::string& script, const std::vector<Expected>& expected)
{
    std::string error;
    const auto parsed = InputScript::parse(script, error);
    ASSERT_TRUE(parsed.has_value()) << script << ": " << error;
    const auto& actions = parsed->actions();
    // The sizes must agree before the loop indexes both lists with the same i.
    ASSERT_EQ(actions.size(), expected.size()) << script;
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(script + " #" + std::to_string(i));
        EXPECT_EQ(actions[i].kind, expected[i].kind);
        EXPECT_EQ(actions[i].frame, expected[i].frame);
        EXPECT_EQ(actions[i].point, expected[i].point);
        EXPECT_EQ(actions[i].text, expected[i].text);
        EXPECT_EQ(actions[i].key, expected[i].key);
        EXPECT_EQ(actions[i].finger, expected[i].finger);
        EXPECT_EQ(actions[i].notches, expected[i].notches);
    }
}

TEST(InputScriptTest, ValidLinesBecomeTimedActions)
{
    using K = Input::KeyCode;
    expectActions("tap 10 20", {{Kind::Press, 1, Vector2(10, 20), ""}, {Kind::Release, 2, Vector2(10, 20), ""}});
    // The script starts on frame 1, so wait 5 leads to 6. A negative coordinate is valid here, as
    // the parser knows no window size; the host refuses such a point when it plays the script.
    expectActions("wait 5\ntap 1.5 -2", {{Kind::Press, 6, Vector2(1.5f, -2), ""}, {Kind::Release, 7, Vector2(1.5f, -2), ""}});
    // A tap takes its frame: the next action comes with the release.
    expectActions("tap 1 1\ntap 2 2", {{Kind::Press, 1, Vector2(1, 1), ""},
                                       {Kind::Release, 2, Vector2(1, 1), ""},
                                       {Kind::Press, 2, Vector2(2, 2), ""},
                                       {Kind::Release, 3, Vector2(2, 2), ""}});
    // Words without quotes form one name, spaces included. Where the object lies is not known
    // while parsing, so neither the press nor its release carries a point.
    expectActions("tap Play Button", {{Kind::PressObject, 1, std::nullopt, "Play Button"}, {Kind::Release, 2, std::nullopt, ""}});
    // Quotes make a name of what would otherwise be read as coordinates, and are not part of the
    // name.
    expectActions("tap \"12 34\"", {{Kind::PressObject, 1, std::nullopt, "12 34"}, {Kind::Release, 2, std::nullopt, ""}});
    expectActions("tap \"12\"", {{Kind::PressObject, 1, std::nullopt, "12"}, {Kind::Release, 2, std::nullopt, ""}});
    // A number further back does not make this a point, because the first word is none. The other
    // way round, "tap 10 Play" is refused as bad coordinates.
    expectActions("tap Level 2", {{Kind::PressObject, 1, std::nullopt, "Level 2"}, {Kind::Release, 2, std::nullopt, ""}});
    // Press, move and release take no frame, so just the wait moves the script, from 1 to 3. A
    // release may give a point or leave it out, and a second one in a row is accepted: unlike
    // touches, the pointer is not checked for being down.
    expectActions("press 3 4\nwait 2\nmove 5 6\nrelease\nrelease 7 8",
                  {{Kind::Press, 1, Vector2(3, 4), ""},
                   {Kind::Move, 3, Vector2(5, 6), ""},
                   {Kind::Release, 3, std::nullopt, ""},
                   {Kind::Release, 3, Vector2(7, 8), ""}});
    // A drag moves once a frame and lets go with its last move; what follows comes with the release.
    expectActions("drag 10 20 40 -10 3\ntap 1 1", {{Kind::Press, 1, Vector2(10, 20), ""},
                                                  {Kind::Move, 2, Vector2(20, 10), ""},
                                                  {Kind::Move, 3, Vector2(30, 0), ""},
                                                  {Kind::Move, 4, Vector2(40, -10), ""},
                                                  {Kind::Release, 4, Vector2(40, -10), ""},
                                                  {Kind::Press, 4, Vector2(1, 1), ""},
                                                  {Kind::Release, 5, Vector2(1, 1), ""}});
    // The wheel turns where it points, within the frame.
    expectActions("wheel 100 200 -3\nwheel 1 2 0.5\ntap 1 1",
                  {{Kind::Wheel, 1, Vector2(100, 200), "", K::None, 0, -3.0f},
                   {Kind::Wheel, 1, Vector2(1, 2), "", K::None, 0, 0.5f},
                   {Kind::Press, 1, Vector2(1, 1), ""},
                   {Kind::Release, 2, Vector2(1, 1), ""}});
    // A key takes its frame as a tap does: LeftControl goes up on frame 2, the frame in which
    // Escape goes down.
    expectActions("key LeftControl\nkey Escape",
                  {{Kind::KeyPress, 1, std::nullopt, "", K::LeftControl},
                   {Kind::KeyRelease, 2, std::nullopt, "", K::LeftControl},
                   {Kind::KeyPress, 2, std::nullopt, "", K::Escape},
                   {Kind::KeyRelease, 3, std::nullopt, "", K::Escape}});
    // The rest of the line is the text, inner spaces included.
    expectActions("type hello world", {{Kind::Type, 1, std::nullopt, "hello world"}});
    // Leaving and coming back take no frame of their own.
    expectActions("app pause\nwait 3\napp resume\ntap 1 1",
                  {{Kind::AppPause, 1, std::nullopt, ""},
                   {Kind::AppResume, 4, std::nullopt, ""},
                   {Kind::Press, 4, Vector2(1, 1), ""},
                   {Kind::Release, 5, Vector2(1, 1), ""}});
    // Touches take no frame of their own; a finger may go down again once it is up.
    expectActions("touch 1 down 10 20\ntouch 0 down 5 6\nwait 2\ntouch 1 move 30 40.5\ntouch 1 up\ntouch 1 down 7 8",
                  {{Kind::TouchDown, 1, Vector2(10, 20), "", K::None, 1},
                   {Kind::TouchDown, 1, Vector2(5, 6), "", K::None, 0},
                   {Kind::TouchMove, 3, Vector2(30, 40.5f), "", K::None, 1},
                   {Kind::TouchUp, 3, std::nullopt, "", K::None, 1},
                   {Kind::TouchDown, 3, Vector2(7, 8), "", K::None, 1}});
    // Blank lines and lines starting with # are skipped but still count for line numbers in
    // errors. Blanks and a carriage return around an action are dropped, and wait 0 is valid and
    // changes nothing.
    expectActions("# a comment\n\n   \n  wait 0  \r\n\ttap 1 2 \n# the end",
                  {{Kind::Press, 1, Vector2(1, 2), ""}, {Kind::Release, 2, Vector2(1, 2), ""}});
    // An empty script is no error; it holds no actions.
    expectActions("", {});
}

TEST(InputScriptTest, InvalidLinesAreReportedWithTheirNumber)
{
    struct Case {
        const char* script;
        const char* error;
    };
    // The limits are met exactly: wait 999999998 leads from frame 1 to 999999999, one more wait
    // reaches 1000000000, which is allowed, and the third line passes it. The drag of 1000 frames
    // starts at 999999001 and would end at 1000000001. The number 1e40 is refused because it does
    // not fit a float. Two waits of 2000000000 would overflow a 32-bit sum, so the first is
    // stopped already.
    const Case cases[] = {
        {"jump", "line 1: unknown action 'jump'"},
        {"wait 1\n\nTAP 1 2", "line 3: unknown action 'TAP'"},
        {"wait", "line 1: wait needs"},
        {"wait -1", "line 1: wait needs"},
        {"wait 2.5", "line 1: wait needs"},
        {"wait 3 frames", "line 1: wait needs"},
        {"wait 999999998\nwait 1\nwait 1", "line 3: wait takes the script past frame 1000000000"},
        {"wait 2000000000\nwait 2000000000", "line 1: wait takes the script past frame 1000000000"},
        {"tap", "line 1: tap needs"},
        {"tap 1", "line 1: tap needs X Y as two finite numbers, or the name of an object, not '1'"},
        {"tap 1 2 3", "line 1: tap needs X Y as two finite numbers"},
        {"tap nan nan", "line 1: tap needs X Y as two finite numbers"},
        {"tap 1e40 0", "line 1: tap needs X Y as two finite numbers"},
        {"tap -inf 3", "line 1: tap needs X Y as two finite numbers"},
        {"tap 10 Play", "line 1: tap needs X Y as two finite numbers"},
        {"press 1", "line 1: press needs two numbers"},
        {"press a b", "line 1: press needs two numbers"},
        {"move 1 2 3", "line 1: move needs two numbers"},
        {"release 5", "line 1: release takes"},
        {"drag 1 2 3 4", "line 1: drag needs four numbers"},
        {"drag 1 2 3 4 0", "line 1: drag needs four numbers"},
        {"drag 1 2 3 4 2.5", "line 1: drag needs four numbers"},
        {"drag 1 2 x 4 5", "line 1: drag needs four numbers"},
        {"drag 1 2 3 4 5 6", "line 1: drag needs four numbers"},
        {"drag 1 2 3 4 3601", "line 1: drag needs four numbers, X1 Y1 X2 Y2, and a whole number of frames, 1 to 3600"},
        {"drag 1 2 3 4 44344311", "line 1: drag needs four numbers"},
        {"wait 999999000\ndrag 1 2 3 4 1000", "line 2: drag takes the script past frame 1000000000"},
        {"wheel 1 2", "line 1: wheel needs three numbers"},
        {"wheel 1 2 x", "line 1: wheel needs three numbers"},
        {"wheel 1 2 3 4", "line 1: wheel needs three numbers"},
        {"key", "line 1: unknown key ''"},
        {"key Ctrl", "line 1: unknown key 'Ctrl'"},
        {"key None", "line 1: unknown key 'None'"},
        {"type", "line 1: type needs"},
        {"wait 1 # trailing comments are not comments", "line 1: wait needs"},
        {"app", "line 1: app needs pause or resume"},
        {"app pause now", "line 1: app needs pause or resume"},
        {"touch", "line 1: touch needs a finger number"},
        {"touch x down 1 2", "line 1: touch needs a finger number"},
        {"touch -1 down 1 2", "line 1: touch needs a finger number"},
        {"touch 1 press 1 2", "line 1: touch needs a finger number"},
        {"touch 1 down 1", "line 1: touch 1 down needs two numbers"},
        {"touch 1 down 1 2\ntouch 1 down 3 4", "line 2: touch 1 is already down"},
        {"touch 2 move 1 2", "line 1: touch 2 is not down"},
        {"touch 2 down 1 2\ntouch 2 up\ntouch 2 up", "line 3: touch 2 is not down"},
        {"touch 2 down 1 2\ntouch 2 up 1 2", "line 2: touch 2 up takes nothing more"},
        {"touch 0 down 0 0\ntouch 1 down 0 0\ntouch 2 down 0 0\ntouch 3 down 0 0\ntouch 4 down 0 0\n"
         "touch 5 down 0 0\ntouch 6 down 0 0\ntouch 7 down 0 0\ntouch 8 down 0 0\ntouch 9 down 0 0\ntouch 10 down 0 0",
         "line 11: at most 10 touches"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.script, error).has_value()) << c.script;
        // rfind with position 0 looks at the start of the string alone, so a case may give just
        // the first words of its message, as long as the line number is right.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.script << " gave: " << error;
    }
}

// Long drags, one action a frame, would hold gigabytes for a script of a few kilobytes (the fuzzer
// found one of 22 bytes that asked for 44 million frames).
TEST(InputScriptTest, AScriptOfTooManyActionsIsRefusedAtTheLineThatPassesTheLimit)
{
    std::string script;
    // A drag makes a press, one move for each frame and a release: 3600 + 2 = 3602 actions.
    const size_t perDrag = InputScript::MaxDragFrames + 2;
    // The smallest number of full drags above the limit: 2097152 / 3602 is 582 whole drags, and
    // one more makes 583, with 2099966 actions. The error must name that last line.
    const size_t drags = InputScript::MaxActions / perDrag + 1;
    for (size_t i = 0; i < drags; ++i)
        script += "drag 1 1 9 9 " + std::to_string(InputScript::MaxDragFrames) + "\n";
    std::string error;
    EXPECT_FALSE(InputScript::parse(script, error).has_value());
    EXPECT_EQ(error, "line " + std::to_string(drags) + ": the script has more than 2097152 actions (a drag makes one a frame)");
    // Cuts the text at the start of its last line, which leaves 582 drags with 2096364 actions,
    // just within the limit.
    script.resize(script.rfind("drag"));
    EXPECT_TRUE(InputScript::parse(script, error).has_value()) << "one drag fewer is allowed";
}

TEST(HostOptionsTest, ScreenshotSpecs)
{
    const auto shot = HostOptions::parseScreenshot("60:out/shot.png");
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->frame, 60);
    EXPECT_EQ(shot->path, "out/shot.png");
    EXPECT_EQ(HostOptions::parseScreenshot("1:C:/x.png")->path, "C:/x.png");  // only the first colon splits
    // Frames count from 1, so 0 and -1 are refused. The part before the colon must be a number to
    // its last character, and the path may not be empty.
    for (const char* bad : {"", "60", "60:", ":a.png", "0:a.png", "-1:a.png", "x:a.png", "6x:a.png"})
        EXPECT_FALSE(HostOptions::parseScreenshot(bad).has_value()) << bad;
}

TEST(HostOptionsTest, TraceSpecs)
{
    // Commas separate the keys, and a dot stays inside its key: "world.level" is one key and not
    // two.
    const auto trace = HostOptions::parseTrace("player,world.level:out/trace.jsonl");
    ASSERT_TRUE(trace.has_value());
    EXPECT_EQ(trace->keys, (std::vector<std::string>{"player", "world.level"}));
    EXPECT_EQ(trace->path, "out/trace.jsonl");
    EXPECT_EQ(HostOptions::parseTrace("ui:C:/t.jsonl")->path, "C:/t.jsonl");  // only the first colon splits
    // An empty key is refused wherever it stands, at the start, in the middle or at the end, and
    // so is a missing path.
    for (const char* bad : {"", "player", "player:", ":t.jsonl", ",player:t.jsonl", "player,:t.jsonl", "a,,b:t.jsonl"})
        EXPECT_FALSE(HostOptions::parseTrace(bad).has_value()) << bad;
}

}  // namespace
