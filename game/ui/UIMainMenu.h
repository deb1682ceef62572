#pragma once

#include "game/ui/UIScreen.h"

class RectTransform;
class SceneObject;
class Text;
class UIScreenBuilder;

// The hub between runs. Showing it clears what the last run left in the shaft, counts the visit in
// the save record, puts the equipped skin back on the player, shows the best score and a badge on
// the way to the missions while a reward waits there.
class UIMainMenu : public UIScreen {
public:
    static constexpr UIController::UIType ScreenType = UIController::UIType::MainMenu;
    static constexpr const char* PlayButton = "Play";
    static constexpr const char* ShopButton = "Shop";
    static constexpr const char* MissionsButton = "Missions";
    static constexpr const char* MissionBadge = "MissionBadge";
    static constexpr const char* OptionsButton = "Options";
    static constexpr const char* CreditsButton = "Credits";

    UIMainMenu(RectTransform* offerArea, RectTransform* marketingArea, Text* bestScoreText, bool missionEnabled,
               SceneObject* unclaimedMissionNotificationContainerObject)
        : UIScreen(ScreenType),
          _offerArea(offerArea),
          _marketingArea(marketingArea),
          _bestScoreText(bestScoreText),
          _missionEnabled(missionEnabled),
          _unclaimedMissionNotificationContainerObject(unclaimedMissionNotificationContainerObject)
    {
    }
    static UIScreen& Build(UIScreenBuilder& builder);

    // Where the offers between runs go (the in-game screen builds them): at the bottom of the
    // menu, so they come and go with it.
    RectTransform& OfferArea() const { return *_offerArea; }
    // Where the marketing prompts go (their controller builds them): the whole safe area, above
    // the menu's own buttons.
    RectTransform& MarketingArea() const { return *_marketingArea; }

    void onCreate() override;
    void onDestroy() override;

    void Display(bool displayUIBackground) override;
    void Hide(bool hideUIBackground) override;
    // The best score as the save record has it.
    void SetBestScore();
    // The badge shows while a mission's reward waits to be claimed.
    void IsMissionUnclaimed();

private:
    // The first display of a launch shows the prompts once the cross-promotion icon is there.
    Routine DisplayMarketing();
    // Later displays show them at once; the remove-ads button is left alone coming back from the
    // menu's own sub-screens while it shows.
    static void DisplayMarketingPrompts(UIController::UIType previouslyUsedUI);

    RectTransform* _offerArea;
    RectTransform* _marketingArea;
    Text* _bestScoreText;
    bool _missionEnabled;
    SceneObject* _unclaimedMissionNotificationContainerObject;
    bool _firstTimeMainMenuDisplayed = true;
    RoutineHandle _displayMarketingRoutine;
};
