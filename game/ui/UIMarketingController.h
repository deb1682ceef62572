#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "game/services/CrossPromotionData.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class Image;
class RectTransform;
class SceneObject;
class UIRectPunchScaleAnimator;
class UIRectScaleAnimator;
class UIScreenBuilder;

// The two prompts of the main menu: a cross-promotion icon for another of the publisher's games, and a button
// that buys the removal of ads. At start it asks the cross-promotion service for the promoted games, keeps
// those the player has not followed yet (the save record keeps the ids of those tapped), picks one at random
// and downloads its icon; a tap opens the game's store page and that game is never offered again. Neither
// prompt shows to a player under 13 or without a network; the remove-ads button goes for good once ads are
// removed.
//
// The prompts live on the main menu (so they come and go with it, beneath any dialog) and are laid out in
// points of a phone screen, UnitsPerPoint canvas units each, in which their slides are given.
class UIMarketingController : public Component, public Singleton<UIMarketingController> {
public:
    // Where the icon sits.
    enum class CrossPromotionType : std::int32_t { Bottom = 0, LeftSide = 1, RightSide = 2 };
    // Where the button sits.
    enum class RemoveAdsType : std::int32_t { TopLeft = 0, TopRight = 1 };

    // Object names, for scripts.
    static constexpr const char* CrossPromotionName = "CrossPromotion";
    static constexpr const char* RemoveAdsName = "RemoveAds";
    // A phone's 360-point width across the canvas's 1080 reference units.
    static constexpr float UnitsPerPoint = 3.0f;

    // Scene data.
    struct SceneSettings {
        // Promoted games' ids known before the service answers (usually none).
        std::vector<std::int32_t> pidList;
        CrossPromotionType crossPromotionType = CrossPromotionType::Bottom;
        SceneObject* crossPromotionObject = nullptr;
        RemoveAdsType removeAdsType = RemoveAdsType::TopRight;
        SceneObject* removeAdsObject = nullptr;
    };

    explicit UIMarketingController(SceneSettings settings);

    // Builds both prompts in the main menu's marketing area (on the canvas when the game has no menu) and the
    // controller on that area's object.
    static UIMarketingController& Build(const UIScreenBuilder& builder);

    void onCreate() override;
    void onDestroy() override;

    void DisplayRemoveAds();
    void HideRemoveAds();
    void DisplayCrossPromotion();
    void HideCrossPromotion();
    void HideAll();

    void RemoveAdsClicked();
    void CrossPromotionClicked();
    // The next hide picks another game and fetches its icon.
    void UpdateCrossPromotionGame() { _updateCrossPromotionGame = true; }

    bool CrossPromotionGameLoaded() const { return _crossPromotionGameLoaded; }
    bool CrossPromotionDisplayed() const { return _crossPromotionDisplayed; }
    bool RemoveAdsDisplayed() const { return _removeAdsDisplayed; }
    const std::vector<std::int32_t>& PidList() const { return _pidList; }
    const std::vector<std::int32_t>& AvailablePidList() const { return _availablePidList; }

    // The address an iPhone opens for a store page: the App Store wants "mt=8" before the campaign.
    static std::string IOSRedirectURL(std::string redirectURL);

private:
    void SetupCrossPromotionGameData();
    // The answer's games that are new by id, into the list and the map; the own id is no candidate.
    void AddCrossPromotionGames(const CrossPromotionData& data);
    void SetupAvailablePidList();
    void SetupCrossPromotion();
    Routine RequestCrossPromotionGameData();
    Routine GetPNG();
    // The icon's slide to its place along the edge it hides behind.
    void SlideCrossPromotion(float to, float duration);
    // A prompt's slide with out-back easing; at once for no duration (and then no tween).
    static Tween Slide(RectTransform& rect, Vector2 to, float duration);
    static std::int32_t OwnGlintcrestId();
    static bool Reachable();
    static bool MainMenuActive();
    void publishState();

    std::vector<std::int32_t> _pidList;
    std::vector<std::int32_t> _availablePidList;
    const CrossPromotionGameData* _selectedCrossPromotionGameData = nullptr;
    std::optional<CrossPromotionData> _crossPromotionData;
    bool _crossPromotionGameLoaded = false;
    bool _updateCrossPromotionGame = true;
    std::map<std::int32_t, CrossPromotionGameData> _crossPromotionGameDataDictionary;
    CrossPromotionType _crossPromotionType;
    SceneObject* _crossPromotionObject;
    RectTransform* _crossPromotionRect = nullptr;
    Image* _crossPromotionIconImage = nullptr;
    UIRectPunchScaleAnimator* _uiCrossPromotionRectPunchScaleAnimator = nullptr;
    Tween _crossPromotionAnimationSequence;
    bool _crossPromotionDisplayed = false;
    RemoveAdsType _removeAdsType;
    SceneObject* _removeAdsObject;
    RectTransform* _removeAdsRect = nullptr;
    UIRectPunchScaleAnimator* _uiRemoveAdsRectPunchScaleAnimator = nullptr;
    UIRectScaleAnimator* _uiRemoveAdsRectScaleAnimator = nullptr;
    Tween _removeAdsAnimationSequence;
    bool _removeAdsDisplayed = false;

    // The service's address; empty when the host setting names none the game may fetch.
    std::string _crossPromotionBaseURL;
    RoutineHandle _requestRoutine;
    RoutineHandle _getPNGRoutine;
    // The downloaded icon and the sprite the icon image shows of it.
    Texture _iconTexture;
    Sprite _iconSprite;
};
