/*
 * Follows the controller's screen stack through whole sessions: launch, repeated runs, dialogs, a
 * locked save, a second scene and an orientation change. Most tests press buttons or the back key
 * and then compare the full stack, bottom entry first. The background is one shared object that
 * moves between pop-ups, so its parent, height and clickability are checked along with the stack.
 * Tests that load several times destroy the scene and restore the time scale between rounds.
 */
#include "tests/game/ui/ScreenFixture.h"

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/state/SaveGameController.h"
#include "game/ui/UIConfirm.h"
#include "game/ui/UIGameOver.h"
#include "game/ui/UIInfo.h"

#include <algorithm>

namespace {

// Screens out of use are parked this far below their place instead of being deactivated, so a test
// tells hidden from shown by the content's y.
constexpr float Hidden = -UIAnimator::OffScreenDistance;

// The background counts as showing only when its y is exactly 0, so it must have arrived, not
// merely be on its way. Its parent's name tells which pop-up it currently serves.
class UIControllerTest : public ScreenTest {
protected:
    RectTransform& background() { return *ui().UIBackgroundRect(); }
    bool backgroundShows() { return background().anchoredPosition().y == 0.0f; }
    const std::string& backgroundParent() { return background().transform().parent()->sceneObject().name(); }
};

TEST_F(UIControllerTest, LaunchPushesTheBottomEntryAndPutsOnlyTheMainMenuInPlace)
{
    // Stops before the first frame, the only moment when Display is alone on the stack although
    // the main menu's content is already in place.
    load(false);
    EXPECT_EQ(stack(), Stack{"Display"});
    EXPECT_EQ(ui().ActiveUI(), UIType::Display);
    std::vector<UIAnimator*> animators;
    engine.scene().findObjectsOfType(animators, true);
    // Fatal, because with an empty list the loop below would pass without checking a single
    // screen. One of the 14 stands at 0 and the other 13 are parked.
    ASSERT_EQ(animators.size(), 14u);
    for (UIAnimator* animator : animators) {
        const bool menu = animator->sceneObject().name() == "UIMainMenu";
        EXPECT_EQ(animator->content()->anchoredPosition().y, menu ? 0.0f : Hidden) << animator->sceneObject().name();
    }
    EXPECT_FALSE(backgroundShows());
    ui().PopUI();
    EXPECT_EQ(stack(), Stack{"Display"}) << "the bottom entry is never popped";
    EXPECT_EQ(ui().ActiveUI(), UIType::Display);
    frames(1);
    EXPECT_EQ(stack(), (Stack{"Display", "MainMenu"})) << "the first screen is requested when the scene begins";
}

// The road of runs: n plays again leave n + 1 Game entries, and the main menu from the game over
// keeps all but one of them beneath it.
TEST_F(UIControllerTest, ReplaysStackGameEntriesThatTheMainMenuKeeps)
{
    load();
    press(UIMainMenu::OptionsButton);
    EXPECT_EQ(stack(), (Stack{"Display", "Options"}));
    back();
    EXPECT_EQ(stack(), (Stack{"Display", "MainMenu"}));
    press(UIMainMenu::CreditsButton);
    press(UICredits::BackButton);
    EXPECT_EQ(stack(), (Stack{"Display", "MainMenu"}));
    play();
    EXPECT_EQ(stack(), (Stack{"Display", "Game"}));
    press(UIGame::PauseButton);
    EXPECT_EQ(stack(), (Stack{"Display", "Game", "Pause"}));
    press(UIPause::ResumeButton);
    EXPECT_EQ(stack(), (Stack{"Display", "Game"}));

    constexpr int Replays = 3;
    // At the start of round n the stack holds n Game entries. Failing puts GameOver on top, and
    // playing again swaps it for one more Game, so round 1 turns Display, Game into Display, Game,
    // Game.
    for (int n = 1; n <= Replays; ++n) {
        failRun();
        ASSERT_EQ(ui().ActiveUI(), UIType::GameOver);
        press(UIGameOver::PlayAgainButton);
        frames(62);
        EXPECT_EQ(std::count(ui().UIStack().begin(), ui().UIStack().end(), UIType::Game), n + 1);
        EXPECT_EQ(ui().ActiveUI(), UIType::Game);
    }
    // Four Game entries exist at this point. Going to the menu takes away GameOver and the topmost
    // Game, leaving three beneath MainMenu, which equals Replays.
    failRun();
    press(UIGameOver::MainMenuButton);
    Stack expected{"Display"};
    expected.insert(expected.end(), Replays, "Game");
    expected.push_back("MainMenu");
    EXPECT_EQ(stack(), expected);
    // Options takes the menu's place on the stack, so the entry below it is the last of the kept
    // Game entries.
    press(UIMainMenu::OptionsButton);
    EXPECT_EQ(ui().PreviousUI(), UIType::Game) << "popping the menu exposes a Game entry, not the bottom";
}

TEST_F(UIControllerTest, TheExitConfirmTakesTheBackgroundAwayWhenClosed)
{
    // On the main menu the back key opens the exit question, and a second press closes it again.
    // Both halves of the test rely on that.
    load();
    back();
    EXPECT_EQ(stack(), (Stack{"Display", "MainMenu", "Confirm"}));
    EXPECT_EQ(ui().screen<UIConfirm>()->Title(), "Exit Game");
    EXPECT_TRUE(backgroundShows());
    EXPECT_EQ(backgroundParent(), "UIConfirm");
    EXPECT_EQ(background().siblingIndex(), 0) << "drawn beneath the dialog";
    EXPECT_TRUE(background().getComponent<Button>()->interactable());
    back();
    EXPECT_EQ(stack(), (Stack{"Display", "MainMenu"}));
    EXPECT_FALSE(backgroundShows());
    // The background has to lose its clicks as well as its place, and it gets them back the next
    // time a pop-up takes it.
    EXPECT_FALSE(background().getComponent<Button>()->interactable());
    EXPECT_EQ(backgroundParent(), "UIConfirm") << "hiding does not move it elsewhere";
}

// A dialog opened over a pop-up hands the background back to it; one opened over a full screen
// takes it away.
TEST_F(UIControllerTest, DialogsHandTheBackgroundBackToThePopUpBeneath)
{
    // The last two fields describe the background once the dialog is closed: who owns it, and
    // whether it is still in view.
    struct Case {
        const char* what;
        bool overGameOver;
        bool info;
        const char* parentAfter;
        bool showsAfter;
    };
    const Case cases[] = {
        {"confirm over the game over", true, false, "UIGameOver", true},
        {"info over the game over", true, true, "UIGameOver", true},
        {"confirm over the main menu", false, false, "UIConfirm", false},
        {"info over the main menu", false, true, "UIInfo", false},
    };
    for (const Case& c : cases) {
        load();
        if (c.overGameOver) {
            play();
            failRun();
        }
        if (c.info)
            ui().screen<UIInfo>()->FailedInternetConnection();
        else
            ui().screen<UIConfirm>()->ResetGame();
        // Taken in world space while the dialog still owns the background. Handing it back changes
        // the parent, so a local position could differ even when nothing moves on the screen.
        const Vector3 placed = background().transform().position();
        back();
        EXPECT_EQ(backgroundParent(), c.parentAfter) << c.what;
        EXPECT_EQ(backgroundShows(), c.showsAfter) << c.what;
        if (c.showsAfter) {
            EXPECT_EQ(background().siblingIndex(), 0) << c.what;
            EXPECT_EQ(background().transform().position(), placed) << c.what << ": it keeps its place on the screen";
            // Still the game over's: a tap on it does nothing there.
            background().getComponent<Button>()->click();
            EXPECT_EQ(ui().ActiveUI(), UIType::GameOver) << c.what;
        }
        // The next round loads a fresh scene, so the old one goes first. The game over has stopped
        // the clock, and the time scale is global and outlives the scene, hence the reset.
        engine.scene().destroyAll();
        Time::setTimeScale(1.0f);
    }
}

TEST_F(UIControllerTest, ATamperedSaveLocksTheGameOnTheHackedInfo)
{
    // The file has to be on disk before load, since that is when the save is read and judged.
    SaveGameData tampered;
    tampered.Version = Application::version();
    tampered.Coin = 99999;
    tampered.HashOfContents = "0000";
    std::ofstream(data.file("GameData.dat")) << tampered.ToJsonText();
    load();
    ASSERT_TRUE(SaveGameController::Instance->Hacked());
    const Stack locked{"Display", "Info"};
    EXPECT_EQ(stack(), locked);
    EXPECT_EQ(ui().screen<UIInfo>()->Title(), "Hacked");
    EXPECT_FALSE(button(UIInfo::OkButton).interactable());
    EXPECT_FALSE(background().getComponent<Button>()->enabled());

    // Counted before the attempts, so that only lines they add would show. Back key, button,
    // background and a direct request are each tried, then 120 frames pass to catch a delayed way
    // out.
    const int logged = count(debugLog(), UIController::DisplayNotImplemented);
    back();
    press(UIInfo::OkButton);
    background().getComponent<Button>()->click();
    ui().DisplayUIMainMenu();
    frames(120);
    EXPECT_EQ(stack(), locked);
    EXPECT_EQ(count(debugLog(), UIController::DisplayNotImplemented), logged) << "the main menu is refused silently";
}

TEST_F(UIControllerTest, TheBackKeyIsNotReadOnIOSNorWhileBackIsSwitchedOff)
{
    load();
    // Switched after loading, so the platform must be consulted when the key is read and not just
    // once at launch. Otherwise this press would open the exit question.
    Application::setPlatform(Application::RuntimePlatform::IPhonePlayer);
    back();
    EXPECT_EQ(stack(), (Stack{"Display", "MainMenu"}));
    Application::setPlatform(Application::RuntimePlatform::Android);
    // One switch covers all three ways back: the key, the direct call and the background. The
    // stack is compared after the last of them, so any one acting would be caught.
    ui().DisableUIHide();
    back();
    ui().UIHide();
    ui().UIBackground();
    EXPECT_EQ(stack(), (Stack{"Display", "MainMenu"}));
    ui().EnableUIHide();
    back();
    EXPECT_EQ(stack(), (Stack{"Display", "MainMenu", "Confirm"}));
}

TEST_F(UIControllerTest, ASecondControllerInALaterSceneGivesWayToTheFirst)
{
    load();
    play();
    // Kept to compare by address: the controller must survive the scene change as the same object,
    // with its stack intact, while the one in the new scene disappears.
    UIController* first = &ui();
    engine.loadScene(GameScene::Name);
    frames(1);
    EXPECT_EQ(&ui(), first);
    std::vector<UIController*> controllers;
    engine.scene().findObjectsOfType(controllers, true);
    EXPECT_EQ(controllers.size(), 1u);
    EXPECT_EQ(stack(), (Stack{"Display", "Game"}));
}

TEST_F(UIControllerTest, BothOrientationsScaleTheCanvasAlike)
{
    load();
    CanvasScaler& scaler = *ui().UICanvas()->getComponent<CanvasScaler>();
    // Two tall screens and one wider than tall, each measured under both orientations, so the
    // result cannot hinge on the screen's own shape agreeing with the setting.
    for (const Vector2 screen : {Vector2{450.0f, 800.0f}, Vector2{1080.0f, 2400.0f}, Vector2{2048.0f, 1536.0f}}) {
        ui().SetDeviceOrientation(UIController::DeviceOrientationType::Portrait);
        const float portrait = scaler.scaleFactorFor(screen);
        ui().SetDeviceOrientation(UIController::DeviceOrientationType::Landscape);
        EXPECT_FLOAT_EQ(scaler.scaleFactorFor(screen), portrait);
        EXPECT_EQ(ui().DeviceOrientation(), UIController::DeviceOrientationType::Landscape);
    }
}

TEST_F(UIControllerTest, TheStateDumpShowsTheStackAndTheDialogOnScreen)
{
    load();
    back();
    const nlohmann::ordered_json state = engine.state().snapshot().at("ui");
    EXPECT_EQ(state.at("activeUI"), "Confirm");
    EXPECT_EQ(state.at("stack"), nlohmann::ordered_json::array({"Display", "MainMenu", "Confirm"}));
    EXPECT_EQ(state.at("previousUI"), "MainMenu");
    EXPECT_EQ(state.at("dialog").at("title"), "Exit Game");
    // The dump carries the message with its colour markup, not the plain words a player reads.
    EXPECT_EQ(state.at("dialog").at("content"), "Would you like to <#FF5765FF>exit the game</color>?");
    back();
    EXPECT_TRUE(engine.state().snapshot().at("ui").at("dialog").at("title").is_null());
}

}  // namespace
