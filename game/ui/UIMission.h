#pragma once

#include "game/ui/Mission.h"
#include "game/ui/UIScreen.h"
#include "game/world/PoolController.h"

#include <vector>

class RectTransform;
class ScrollRect;
class UIScreenBuilder;

// The mission screen: one entry per offered mission, in order, in a list that scrolls by drag
// and by the mouse wheel. Tapping a done entry claims its reward (see Mission). The coins of a
// claim fly over the list towards the coin balance.
class UIMission : public UIScreen {
public:
    static constexpr UIController::UIType ScreenType = UIController::UIType::Mission;
    static constexpr const char* BackButton = "MissionBack";
    // Each entry's tap area is named "Mission1" ... "Mission50".
    static constexpr const char* EntryPrefix = "Mission";

    // Scene data.
    struct SceneSettings {
        RectTransform* coinCointainerRect = nullptr;
        // Where claimed coins fly to; the screen's own place for it when the scene gives none.
        RectTransform* coinRect = nullptr;
        RectTransform* missionContainerRect = nullptr;
        PoolController::PoolType coinPoolType = PoolController::PoolType::Coin;
        Mission::CoinAnimationType coinAnimationType = Mission::CoinAnimationType::SlideToCoinIcon;
        float animationDuration = Mission::DefaultAnimationDuration;
    };

    explicit UIMission(const SceneSettings& settings);
    static UIScreen& Build(UIScreenBuilder& builder);

    RectTransform& CoinRect() const { return *_coinRect; }
    RectTransform& CoinContainerRect() const { return *_coinCointainerRect; }
    PoolController::PoolType CoinPoolType() const { return _coinPoolType; }
    Mission::CoinAnimationType CoinAnimationType() const { return _coinAnimationType; }
    float AnimationDuration() const { return _animationDuration; }
    const std::vector<Mission*>& Missions() const { return _missionArray; }
    ScrollRect* MissionScrollRect() const { return _missionScrollRect; }
    // The coin balance is the target of the flying coins.
    void SetCoinRect(RectTransform& coinRect) { _coinRect = &coinRect; }

    void onCreate() override;
    void onDestroy() override;

    void Display(bool displayUIBackground) override;
    void Hide(bool hideUIBackground) override;
    // Every entry shows its mission's state from the save record.
    void UpdateDisplay();
    // Every coin still out goes back to its pool, its animation stopped.
    void ReturnCoins();

private:
    void ScrollToTop();
    void publishState();

    RectTransform* _coinCointainerRect;
    RectTransform* _coinRect;
    RectTransform* _missionContainerRect;
    PoolController::PoolType _coinPoolType;
    Mission::CoinAnimationType _coinAnimationType;
    float _animationDuration;
    std::vector<Mission*> _missionArray;
    ScrollRect* _missionScrollRect = nullptr;
};
