#pragma once

#include "game/ui/UIDialog.h"

class Button;
class UIScreenBuilder;

// The reusable message with an OK button. Each kind's set-up fills in the title and the message and
// asks the UI controller for the dialog; OK, the back key and a tap on the background close it
// through UIController::UIHide. The Hacked kind locks the game on it: its OK button and the
// background are disabled when it shows.
class UIInfo : public UIDialog {
public:
    enum class InfoType {
        Hacked = 0,
        FailedInternetConnection = 1,
        SentFeedback = 2,
        FailedShopItemPurchase = 3,
        FailedToLoadRewardBasedVideoAd = 4,
    };

    static constexpr UIController::UIType ScreenType = UIController::UIType::Info;
    static constexpr const char* OkButton = "InfoOk";

    UIInfo(Text* titleText, Text* contentText, Button* okButton)
        : UIDialog(ScreenType, titleText, contentText), _okButton(okButton)
    {
    }
    static UIScreen& Build(UIScreenBuilder& builder);

    InfoType Info() const { return _info; }

    void Setup(InfoType info, std::string_view titleText, std::string_view contentText);
    void Display(bool displayUIBackground) override;

    void Hacked();
    void FailedInternetConnection();
    void SentFeedback();
    void FailedShopItemPurchase();
    void FailedToLoadRewardBasedVideoAd();

private:
    void Show(InfoType info, std::string_view titleText, std::string_view contentText);

    Button* _okButton;
    InfoType _info = InfoType::Hacked;
};
