/*
 * Serves several yes/no questions with one dialog whose meaning is held in a single stored kind. A
 * question method stores the kind and texts through Setup and then asks the controller to show the
 * dialog; a later click on Yes switches on that kind and runs the matching handler. The handlers
 * differ in how they leave: the video one goes through the controller's back request, while the
 * reset and mission ones hide and display the screens themselves. Quitting hides nothing.
 */
#include "game/ui/UIConfirm.h"

#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIBuilder.h"
#include "game/audio/AudioController.h"
#include "game/progress/MissionController.h"
#include "game/services/AdController.h"
#include "game/services/AnalyticsController.h"
#include "game/state/GameController.h"
#include "game/ui/UIOptions.h"
#include "game/ui/UIScreenBuilder.h"
#include "game/ui/UIShop.h"
#include "game/world/SavedRecord.h"
#include "game/world/WorldController.h"

UIScreen& UIConfirm::Build(UIScreenBuilder& builder)
{
    const UIScreenBuilder::Screen s = builder.screen("UIConfirm");
    RectTransform& card = builder.card(*s.content, 720.0f);
    // Title and message start empty because Setup writes them anew for each question.
    Text& title = builder.cardTitle(card, "");
    Text& content = builder.message(card, 190.0f, 260.0f);
    Button& yes = UIBuilder::createButton(YesButton, card, "YES", UIStyle::Primary, UIStyle::TextDark);
    Button& no = UIBuilder::createButton(NoButton, card, "NO", UIStyle::SurfaceRaised, UIStyle::TextLight);
    UIScreenBuilder::pair(yes, no);

    UIConfirm& confirm = builder.finish<UIConfirm>(s, UIScreenBuilder::PopUp, &title, &content);
    // The listener is bound once for every kind, as Yes looks the kind up at the time of the
    // click.
    yes.onClick().addListener([&confirm] { confirm.Yes(); });
    builder.request(no, &UIController::UIHide);
    return confirm;
}

void UIConfirm::Setup(ConfirmType confirm, std::string_view titleText, std::string_view contentText)
{
    _confirm = confirm;
    SetTexts(titleText, contentText);
}

void UIConfirm::QuitApplication()
{
    AudioController::Play(AudioController::SoundEffectType::ButtonClick);
    Setup(ConfirmType::QuitApplication, "Exit Game", "Would you like to <#FF5765FF>exit the game</color>?");
    Controller().DisplayUIConfirm();
}

void UIConfirm::ResetGame()
{
    // The controller's table marks the request for this dialog as silent, so the click is sounded
    // here.
    AudioController::Play(AudioController::SoundEffectType::ButtonClick);
    Setup(ConfirmType::ResetGame, "Reset Game", "Are you sure you want to <#FF5765FF>reset the game</color>?");
    Controller().DisplayUIConfirm();
}

void UIConfirm::RewardBasedVideoAdCurrency()
{
    AudioController::Play(AudioController::SoundEffectType::ButtonClick);
    const AdController* ads = AdController::Instance;
    // Without an ad controller the offer is still shown, with an amount of 0.
    const int amount = ads ? ads->RewardBasedVideoRewardAmount() : 0;
    Setup(ConfirmType::RewardBasedVideoAdCurrency, "Reward Video Ad",
          "View this ad to receive " + CurrencyText(std::to_string(amount) + " ") + "?");
    Controller().DisplayUIConfirm();
    AnalyticsController::Send("UIConfirmRewardAd");
}

void UIConfirm::RewardBasedVideoAdsTemporarilyDisabled()
{
    AudioController::Play(AudioController::SoundEffectType::ButtonClick);
    Setup(ConfirmType::RewardBasedVideoAdsTemporarilyDisabled, "Reward Video Ad",
          "Watch whole video to <#57FF6DFF>remove ads for 1 hour</color>?");
    Controller().DisplayUIConfirm();
}

// Plays no click, unlike the other questions: it follows from the end of a run and not from a
// button.
void UIConfirm::MissionComplete()
{
    Setup(ConfirmType::MissionComplete, "Mission Complete",
          "Would you like to claim your <#57FF6DFF>mission reward</color> now?");
    Controller().DisplayUIConfirm();
    AnalyticsController::Send("UIConfirmMission");
}

// Nothing clears the kind when the dialog closes, so a handler may hide the dialog first and still
// read which question was answered.
void UIConfirm::Yes()
{
    switch (_confirm) {
    case ConfirmType::QuitApplication:
        // The desktop editor keeps running and leaves the question open.
        if (Application::platform() != Application::RuntimePlatform::Editor)
            Application::quit();
        break;
    case ConfirmType::ResetGame: ResetGameYes(); break;
    case ConfirmType::RewardBasedVideoAdCurrency:
    // Both video offers share one handler, which reads the kind again to pick the reward.
    case ConfirmType::RewardBasedVideoAdsTemporarilyDisabled: RewardBasedVideoYes(); break;
    case ConfirmType::MissionComplete: MissionCompleteYes(); break;
    }
}

void UIConfirm::MissionCompleteYes()
{
    AudioController::Play(AudioController::SoundEffectType::ButtonClick);
    UIController& controller = Controller();
    UIScreen* gameOver = controller.screen(UIController::UIType::GameOver);
    UIScreen* game = controller.screen(UIController::UIType::Game);
    UIScreen* mainMenu = controller.screen(UIController::UIType::MainMenu);
    UIScreen* mission = controller.screen(UIController::UIType::Mission);
    // All four screens are looked up before the first one is hidden, so a missing one leaves the
    // question open and the stack as it was.
    if (!gameOver || !game || !mainMenu || !mission)
        return;
    // The controller's stack gives up only its last entry, so the screens leave from the top down:
    // the question, the game over, then the game. The first two are pop-ups and take the
    // background along; the game is a full screen and hands it on.
    Hide(true);
    gameOver->Hide(true);
    game->Hide(false);
    // Through the main menu's display, which clears the run, on to the missions.
    mainMenu->Display(false);
    mainMenu->Hide(false);
    mission->Display(false);
    AnalyticsController::Send("UIConfirmMissionYes");
}

void UIConfirm::RewardBasedVideoYes()
{
    // The dialog closes before the ad controller is looked up, so Yes closes it even when there is
    // none. UIHide also sounds the click, which is why none is played here.
    Controller().UIHide();
    AdController* ads = AdController::Instance;
    if (!ads)
        return;
    const bool coins = _confirm == ConfirmType::RewardBasedVideoAdCurrency;
    // The desktop editor pays at once, without a video.
    if (Application::platform() == Application::RuntimePlatform::Editor) {
        if (coins)
            GameController::Instance->AddCoin(ads->RewardBasedVideoRewardAmount(), 0.25f);
        else
            ads->AdsTemporarilyDisabled();
    } else {
        // No reward is given on this path; the type passed on tells the ad controller what the
        // video is for.
        ads->DisplayRewardBasedVideo(coins ? AdController::RewardBasedVideoAdType::Currency
                                           : AdController::RewardBasedVideoAdType::AdsTemporarilyDisabled);
    }
    // The ad-free hour is not counted.
    if (coins)
        AnalyticsController::Send("UIConfirmRewardAdYes");
}

// Needs the game and world controllers and the options and main menu screens to exist, since they
// are used without a check; missions and shop are optional.
void UIConfirm::ResetGameYes()
{
    GameController& game = *GameController::Instance;
    game.ResetGameCounters();
    game.SetScore(0, 0.2f);
    game.SetCoin(0, 0.2f);
    game.SetLevel(1);
    WorldController::Instance->ResetPlatforms();
    SavedRecord::data().ResetGame();
    if (MissionController::Instance)
        MissionController::Instance->ResetAllMissionsAndStartAtFirstMission();
    UIController& controller = Controller();
    // Equipping comes after the saved record has been reset, and the save after both, so whatever
    // this changes in the record is written along with the reset.
    if (UIShop* shop = controller.screen<UIShop>())
        shop->EquipShopItem();
    SavedRecord::save();
    UIOptions* options = controller.screen<UIOptions>();
    // The question lies over the options screen, so it goes first with the background; options
    // then hands over to the main menu, both being full screens.
    Hide(true);
    options->Hide(false);
    controller.screen(UIController::UIType::MainMenu)->Display(false);
    options->UpdateGameUI();
    AudioController::Play(AudioController::SoundEffectType::ButtonClick);
}
