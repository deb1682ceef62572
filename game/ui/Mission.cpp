/*
 * Runs one row of the mission list: it shows its mission as locked, open, ready to claim or
 * claimed, and pays out the reward. UpdateDisplay paints the state from the mission data and the
 * saved record. ClaimReward checks that a claim is allowed, keeps the screen from being left,
 * marks the record, adds the coins and starts the coin animation. UpdateMissionAsClaimed ends the
 * claim and frees the screen again, so a claim that has started must reach it. The row's index,
 * set in onCreate, has to be there before the other methods run.
 */
#include "game/ui/Mission.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioController.h"
#include "game/progress/MissionController.h"
#include "game/progress/MissionData.h"
#include "game/services/AnalyticsController.h"
#include "game/state/GameController.h"
#include "game/ui/UIMission.h"
#include "game/ui/UIStyle.h"
#include "game/world/SavedRecord.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace {

using RewardType = MissionData::MissionRewardType;

// The tap-to-claim hint breathes while it waits.
constexpr Vector3 PulseScale{1.08f, 1.08f, 1.0f};
// Length of one swing; with the Yoyo loop a full breath out and back takes 0.9.
constexpr float PulseTime = 0.45f;

void setAlphaOfImages(SceneObject& object, float alpha)
{
    std::vector<Image*> images;
    object.getComponentsInChildren(images, true);
    for (Image* image : images)
        image->setAlpha(alpha);
}

}  // namespace

// Only stores what the scene hands over. Lookups in the object tree wait for onCreate and onBegin.
Mission::Mission(const SceneSettings& settings)
    : _uiMission(settings.uiMission),
      _contentText(settings.contentText),
      _counterText(settings.counterText),
      _lockedBackgroundObject(settings.lockedBackgroundObject),
      _lockedImageObject(settings.lockedImageObject),
      _lockedInfoTextObject(settings.lockedInfoTextObject),
      _missionButton(settings.missionButton),
      _rewardContainerObject(settings.rewardContainerObject),
      _tapToClaimTextObject(settings.tapToClaimTextObject),
      _incompleteText(settings.incompleteText),
      _claimedTextObject(settings.claimedTextObject),
      _coinRewardText(settings.coinRewardText),
      _coinRect(settings.coinRect),
      _badgeImage(settings.badgeImage),
      _topBoundary(settings.topBoundary),
      _bottomBoundary(settings.bottomBoundary)
{
}

// The count grows more slowly above 20 coins: 10 take 0.7, 20 take 0.8, 21 take 0.8025 and 100
// take 1.0. The two formulas meet at 0.8, so a larger reward never gets a shorter count.
float Mission::OnlyTextDuration(int rewardAmount)
{
    const float r = static_cast<float>(rewardAmount);
    return rewardAmount >= 21 ? (r - 20.0f) / 400.0f + 0.8f : r / 100.0f + 0.6f;
}

void Mission::onCreate()
{
    // The place among the siblings is the mission's number and the slot in the record's arrays.
    // Rows must therefore stand in mission order and stay below SaveGameData::ArrayLength; the
    // index is read once, so a later reordering is not noticed.
    _index = transform().siblingIndex();
    _rect = getComponent<RectTransform>();
    _lockedBackgroundObject->setActive(false);
    _incompleteText->setAlpha(0.0f);
}

void Mission::onBegin()
{
    StopTapToClaimPulse();
    _tapToClaimTextObject->setActive(false);
    if (!_uiMission)
        _uiMission = getComponentInParent<UIMission>();
    // Without a UIMission the container stays unset, TakeCoin then yields no coins, and a claim
    // still runs to its end.
    if (_uiMission) {
        _coinPoolType = _uiMission->CoinPoolType();
        _coinAnimationType = _uiMission->CoinAnimationType();
        _animationDuration = _uiMission->AnimationDuration();
        _coinRewardParentRect = &_uiMission->CoinContainerRect();
    }
    // The entry sits in the list's content, which sits in the scroll view.
    if (Transform* content = transform().parent())
        if (Transform* view = content->parent())
            _missionScrollRect = view->sceneObject().getComponent<ScrollRect>();
}

// Null when there is no mission controller, so callers test the result before using it.
MissionData* Mission::Data() const
{
    const MissionController* missions = MissionController::Instance;
    return missions ? missions->MissionDataOf(MissionController::TypeOf(_index)) : nullptr;
}

// --- display -----------------------------------------------------------------------------------

void Mission::ShowReward(int amount)
{
    _coinRewardText->setText(GameController::NumberToStringCommaNumber(amount));
}

// Locked wins over claimed: that branch returns before isClaimed is looked at. Without mission
// data the row keeps its old look.
void Mission::UpdateDisplay(bool isLocked, bool isClaimed)
{
    const MissionData* data = Data();
    if (!data)
        return;
    _contentText->setText(data->Content);
    _counterText->setText(std::to_string(data->CurrentCounter) + "/" + std::to_string(data->MaxCounter));
    _contentText->setColor(isLocked ? UIStyle::TextMuted : UIStyle::TextLight);
    // Stopped on each repaint and started again below only if the reward is waiting, so repeated
    // calls cannot pile up endless tweens on the hint.
    StopTapToClaimPulse();
    const bool done = data->CurrentCounter >= data->MaxCounter;
    _lockedBackgroundObject->setActive(isLocked);
    _tapToClaimTextObject->setActive(false);
    if (data->RewardType == RewardType::Coin)
        ShowReward(data->RewardAmount);
    else
        _coinRewardText->setText("BONUS");
    _coinRect->sceneObject().setActive(data->RewardType == RewardType::Coin);
    if (isLocked) {
        const int current = SavedRecord::data().CurrentMissionType;
        // Only the row right after the current mission explains how it is unlocked. With current
        // mission 3, row 4 shows the info text and row 5 the lock image.
        const bool next = _index == current + 1;
        _lockedImageObject->setActive(!next);
        _lockedInfoTextObject->setActive(next);
        _missionButton->setInteractable(false);
        _rewardContainerObject->setActive(true);
        _claimedTextObject->setActive(false);
        _badgeImage->setColor(UIStyle::Disabled);
        return;
    }
    _lockedImageObject->setActive(false);
    _lockedInfoTextObject->setActive(false);
    // An unfinished mission stays tappable as well, since ClaimReward has an answer for it: the
    // incomplete hint.
    _missionButton->setInteractable(!isClaimed);
    _rewardContainerObject->setActive(!isClaimed);
    _claimedTextObject->setActive(isClaimed);
    // The badge turns to the success colour as soon as the goal is reached, before the reward is
    // claimed.
    _badgeImage->setColor(isClaimed || done ? UIStyle::Success : UIStyle::Primary);
    if (!isClaimed && done) {
        _tapToClaimTextObject->setActive(true);
        StartTapToClaimPulse();
    }
}

void Mission::StartTapToClaimPulse()
{
    Transform& hint = _tapToClaimTextObject->transform();
    // The swing starts from the current scale, so it is set to one first to keep the hint between
    // 1 and 1.08.
    hint.setLocalScale(Vector3::one());
    _tapToClaimPulse = Tween::scale(hint, PulseScale, PulseTime).setEase(Ease::InOutSine).setLoops(-1, Tween::LoopType::Yoyo);
}

void Mission::StopTapToClaimPulse()
{
    // The loop has no end of its own, and killing it can leave the hint in mid-swing, hence the
    // scale reset that follows.
    _tapToClaimPulse.kill();
    _tapToClaimTextObject->transform().setLocalScale(Vector3::one());
}

// --- claiming ----------------------------------------------------------------------------------

bool Mission::InView() const
{
    // Laid out lazily: the edges are placed only once something looks at them.
    for (const RectTransform* rect : {_rect, _topBoundary, _bottomBoundary})
        rect->ensureLayout();
    // Only the row's position counts, not its height: a row partly over a boundary is in view
    // while its position lies between the two, edges included.
    const float y = _rect->transform().position().y;
    return y <= _topBoundary->transform().position().y && y >= _bottomBoundary->transform().position().y;
}

void Mission::ClaimReward()
{
    UIController* ui = UIController::Instance;
    SaveGameData& record = SavedRecord::data();
    const std::size_t slot = static_cast<std::size_t>(_index);
    // Another claim is still being counted while the screen cannot be left.
    if (_lockedBackgroundObject->activeSelf() || record.MissionClaimedCounterArray[slot] != 0 || !ui ||
        !ui->UIHideEnabled())
        return;
    // The boundary check keeps a row that is scrolled out of the list's window from being claimed.
    if (!InView() || record.CurrentMissionType < _index)
        return;
    MissionData* data = Data();
    if (!data)
        return;
    // Nothing has been changed up to here, so an unfinished mission can be tried again at any
    // time.
    if (data->CurrentCounter < data->MaxCounter)
        return AnimateIncompleteText();

    // From here on each path has to end in UpdateMissionAsClaimed, which enables hiding again.
    // Until then the check above turns away claims from other rows too.
    ui->DisableUIHide();
    _claiming = true;
    record.MissionClaimedCounterArray[slot] = 1;
    const auto& claimed = record.MissionClaimedCounterArray;
    // The slot was marked just before, so this claim is included: the first two claimed missions
    // send the single event, the third and later ones the multiple event.
    AnalyticsController::Send(std::count(claimed.begin(), claimed.end(), 1) > 2 ? "UIMissionMultipleClaimed"
                                                                               : "UIMissionClaimed");
    if (data->RewardType == RewardType::Custom) {
        // What a custom reward grants is the game's to add; the entry is claimed and the screen free.
        SavedRecord::save();
        return UpdateMissionAsClaimed();
    }
    const int reward = data->RewardAmount;
    if (_missionScrollRect)
        _missionScrollRect->setEnabled(false);
    // The text-only count sets its own pace, and the balance keeps step with it.
    if (_coinAnimationType == CoinAnimationType::OnlyText)
        _animationDuration = OnlyTextDuration(reward);
    // In the saved balance before any animation starts: quitting during it loses nothing.
    if (GameController::Instance)
        GameController::Instance->AddCoin(reward, _animationDuration);
    AnimateCoinReward(reward, _animationDuration);
    // An older count would write to the same reward text as the new one.
    stopRoutine(_coinCountRoutine);
    _coinCountRoutine = startRoutine(CoinCountToTarget(reward, _animationDuration));
    // The text-only style has no coin animation to schedule the end of the claim, so it is done
    // here.
    if (_coinAnimationType == CoinAnimationType::OnlyText)
        invoke(&Mission::UpdateMissionAsClaimed, _animationDuration);
    // Saved after both the claimed mark and the coins are in the record, so the two are stored
    // together.
    SavedRecord::save();
}

void Mission::AnimateIncompleteText()
{
    // Further taps while the hint is showing are ignored instead of restarting it; one showing
    // lasts 0.91 in all.
    if (!InView() || _incompleteTextAnimationSequence.isPlaying())
        return;
    _incompleteTextAnimationSequence.kill();
    Text* text = _incompleteText;
    Transform& t = text->transform();
    const auto alpha = [text] { return text->alpha(); };
    const auto setAlpha = [text](float a) { text->setAlpha(a); };
    _incompleteTextAnimationSequence = Sequence::create()
                                           .append(Tween::to(alpha, setAlpha, 0.0f, 0.01f))
                                           .join(Tween::scale(t, Vector3::one(), 0.01f))
                                           .append(Tween::to(alpha, setAlpha, 1.0f, 0.2f))
                                           .join(Tween::scale(t, {1.05f, 1.05f, 1.0f}, 0.2f))
                                           .appendInterval(0.4f)
                                           .append(Tween::to(alpha, setAlpha, 0.0f, 0.3f))
                                           .join(Tween::scale(t, Vector3::one(), 0.3f))
                                           .setTarget(text->sceneObject());
}

void Mission::AnimateCoinReward(int rewardAmount, float duration)
{
    switch (_coinAnimationType) {
    case CoinAnimationType::SlideToCoinIcon: return CoinSlideAnimation(rewardAmount, duration);
    case CoinAnimationType::RisingCoin: return CoinRiseAnimation(rewardAmount, duration);
    case CoinAnimationType::OnlyText: return;
    }
}

// Gives a coin lying on the row's coin icon, or null when there is no pool, no container or no
// coin to be had. Callers then go without that coin.
SceneObject* Mission::TakeCoin()
{
    PoolController* pools = PoolController::Instance;
    SceneObject* coin = pools && _coinRewardParentRect ? pools->GetPooledObject(_coinPoolType) : nullptr;
    if (!coin)
        return nullptr;
    coin->setActive(true);
    coin->transform().setParent(&_coinRewardParentRect->transform(), false);
    // A pooled coin may come back shrunk to zero or faded out by its last flight, so scale and
    // alpha are both restored.
    coin->transform().setLocalScale(Vector3::one());
    // Placed under its new parent first, so the layout keeps the place it is given.
    if (RectTransform* rect = coin->getComponent<RectTransform>())
        rect->ensureLayout();
    _coinRect->ensureLayout();
    coin->transform().setPosition(_coinRect->transform().position());
    setAlphaOfImages(*coin, 1.0f);
    return coin;
}

void Mission::CoinSlideAnimation(int rewardAmount, float duration)
{
    // Also keeps the division by n below away from zero.
    if (rewardAmount <= 0) {
        invoke(&Mission::UpdateMissionAsClaimed, 0.0f);
        return;
    }
    const int n = std::min(rewardAmount, MaxCoins);
    // Coins start at least MinCoinStagger apart. For 5 coins and a duration of 1.0 the even
    // spacing would be 0.2; a larger minimum replaces it and lengthens the whole flight.
    const float step = std::max(duration / static_cast<float>(n), MinCoinStagger);
    Vector3 target;
    if (_uiMission) {
        _uiMission->CoinRect().ensureLayout();
        target = _uiMission->CoinRect().transform().position();
    }
    for (int i = 0; i < n; ++i) {
        if (SceneObject* coin = TakeCoin()) {
            Transform& t = coin->transform();
            Sequence::create()
                .appendInterval(step * static_cast<float>(i))
                .append(Tween::move(t, target, duration))
                .join(Tween::scale(t, Vector3::zero(), 1.2f * duration))
                .setTarget(*coin);
        }
        // The chimes keep the pace d / n, even where the coins are spread to their least stagger.
        invoke(&Mission::PlayCoinSoundEffect, duration / static_cast<float>(n) * static_cast<float>(i));
    }
    // The moment the last coin lands. With 5 coins, a step of 0.2 and a duration of 1.0 it starts
    // at 0.8 and arrives at 1.8.
    invoke(&Mission::UpdateMissionAsClaimed, step * static_cast<float>(n - 1) + duration);
}

void Mission::CoinRiseAnimation(int rewardAmount, float duration)
{
    float end = 0.0f;
    if (rewardAmount > 0) {
        const Camera* camera = Camera::main();
        // A twentieth of the screen height, so 54 for 1080 pixels; without a camera the coins fade
        // in place.
        const float rise = camera ? static_cast<float>(camera->pixelHeight() / 20) : 0.0f;
        const int n = std::min(rewardAmount, MaxCoins);
        const float step = duration / static_cast<float>(n);
        for (int i = 0; i < n; ++i) {
            SceneObject* coin = TakeCoin();
            // A coin that cannot be had is skipped along with its chime, unlike in the slide, but
            // the end time still counts it.
            if (!coin)
                continue;
            Transform& t = coin->transform();
            std::vector<Image*> images;
            coin->getComponentsInChildren(images, true);
            Sequence sequence = Sequence::create().appendInterval(step * static_cast<float>(i));
            sequence.append(Tween::move(t, t.position() + Vector3{0.0f, rise, 0.0f}, duration / 5.0f));
            for (Image* image : images)
                sequence.join(Tween::to([image] { return image->alpha(); }, [image](float a) { image->setAlpha(a); },
                                        0.0f, duration / 3.0f));
            sequence.appendInterval(duration).append(Tween::scale(t, Vector3::zero(), 0.1f)).setTarget(*coin);
            invoke(&Mission::PlayCoinSoundEffect, step * static_cast<float>(i));
        }
        // When the last coin has faded: with 5 coins and a duration of 1.0, 0.8 for its start plus
        // 0.333 for the fade.
        end = duration / 3.0f + step * static_cast<float>(n - 1);
    }
    invoke(&Mission::UpdateMissionAsClaimed, end);
}

void Mission::PlayCoinSoundEffect()
{
    AudioController::Play(AudioController::SoundEffectType::MissionClaim);
}

void Mission::UpdateMissionAsClaimed()
{
    // Stopped before the repaint, as a count still running would overwrite the reward text that
    // UpdateDisplay sets.
    stopRoutine(_coinCountRoutine);
    UpdateDisplay(false, true);
    if (_missionScrollRect)
        _missionScrollRect->setEnabled(true);
    if (_uiMission)
        _uiMission->ReturnCoins();
    _claiming = false;
    if (UIController::Instance)
        UIController::Instance->EnableUIHide();
}

Routine Mission::CoinCountToTarget(int missionValue, float duration)
{
    // The reward counts down to zero while the balance counts up.
    for (float timer = 0.0f; timer < duration; timer += Time::deltaTime()) {
        // The cast drops the fraction: a reward of 10 shows 7 after a quarter of the time. A
        // duration of zero skips the loop, so nothing is divided by it.
        ShowReward(static_cast<int>(missionValue + (0.0f - missionValue) * (timer / duration)));
        co_await NextFrame{};
    }
    // The last frame in the loop falls short of the full duration, so the zero is set outright.
    ShowReward(0);
}
