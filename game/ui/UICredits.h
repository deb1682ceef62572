#pragma once

#include "game/ui/UIScreen.h"

#include <string>

class UIScreenBuilder;

// The credits: the maker's store pages and social page, whose addresses are deployment settings.
class UICredits : public UIScreen {
public:
    static constexpr UIController::UIType ScreenType = UIController::UIType::Credits;
    static constexpr const char* MoreGamesButton = "MoreGames";
    static constexpr const char* SocialPageButton = "SocialPage";
    static constexpr const char* BackButton = "CreditsBack";

    UICredits() : UIScreen(ScreenType) {}
    static UIScreen& Build(UIScreenBuilder& builder);

    // The maker's developer page on the running platform's app store (Android's in the editor).
    void VenmarkGames();
    void VenmarkGamesFacebook();

private:
    void Open(const std::string& url);
};
