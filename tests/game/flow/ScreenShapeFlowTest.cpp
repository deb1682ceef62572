#include "tests/game/flow/ProgramRunTest.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace {

using Json = nlohmann::json;

struct Shape {
    int width;
    int height;
};

void PrintTo(const Shape& shape, std::ostream* os)
{
    *os << shape.width << "x" << shape.height;
}

// Every screen in turn, on the desktop editor profile, where the continue offer needs no ad; the
// game over's interstitial is closed once it lets itself be.
constexpr const char* Tour = R"(wait 40
tap Shop
wait 40
tap ShopCoinPacks
wait 40
tap CoinPacksBack
wait 40
tap ShopBack
wait 40
tap Missions
wait 40
tap MissionBack
wait 30
tap Options
wait 40
tap OptionsBack
wait 30
tap Credits
wait 40
key Escape
wait 40
key Escape
wait 40
key Escape
wait 30
tap Play
wait 160
tap Pause
wait 40
tap Resume
wait 900
tap ContinueNo
wait 150
tap AdClose
wait 60
)";
constexpr int TourFrames = 1830;

// Half a pixel of slack for the rounding of rects scaled to the window.
constexpr double Slack = 0.5;

struct Box {
    double x, y, w, h;
};

Box boxOf(const Json& rect)
{
    return {rect[0].get<double>(), rect[1].get<double>(), rect[2].get<double>(), rect[3].get<double>()};
}

bool inside(const Box& b, const Box& area)
{
    return b.x >= area.x - Slack && b.y >= area.y - Slack && b.x + b.w <= area.x + area.w + Slack &&
           b.y + b.h <= area.y + area.h + Slack;
}

bool overlap(const Box& a, const Box& b)
{
    return a.x < b.x + b.w - Slack && b.x < a.x + a.w - Slack && a.y < b.y + b.h - Slack && b.y < a.y + a.h - Slack;
}

// The program at one window size, on a tour of the screens.
class ScreenShapeFlowTest : public ProgramRunTest, public ::testing::WithParamInterface<Shape> {
protected:
    // Each button in the view, no two on top of each other; `where` names the screen or frame.
    static void expectHolds(const Json& buttons, const Box& view, const std::string& where)
    {
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const std::string name = buttons[i]["name"];
            const Box box = boxOf(buttons[i]["rect"]);
            EXPECT_TRUE(inside(box, view)) << where << ": " << name << " " << buttons[i]["rect"].dump()
                                           << " leaves the view";
            for (std::size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(overlap(box, boxOf(buttons[j]["rect"])))
                    << where << ": " << name << " overlaps " << buttons[j]["name"].get<std::string>();
        }
    }

};

// The buttons of every registered screen, as they lie when it is up, and those a tap reaches in
// every frame of the tour, lie wholly in the view and apart.
TEST_P(ScreenShapeFlowTest, EveryScreenHoldsItsButtonsInTheViewApart)
{
    const Shape shape = GetParam();
    const std::string size = "--width " + std::to_string(shape.width) + " --height " + std::to_string(shape.height);
    const Json state =
        run(Tour, TourFrames, "--platform editor " + size + " " + traceFlag("app,ui.activeUI,ui.buttons"));

    const Json& screens = state.at("ui").at("screens");
    EXPECT_GE(screens.size(), 10u) << "the game's screens are registered";
    for (const auto& [type, buttons] : screens.items()) {
        EXPECT_FALSE(buttons.empty()) << type << " has buttons";
        expectHolds(buttons, boxOf(state.at("app").at("view")), type);
    }

    const std::vector<Json> frames = trace();
    EXPECT_EQ(frames.size(), static_cast<std::size_t>(TourFrames));
    std::set<std::string> seen;
    for (const Json& frame : frames) {
        const Json& buttons = frame.at("ui.buttons");
        if (buttons.empty())
            continue;
        const std::string active = frame.at("ui.activeUI");
        seen.insert(active);
        expectHolds(buttons, boxOf(frame.at("app").at("view")),
                    "frame " + std::to_string(frame.at("frame").get<int>()) + " (" + active + ")");
    }
    EXPECT_EQ(seen, (std::set<std::string>{"MainMenu", "Shop", "IAPShop", "Mission", "Options", "Credits", "Confirm",
                                           "Game", "Pause", "GameContinue", "GameOver"}));
}

// The age form of a first launch, filled in so that every control takes taps: the layout the
// window's shape calls for, its controls in the view and apart.
TEST_P(ScreenShapeFlowTest, TheAgeFormHoldsItsControlsInTheViewApart)
{
    const Shape shape = GetParam();
    firstLaunch();
    const Json state = run("wait 5\ntap AgeMonth\nwait 10\ntap AgeMonthMay\nwait 5\ntap AgeDay\ntype 7\nkey Return\n"
                           "wait 2\ntap AgeYear\ntype 1990\nkey Return\nwait 5\n",
                           40, "--width " + std::to_string(shape.width) + " --height " + std::to_string(shape.height));
    EXPECT_EQ(state.at("privacy").at("layout"), shape.width > shape.height ? "Landscape" : "Portrait");
    const Json& buttons = state.at("ui").at("buttons");
    std::set<std::string> names;
    for (const Json& button : buttons)
        names.insert(button.at("name").get<std::string>());
    EXPECT_EQ(names, (std::set<std::string>{"AgeMonth", "AgeDay", "AgeYear", "AgeSubmit", "PrivacyPolicy"}));
    expectHolds(buttons, boxOf(state.at("app").at("view")), "the age form");
}

// A tall phone, the reference phone, a tablet, and a landscape desktop window (played in a
// portrait area with bars at its sides).
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapeFlowTest,
                         ::testing::Values(Shape{1080, 2520}, Shape{1080, 1920}, Shape{768, 1024}, Shape{1280, 720}),
                         [](const auto& info) {
                             std::ostringstream name;
                             PrintTo(info.param, &name);
                             return name.str();
                         });

}  // namespace
