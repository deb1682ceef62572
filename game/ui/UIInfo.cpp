#include "game/ui/UIInfo.h"

#include "engine/ui/Button.h"
#include "game/state/GameController.h"
#include "game/util/ColorExtension.h"
#include <cctype>

void UIInfo::Setup(InfoType info, std::string_view titleText, std::string_view contentText)
{
    _info = info;
    SetTexts(titleText, contentText);
}

void UIInfo::Display(bool displayUIBackground)
{
    UIDialog::Display(displayUIBackground);
    if (_info != InfoType::Hacked)
        return;
    _okButton->setInteractable(false);
    Controller().RemoveUIBackgroundButtonListeners();
}

void UIInfo::Show(InfoType info, std::string_view titleText, std::string_view contentText)
{
    Setup(info, titleText, contentText);
    Controller().DisplayUIInfo();
}

void UIInfo::Hacked()
{
    Show(InfoType::Hacked, "Hacked", "Hack detected! Change save file back to original data!");
}

void UIInfo::FailedInternetConnection()
{
    Show(InfoType::FailedInternetConnection, "Internet Failed", "Not connected to the internet!");
}

void UIInfo::SentFeedback()
{
    Show(InfoType::SentFeedback, "Feedback", "Successfully sent. Thank you for your feedback!");
}

void UIInfo::FailedShopItemPurchase()
{
    const GameController& game = *GameController::Instance;
    std::string message = "Purchase failed, not enough <#";
    message += ColorExtension::ColorToHex(game.CurrencyColor());
    message += ">";
    for (const char c : game.CurrencyName())
        message += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    message += "s</color>.";
    Show(InfoType::FailedShopItemPurchase, "Purchase", message);
}

void UIInfo::FailedToLoadRewardBasedVideoAd()
{
    Show(InfoType::FailedToLoadRewardBasedVideoAd, "Reward Video Ad",
         "Sorry, no reward ads available. Please try again later!");
}
