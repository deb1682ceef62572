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

    UIMainMenu(RectTransform* offerArea, Text* bestScoreText, bool missionEnabled,
               SceneObject* unclaimedMissionNotificationContainerObject)
        : UIScreen(ScreenType),
          _offerArea(offerArea),
          _bestScoreText(bestScoreText),
          _missionEnabled(missionEnabled),
          _unclaimedMissionNotificationContainerObject(unclaimedMissionNotificationContainerObject)
    {
    }
    static UIScreen& Build(UIScreenBuilder& builder);

    // Where the offers between runs go (the in-game screen builds them): at the bottom of the
    // menu, so they come and go with it.
    RectTransform& OfferArea() const { return *_offerArea; }

    void onCreate() override;
    void onDestroy() override;

    void Display(bool displayUIBackground) override;
    // The best score as the save record has it.
    void SetBestScore();
    // The badge shows while a mission's reward waits to be claimed.
    void IsMissionUnclaimed();

private:
    RectTransform* _offerArea;
    Text* _bestScoreText;
    bool _missionEnabled;
    SceneObject* _unclaimedMissionNotificationContainerObject;
};
