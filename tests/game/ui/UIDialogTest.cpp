/*
 * Checks the confirm and info dialogs from set-up to answer. A set-up method on the dialog's
 * screen both fills in the texts and asks the controller to display it, and the tests read the
 * result from the labels in the scene as well as from the screen object. The later tests answer
 * Yes to the exit and reset questions and follow the effects into the application, the record, the
 * save file and the visible widgets.
 */
#include "tests/game/ui/ScreenFixture.h"

#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ui/UIConfirm.h"
#include "game/ui/UIInfo.h"
#include "game/ui/UIViewCoin.h"

#include <functional>

namespace {

class UIDialogTest : public ScreenTest {
protected:
    // The label on screen of a dialog, and its coloured runs.
    const Text& shown(const char* dialog, const char* label)
    {
        // Two objects named Content lie on this route: the animated holder under the dialog, and
        // the message label under Card. Asking for the label "Content" gives the second.
        return *object(dialog)
                    .transform()
                    .find("Content")
                    ->find("Card")
                    ->find(label)
                    ->sceneObject()
                    .getComponent<Text>();
    }
    // The back key on the main menu asks; Yes answers.
    void answerExitGame(Application::RuntimePlatform platform)
    {
        // The platform decides what Yes does, so it is in place before the scene loads and the
        // question is asked.
        Application::setPlatform(platform);
        load();
        back();
        ASSERT_EQ(ui().screen<UIConfirm>()->Title(), "Exit Game");
        press(UIConfirm::YesButton);
    }
};

TEST_F(UIDialogTest, EveryKindShowsItsTitleAndItsColouredMessage)
{
    // The set-up is a callable because every kind has its own method, on one of two screens. The
    // expected content is the raw text including its markup.
    struct Case {
        const char* dialog;
        std::function<void(UIController&)> setUp;
        const char* title;
        const char* content;
        const char* coloured;  // the words in colour, or empty
        Color colour;
    };
    // The same bytes appear in the markup as red, green, blue and alpha: <#FF5765FF> is this red
    // at full alpha.
    const Color red = Color::fromBytes(0xFF, 0x57, 0x65);
    const Color green = Color::fromBytes(0x57, 0xFF, 0x6D);
    const Color gold = Color::fromBytes(0xFF, 0xD7, 0x00);
    const Case cases[] = {
        {"UIConfirm", [](UIController& c) { c.screen<UIConfirm>()->QuitApplication(); }, "Exit Game",
         "Would you like to <#FF5765FF>exit the game</color>?", "exit the game", red},
        {"UIConfirm", [](UIController& c) { c.screen<UIConfirm>()->ResetGame(); }, "Reset Game",
         "Are you sure you want to <#FF5765FF>reset the game</color>?", "reset the game", red},
        {"UIConfirm", [](UIController& c) { c.screen<UIConfirm>()->RewardBasedVideoAdsTemporarilyDisabled(); }, "Reward Video Ad",
         "Watch whole video to <#57FF6DFF>remove ads for 1 hour</color>?", "remove ads for 1 hour", green},
        {"UIInfo", [](UIController& c) { c.screen<UIInfo>()->Hacked(); }, "Hacked",
         "Hack detected! Change save file back to original data!", "", {}},
        {"UIInfo", [](UIController& c) { c.screen<UIInfo>()->FailedInternetConnection(); }, "Internet Failed",
         "Not connected to the internet!", "", {}},
        {"UIInfo", [](UIController& c) { c.screen<UIInfo>()->SentFeedback(); }, "Feedback",
         "Successfully sent. Thank you for your feedback!", "", {}},
        {"UIInfo", [](UIController& c) { c.screen<UIInfo>()->FailedShopItemPurchase(); }, "Purchase",
         "Purchase failed, not enough <#FFD700FF>coins</color>.", "coins", gold},
        {"UIInfo", [](UIController& c) { c.screen<UIInfo>()->FailedToLoadRewardBasedVideoAd(); }, "Reward Video Ad",
         "Sorry, no reward ads available. Please try again later!", "", {}},
    };
    for (const Case& c : cases) {
        load();
        // Calling the set-up is enough to open the dialog, which is why the stack can be checked
        // without a separate display request.
        c.setUp(ui());
        const bool confirm = std::string(c.dialog) == "UIConfirm";
        EXPECT_EQ(stack(), (Stack{"Display", "MainMenu", confirm ? "Confirm" : "Info"})) << c.title;
        EXPECT_EQ(shown(c.dialog, "Title").text(), c.title);
        Text& content = const_cast<Text&>(shown(c.dialog, "Content"));
        EXPECT_EQ(content.text(), c.content);
        // The coloured runs are joined in order, so a phrase split over several runs still
        // compares equal, while a stray coloured word before or after it would fail.
        std::string coloured;
        for (const RichText::Run& run : content.runs()) {
            if (!run.hasColor)
                continue;
            coloured += run.text;
            EXPECT_EQ(run.color, c.colour) << c.title;
        }
        EXPECT_EQ(coloured, c.coloured) << c.title;
        // Every kind starts from a fresh main menu, because a second dialog over an open one would
        // be refused or dropped.
        engine.scene().destroyAll();
    }
}

TEST_F(UIDialogTest, ANewSetUpOverwritesTheDialogEvenWhenTheSecondDisplayIsRefused)
{
    load();
    ui().screen<UIConfirm>()->QuitApplication();
    // The controller refuses a confirm over a confirm, so the stack gains nothing, yet type and
    // title do change. The texts are therefore written whether or not the display succeeds, and
    // Yes now answers the newer question.
    ui().screen<UIConfirm>()->ResetGame();
    EXPECT_EQ(stack(), (Stack{"Display", "MainMenu", "Confirm"}));
    EXPECT_EQ(ui().screen<UIConfirm>()->Confirm(), UIConfirm::ConfirmType::ResetGame);
    EXPECT_EQ(ui().screen<UIConfirm>()->Title(), "Reset Game");
    ui().screen<UIInfo>()->SentFeedback();
    EXPECT_EQ(stack(), (Stack{"Display", "MainMenu", "Confirm"})) << "an info over a question is dropped";
}

TEST_F(UIDialogTest, ExitGameInTheEditorLeavesTheQuestionOpen)
{
    answerExitGame(Application::RuntimePlatform::Editor);
    // Yes has no quit to perform in the editor, and the dialog does not close itself, so both the
    // flag and the stack stay as they were.
    EXPECT_FALSE(engine.quitRequested());
    EXPECT_EQ(stack(), (Stack{"Display", "MainMenu", "Confirm"}));
}

TEST_F(UIDialogTest, ExitGameQuitsOnAPhone)
{
    answerExitGame(Application::RuntimePlatform::Android);
    EXPECT_TRUE(engine.quitRequested());
}

// Score and coins run down to 0, the level is 1 again, the counters of this launch start over and
// the options show the reset record's settings; the player lands on the main menu.
TEST_F(UIDialogTest, TheResetConfirmStartsTheGameOver)
{
    load();
    press(UIMainMenu::PlayButton);
    // Coins, level and score are moved off their starting values first, or the checks after the
    // reset would hold even if nothing was reset.
    GameController::Instance->SetCoin(500, 0.0f);
    GameController::Instance->SetLevel(7);
    record().Score = 3;
    ui().DisplayUIGameOver();
    press(UIGameOver::MainMenuButton);
    press(UIMainMenu::OptionsButton);
    // These references are used again after the reset, which works because the reset keeps the
    // scene and its widgets instead of loading new ones.
    Slider& music = *object(UIOptions::MusicSlider).getComponent<Slider>();
    Toggle& vibrate = *object(UIOptions::VibrateToggle).getComponent<Toggle>();
    // Moving the widgets must write through to the record. The two assertions below confirm it, so
    // the later comparison really starts from changed settings.
    music.setValue(0.2f);
    vibrate.setIsOn(false);
    ASSERT_FLOAT_EQ(record().BackgroundMusicVolume, 0.2f);
    ASSERT_FALSE(record().VibrateEnabled);
    frames(30);

    press(UIOptions::ResetGameButton);
    EXPECT_EQ(stack(), (Stack{"Display", "Options", "Confirm"}));
    EXPECT_EQ(ui().screen<UIConfirm>()->Title(), "Reset Game");
    press(UIConfirm::YesButton);
    EXPECT_EQ(stack(), (Stack{"Display", "MainMenu"}));
    EXPECT_FLOAT_EQ(ui().UIBackgroundRect()->anchoredPosition().y, -UIAnimator::OffScreenDistance);
    EXPECT_EQ(record().Coin, 0);
    EXPECT_EQ(record().Score, 0);
    EXPECT_EQ(record().Level, 1);
    EXPECT_EQ(record().GamePlayCounter, 1) << "the main menu counted its visit in the reset record";
    EXPECT_EQ(world().level(), 1);
    // The launch's own counters live in GameController, apart from the one in the record, and no
    // run has been started since the reset.
    EXPECT_EQ(GameController::Instance->GamePlayCounter(), 0);
    EXPECT_EQ(GameController::Instance->GameOverCounter(), 0);
    // Expected settings come from a default-constructed record, so the test follows along if the
    // defaults change.
    EXPECT_FLOAT_EQ(music.value(), SaveGameData{}.BackgroundMusicVolume);
    EXPECT_TRUE(vibrate.isOn());
    // Reads back what was written to disk, showing that the reset was saved and not only applied
    // in memory.
    const auto saved = SaveGameData::FromJsonText(readWrittenFile(data.file("GameData.dat")).value_or(""));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->Coin, 0);
    EXPECT_EQ(saved->Level, 1);

    const UIViewCoin& coins = *object("Coin Count").getComponent<UIViewCoin>();
    // At 60 frames a second, 6 frames are 0.1 s, halfway through the 0.2 s run. Ten more make
    // about 0.27 s, past its end. The record was already 0 above, so only the display lags.
    frames(6);
    EXPECT_GT(coins.shownAmount(), 0) << "the coins run down over 0.2 s";
    EXPECT_LT(coins.shownAmount(), 500);
    frames(10);
    EXPECT_EQ(coins.shownAmount(), 0);
}

}  // namespace
