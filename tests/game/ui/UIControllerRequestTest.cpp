/*
 * Runs a table of requests against starting screens through a single test body. The table is built
 * by allCells before any scene exists, so a cell carries only a callable and the expected result.
 * For each cell the test reaches the starting screen, records stack, look and log, makes the
 * request, and compares. An acting request is judged by its stack alone, a refused one by
 * everything it must leave untouched. The records have to be taken after the screen is reached,
 * since getting there changes all three.
 */
#include "tests/game/ui/ScreenFixture.h"

#include "engine/core/Time.h"
#include "game/ui/UIConfirm.h"
#include "game/ui/UIInfo.h"

#include <functional>
#include <tuple>

namespace {

// Values index the names in fromName, and requestCells walks them from 0 to Info. A new value
// therefore needs a name at the same position and must stand before Info, or the table leaves it
// out.
enum class From { Display, Game, MainMenu, Options, Credits, Pause, GameContinue, GameOver, Confirm, Info };

const char* fromName(From from)
{
    // These strings do double duty: they form the test names, and reach compares them with
    // UIController::TypeName, so each must match the controller's spelling exactly.
    static constexpr const char* names[] = {"Display", "Game",         "MainMenu", "Options", "Credits",
                                            "Pause",   "GameContinue", "GameOver", "Confirm", "Info"};
    return names[static_cast<int>(from)];
}

// What a request does from a screen: acts (the stack afterwards is given), or is refused with the
// log line, or is dropped without a word.
enum class Outcome { Acts, Logs, Silent };

// Declared ahead because Action takes the fixture by reference while the fixture itself is
// parameterised on Cell, which holds an Action.
class RequestTableTest;
using Action = std::function<void(RequestTableTest&)>;

// Only Acts reads the expected stack, and only Logs reads the message; for other outcomes those
// fields may hold anything.
struct Cell {
    const char* request;
    Action act;
    From from;
    Outcome outcome;
    std::vector<std::string> after;
    const char* message = UIController::DisplayNotImplemented;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter of a
// failing cell.
void PrintTo(const Cell& cell, std::ostream* os)
{
    *os << cell.request << " from " << fromName(cell.from);
}

// What a refused request must leave alone: every screen's content, the background, the time scale.
struct Look {
    // Position and scale per animator, in the order the scene search returns them. Two looks
    // compare properly only while no animator is added or removed between them.
    std::vector<std::tuple<Vector3, Vector3>> contents;
    const Transform* backgroundParent;
    Vector2 backgroundPosition;
    bool backgroundLive;
    float timeScale;
    // Floats are compared exactly, so a screen still sliding when the first look is taken could
    // differ for reasons unrelated to the request. The rest period in reach prevents that.
    bool operator==(const Look&) const = default;
};

// The using declarations make two protected fixture members public, because the cells' lambdas and
// the free function request call them from outside the class.
class RequestTableTest : public ScreenTest, public ::testing::WithParamInterface<Cell> {
public:
    using ScreenTest::back;
    using ScreenTest::ui;

    void reach(From from)
    {
        // With a network, a failed run in the editor is offered a continue. GameOver keeps the
        // fixture's platform, which is how both cases can share the same steps below.
        if (from == From::GameContinue)
            Application::setPlatform(Application::RuntimePlatform::Editor);
        // For Display the main menu must not have been requested yet. The first frame would
        // request it, which is also why this case skips the resting frames.
        load(from != From::Display);
        switch (from) {
        case From::Display:
        case From::MainMenu: break;
        case From::Game: play(); break;
        case From::Options: press(UIMainMenu::OptionsButton); break;
        case From::Credits: press(UIMainMenu::CreditsButton); break;
        case From::Pause:
            play();
            press(UIGame::PauseButton);
            break;
        case From::GameContinue:
        case From::GameOver:
            play();
            failRun();
            break;
        case From::Confirm: back(); break;
        case From::Info: ui().screen<UIInfo>()->SentFeedback(); break;
        }
        // The screens come to rest (the countdown of a continue offer runs on meanwhile).
        if (from != From::Display)
            frames(20);
        // A fatal assertion returns from this helper only, so the test has to ask HasFatalFailure
        // before it goes on.
        ASSERT_EQ(UIController::TypeName(ui().ActiveUI()), std::string(fromName(from)));
    }

    Look look()
    {
        Look l;
        std::vector<UIAnimator*> animators;
        engine.scene().findObjectsOfType(animators, true);
        for (UIAnimator* a : animators)
            l.contents.emplace_back(a->content()->anchoredPosition3D(), a->content()->localScale());
        const RectTransform& background = *ui().UIBackgroundRect();
        l.backgroundParent = background.transform().parent();
        l.backgroundPosition = background.anchoredPosition();
        l.backgroundLive = background.getComponent<Button>()->interactable();
        l.timeScale = Time::timeScale();
        return l;
    }
};

using S = std::vector<std::string>;
const S Menu{"Display", "MainMenu"};

// The controller is looked up when the cell runs, so the table can hold a bare member pointer long
// before there is a controller.
void request(RequestTableTest& t, void (UIController::*method)())
{
    (t.ui().*method)();
}

// Makes one cell for each starting screen, taking Logs as the rule and the two lists as
// exceptions. For DisplayUIMainMenu, four screens act and Info is silent, so the remaining five
// (Game, MainMenu, Credits, GameContinue, Confirm) must log.
std::vector<Cell> requestCells(const char* name, void (UIController::*method)(), std::vector<std::pair<From, S>> acts,
                               std::vector<From> silent = {})
{
    std::vector<Cell> cells;
    const Action act = [method](RequestTableTest& t) { request(t, method); };
    for (int i = 0; i <= static_cast<int>(From::Info); ++i) {
        const From from = static_cast<From>(i);
        Cell cell{name, act, from, Outcome::Logs, {}};
        for (const auto& [at, after] : acts)
            if (at == from) {
                cell.outcome = Outcome::Acts;
                cell.after = after;
            }
        // Checked after the acting screens, so a screen named in both lists ends up Silent.
        for (From at : silent)
            if (at == from)
                cell.outcome = Outcome::Silent;
        cells.push_back(cell);
    }
    return cells;
}

// Nine Display requests give 90 cells, UIHide adds 10, and the background and back key add 9 each,
// 118 in all.
std::vector<Cell> allCells()
{
    using F = From;
    using C = UIController;
    std::vector<Cell> cells;
    const auto add = [&cells](std::vector<Cell> more) { cells.insert(cells.end(), more.begin(), more.end()); };
    // Starting a game replaces the main menu's entry, but after a game over it pops only GameOver.
    // The finished run's Game entry stays and a second one goes on top.
    add(requestCells("DisplayUIGame", &C::DisplayUIGame,
                     {{F::MainMenu, {"Display", "Game"}},
                      {F::Display, {"Display", "Game"}},
                      // Hiding the offer without Yes asks for the game over first.
                      {F::GameContinue, {"Display", "Game", "GameOver", "Game"}},
                      {F::GameOver, {"Display", "Game", "Game"}}}));
    // Leaving for the menu from Pause or GameOver removes the Game entry beneath as well, so
    // Display, Game, GameOver becomes Display, MainMenu.
    add(requestCells("DisplayUIMainMenu", &C::DisplayUIMainMenu,
                     {{F::Options, Menu}, {F::Display, Menu}, {F::Pause, Menu}, {F::GameOver, Menu}}, {F::Info}));
    add(requestCells("DisplayUIOptions", &C::DisplayUIOptions, {{F::MainMenu, {"Display", "Options"}}}));
    add(requestCells("DisplayUICredits", &C::DisplayUICredits, {{F::MainMenu, {"Display", "Credits"}}}));
    add(requestCells("DisplayUIPause", &C::DisplayUIPause, {{F::Game, {"Display", "Game", "Pause"}}}));
    // No reward video can be loaded on a phone, so the offer gives way to the game over.
    add(requestCells("DisplayUIGameContinue", &C::DisplayUIGameContinue, {{F::Game, {"Display", "Game", "GameOver"}}}));
    add(requestCells("DisplayUIGameOver", &C::DisplayUIGameOver, {{F::Game, {"Display", "Game", "GameOver"}}}));
    add(requestCells("DisplayUIConfirm", &C::DisplayUIConfirm,
                     {{F::Game, {"Display", "Game", "Confirm"}},
                      {F::MainMenu, {"Display", "MainMenu", "Confirm"}},
                      {F::Options, {"Display", "Options", "Confirm"}},
                      {F::Credits, {"Display", "Credits", "Confirm"}},
                      {F::GameOver, {"Display", "Game", "GameOver", "Confirm"}}}));
    // An info may also open over the bare bottom entry, which a confirm may not. Over an open
    // confirm it is dropped without a log line.
    add(requestCells("DisplayUIInfo", &C::DisplayUIInfo,
                     {{F::Display, {"Display", "Info"}},
                      {F::Game, {"Display", "Game", "Info"}},
                      {F::MainMenu, {"Display", "MainMenu", "Info"}},
                      {F::Options, {"Display", "Options", "Info"}},
                      {F::Credits, {"Display", "Credits", "Info"}},
                      {F::GameOver, {"Display", "Game", "GameOver", "Info"}}},
                     {F::Confirm}));

    // Back, from code: every screen has its rule; only the bottom entry has none.
    const std::vector<std::pair<From, S>> backRules{
        {F::Game, {"Display", "Game", "Pause"}}, {F::MainMenu, {"Display", "MainMenu", "Confirm"}},
        {F::Options, Menu},                      {F::Credits, Menu},
        {F::Pause, {"Display", "Game"}},         {F::GameContinue, {"Display", "Game", "GameOver"}},
        {F::GameOver, {"Display", "Game", "Game"}}, {F::Confirm, Menu},
        {F::Info, Menu}};
    // Only Display has no back rule, so it is the one cell here that uses the replaced message.
    for (Cell cell : requestCells("UIHide", &C::UIHide, backRules)) {
        cell.message = UIController::HideNotImplemented;
        cells.push_back(cell);
    }
    // The background and the back key leave Pause, GameContinue and GameOver to their own buttons.
    for (const auto& [from, after] : backRules) {
        // These three have a UIHide rule that acts, yet the same step through the background or
        // the back key must do nothing.
        const bool own = from == F::Pause || from == F::GameContinue || from == F::GameOver;
        cells.push_back({"UIBackground", [](RequestTableTest& t) { t.ui().UIBackground(); }, from,
                         own ? Outcome::Silent : Outcome::Acts, after});
        cells.push_back(
            {"BackKey", [](RequestTableTest& t) { t.back(); }, from, own ? Outcome::Silent : Outcome::Acts, after});
    }
    return cells;
}

TEST_P(RequestTableTest, ActsOrLogsAndChangesNothing)
{
    const Cell& cell = GetParam();
    // Offline, the failed run would end on GameOver and reach would fail its assertion, so the
    // cell is skipped before anything loads.
    if (cell.from == From::GameContinue && Application::internetReachability() == Application::NetworkReachability::NotReachable)
        GTEST_SKIP() << "the continue offer needs a network, and this machine reports none";
    reach(cell.from);
    if (HasFatalFailure())
        return;
    const S before = stack();
    const Look looked = look();
    const std::string log = debugLog();

    cell.act(*this);

    if (cell.outcome == Outcome::Acts) {
        EXPECT_EQ(stack(), cell.after);
        return;
    }
    EXPECT_EQ(stack(), before);
    EXPECT_TRUE(look() == looked) << "the screens moved";
    const std::string logAfter = debugLog();
    if (cell.outcome == Outcome::Silent) {
        EXPECT_EQ(logAfter, log) << "nothing is logged";
    } else {
        EXPECT_NE(logAfter, log);
        // The message has to be the last line, so an earlier occurrence from reaching the screen
        // cannot satisfy the check.
        EXPECT_TRUE(logAfter.ends_with(std::string(cell.message) + "\n")) << logAfter;
    }
}

// Yields names such as DisplayUIGame_from_MainMenu. GoogleTest requires them to be unique, which
// holds while a request and starting screen are paired only once.
INSTANTIATE_TEST_SUITE_P(EveryScreen, RequestTableTest, ::testing::ValuesIn(allCells()),
                         [](const ::testing::TestParamInfo<Cell>& info) {
                             return std::string(info.param.request) + "_from_" + fromName(info.param.from);
                         });

}  // namespace
