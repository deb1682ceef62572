#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/world/PoolController.h"

class Button;
class Image;
class RectTransform;
class ScrollRect;
class SceneObject;
class Text;
class UIMission;
struct MissionData;

// One entry of the mission screen: the mission's description and progress, and one of three
// states. Locked (after the current mission), open (in progress, or done and waiting), claimed.
// Tapping a done entry claims its reward: the coins are in the balance at once, and while a short
// coin animation plays the screen cannot be closed and the list cannot scroll.
class Mission : public Component {
public:
    enum class CoinAnimationType { SlideToCoinIcon = 0, RisingCoin = 1, OnlyText = 2 };

    // Scene data: the entry's widgets, the screen it belongs to and the edges of the visible list.
    struct SceneSettings {
        UIMission* uiMission = nullptr;
        Text* contentText = nullptr;
        Text* counterText = nullptr;
        SceneObject* lockedBackgroundObject = nullptr;
        SceneObject* lockedImageObject = nullptr;
        SceneObject* lockedInfoTextObject = nullptr;
        Button* missionButton = nullptr;
        SceneObject* rewardContainerObject = nullptr;
        SceneObject* tapToClaimTextObject = nullptr;
        Text* incompleteText = nullptr;
        SceneObject* claimedTextObject = nullptr;
        Text* coinRewardText = nullptr;
        RectTransform* coinRect = nullptr;
        // The entry's number, coloured by its state.
        Image* badgeImage = nullptr;
        RectTransform* topBoundary = nullptr;
        RectTransform* bottomBoundary = nullptr;
    };

    static constexpr float DefaultAnimationDuration = 0.4f;
    // Flying and rising coins: at most this many per claim, however large the reward.
    static constexpr int MaxCoins = 20;
    static constexpr float MinCoinStagger = 0.025f;

    explicit Mission(const SceneSettings& settings);

    void onCreate() override;
    void onBegin() override;

    int Index() const { return _index; }
    // A claim's animation is running.
    bool Claiming() const { return _claiming; }
    float AnimationDuration() const { return _animationDuration; }

    void UpdateDisplay(bool isLocked, bool isClaimed);
    // The entry's tap.
    void ClaimReward();
    void AnimateIncompleteText();
    void AnimateCoinReward(int rewardAmount, float duration);
    void CoinSlideAnimation(int rewardAmount, float duration);
    void CoinRiseAnimation(int rewardAmount, float duration);
    void PlayCoinSoundEffect();
    void UpdateMissionAsClaimed();
    Routine CoinCountToTarget(int missionValue, float duration);

    // The OnlyText claim's length for a reward, in seconds: longer for bigger rewards.
    static float OnlyTextDuration(int rewardAmount);

private:
    MissionData* Data() const;
    // The entry's pivot lies within the visible part of the list.
    bool InView() const;
    SceneObject* TakeCoin();
    void ShowReward(int amount);
    void StartTapToClaimPulse();
    void StopTapToClaimPulse();

    UIMission* _uiMission;
    Text* _contentText;
    Text* _counterText;
    SceneObject* _lockedBackgroundObject;
    SceneObject* _lockedImageObject;
    SceneObject* _lockedInfoTextObject;
    Button* _missionButton;
    SceneObject* _rewardContainerObject;
    SceneObject* _tapToClaimTextObject;
    Text* _incompleteText;
    SceneObject* _claimedTextObject;
    Text* _coinRewardText;
    RectTransform* _coinRect;
    Image* _badgeImage;
    PoolController::PoolType _coinPoolType = PoolController::PoolType::Coin;
    CoinAnimationType _coinAnimationType = CoinAnimationType::SlideToCoinIcon;
    float _animationDuration = DefaultAnimationDuration;
    RectTransform* _coinRewardParentRect = nullptr;
    ScrollRect* _missionScrollRect = nullptr;
    int _index = 0;
    Tween _tapToClaimPulse;
    Sequence _incompleteTextAnimationSequence;
    RectTransform* _topBoundary;
    RectTransform* _bottomBoundary;
    RectTransform* _rect = nullptr;
    bool _claiming = false;
    RoutineHandle _coinCountRoutine;
};
