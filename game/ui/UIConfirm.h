#pragma once

#include "game/ui/UIDialog.h"

class UIScreenBuilder;

// The reusable yes/no question. Each kind's set-up fills in the title and the message and asks the
// UI controller for the dialog; Yes acts by the kind on screen. No, the back key and a tap on the
// background all close it through UIController::UIHide.
class UIConfirm : public UIDialog {
public:
    enum class ConfirmType {
        QuitApplication = 0,
        ResetGame = 1,
        RewardBasedVideoAdCurrency = 2,
        RewardBasedVideoAdsTemporarilyDisabled = 3,
        MissionComplete = 4,
    };

    static constexpr UIController::UIType ScreenType = UIController::UIType::Confirm;
    static constexpr const char* YesButton = "ConfirmYes";
    static constexpr const char* NoButton = "ConfirmNo";

    UIConfirm(Text* titleText, Text* contentText) : UIDialog(ScreenType, titleText, contentText) {}
    static UIScreen& Build(UIScreenBuilder& builder);

    ConfirmType Confirm() const { return _confirm; }

    void Setup(ConfirmType confirm, std::string_view titleText, std::string_view contentText);

    // "Exit Game": the back key on the main menu.
    void QuitApplication();
    // "Reset Game": the options screen's reset button.
    void ResetGame();
    // The offers of coins and of an ad-free hour, from the buttons shown between runs.
    void RewardBasedVideoAdCurrency();
    void RewardBasedVideoAdsTemporarilyDisabled();
    // "Mission Complete": the game over of a run in which a mission was completed.
    void MissionComplete();

    // The Yes button.
    void Yes();

private:
    void ResetGameYes();
    void MissionCompleteYes();
    // Yes to a reward video: the dialog closes and the video plays.
    void RewardBasedVideoYes();

    ConfirmType _confirm = ConfirmType::QuitApplication;
};
