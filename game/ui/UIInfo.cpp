/*
 * Fills one shared dialog with a title and a message and has the UI controller show it. Every
 * ready-made message goes through Show, which stores the kind and the texts first; Display then
 * reads the stored kind to decide whether the dialog may be closed.
 */
#include "game/ui/UIInfo.h"

#include "engine/ui/Button.h"
#include "engine/ui/UIBuilder.h"
#include "game/ui/UIScreenBuilder.h"

UIScreen& UIInfo::Build(UIScreenBuilder& builder)
{
    const UIScreenBuilder::Screen s = builder.screen("UIInfo");
    RectTransform& card = builder.card(*s.content, 720.0f);
    Text& title = builder.cardTitle(card, "");
    Text& content = builder.message(card, 190.0f, 260.0f);
    Button& ok = builder.primary(OkButton, card, "OK", 0.0f, 400.0f);
    UIBuilder::place(ok.rectTransform(), {0.5f, 0.0f}, {400.0f, UIStyle::ButtonHeight},
                     {0.0f, UIStyle::Padding + 10.0f});

    UIInfo& info = builder.finish<UIInfo>(s, UIScreenBuilder::PopUp, &title, &content, &ok);
    builder.request(ok, &UIController::UIHide);
    return info;
}

void UIInfo::Setup(InfoType info, std::string_view titleText, std::string_view contentText)
{
    // The kind starts out as Hacked in the header, so a display before any Setup would come up
    // locked.
    _info = info;
    SetTexts(titleText, contentText);
}

void UIInfo::Display(bool displayUIBackground)
{
    DisplayScreen(displayUIBackground);
    if (_info != InfoType::Hacked)
        return;
    // Done after DisplayScreen, and for this kind alone; the others return above with OK still
    // working.
    _okButton->setInteractable(false);
    Controller().RemoveUIBackgroundButtonListeners();
}

void UIInfo::Show(InfoType info, std::string_view titleText, std::string_view contentText)
{
    // Must come before the request to display, because Display acts on the kind stored here.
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
    Show(InfoType::FailedShopItemPurchase, "Purchase", "Purchase failed, not enough " + CurrencyText("") + ".");
}

void UIInfo::FailedToLoadRewardBasedVideoAd()
{
    Show(InfoType::FailedToLoadRewardBasedVideoAd, "Reward Video Ad",
         "Sorry, no reward ads available. Please try again later!");
}
