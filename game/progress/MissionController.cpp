/*
 * Moves the player through the missions in order, one current mission at a time, and keeps their
 * counters and the position in the saved record. Each counter lives twice, in the catalogue entry
 * and in the record, and SetCounter writes both. onCreate finds how far the catalogue reaches,
 * then onBegin loads and repairs the saved progress. During play, reports go through
 * UpdateMissionCounter, which saves, moves on when the target is reached and tells the view.
 */
#include "game/progress/MissionController.h"

#include "engine/core/Engine.h"
#include "game/progress/MissionAsset.h"
#include "game/progress/MissionView.h"
#include "game/state/AssetController.h"
#include "game/state/SaveGameData.h"
#include "game/world/SavedRecord.h"

#include <algorithm>
#include <cstdint>

namespace {

// A reference into the record, so assigning to it changes the record in memory; SavedRecord::save
// has to follow.
std::int32_t& savedCounter(MissionController::MissionType missionType)
{
    return SavedRecord::data().MissionCounterArray[static_cast<std::size_t>(missionType)];
}

}  // namespace

MissionController::MissionController(SceneSettings settings)
    : _lastMissionType(settings.lastMissionType),
      _resetMissionGroupOnGameplayList(std::move(settings.resetMissionGroupOnGameplayList)),
      _scoreMissionTypeGroupList(std::move(settings.scoreMissionTypeGroupList))
{
}

void MissionController::onCreate()
{
    if (!claimInstance())
        return;
    // Kept like the game controller and the world that report to it and the HUD it reports to.
    sceneObject().dontDestroyOnLoad();
    // With no asset controller yet, the catalogue stays null, MissionDataOf finds nothing and no
    // mission is offered.
    _missionAsset = AssetController::Instance ? AssetController::Instance->MissionAsset : nullptr;
    // Missions are offered from the first one up to the first the catalogue lacks: a mission that
    // could become current must have an entry.
    int offered = 0;
    while (offered <= IndexOf(_lastMissionType) && MissionDataOf(TypeOf(offered)))
        ++offered;
    // From a count to the last index: with 7 missions found, the last one has index 6. The 0 keeps
    // the index valid when none is found; Offered still refuses that mission for want of an entry.
    _lastMissionType = TypeOf(std::max(offered - 1, 0));
    publishState();
}

void MissionController::onBegin()
{
    // A saved position outside the missions is pulled to the nearest end, as it is used as an
    // array index below.
    const int saved = std::clamp(SavedRecord::data().CurrentMissionType, 0, MissionCount - 1);
    _currentMissionType = TypeOf(saved);
    // The order matters: the entries take the saved counters first, and ClampCounters then
    // corrects them against the current mission set above.
    UpdateAllMissionCounters();
    ClampCounters();
    // A mission whose saved counter already reached its target is left behind at start.
    if (CurrentMissionDone(_currentMissionType))
        SetToNextMissionAndResetMission();
    // Looked up last, because the step above may have moved to the next mission.
    _currentMissionData = MissionDataOf(_currentMissionType);
}

void MissionController::onDestroy()
{
    // The published readers capture this, so they must go before the object does. The engine may
    // already be gone at shutdown.
    if (Engine* engine = Engine::instance())
        engine->state().unpublish(this);
}

MissionData* MissionController::MissionDataOf(MissionType missionType) const
{
    return _missionAsset ? _missionAsset->Find(missionType) : nullptr;
}

bool MissionController::Offered(MissionType missionType) const
{
    return missionType <= _lastMissionType && MissionDataOf(missionType);
}

// Does not save, so that ClampCounters can change several counters and save once.
void MissionController::SetCounter(MissionType missionType, int counter)
{
    if (MissionData* data = MissionDataOf(missionType))
        data->CurrentCounter = counter;
    savedCounter(missionType) = counter;
}

// --- progress --------------------------------------------------------------------------------

void MissionController::UpdateMissionCounter(MissionType missionType, int amount, MissionCounterType missionCounterType)
{
    // At most one mission completes per run.
    if (missionType != _currentMissionType || !Offered(missionType) || _missionCompleteDuringGameplay)
        return;
    const MissionData& data = *MissionDataOf(missionType);
    // A finished mission that has no successor stays current, and further reports leave it alone.
    if (data.CurrentCounter >= data.MaxCounter)
        return;
    // The saved record holds counters up to MaxCount; no target comes near it.
    const std::int64_t counter =
        missionCounterType == MissionCounterType::SetToCounter ? amount : std::int64_t{data.CurrentCounter} + amount;
    SetCounter(missionType, static_cast<int>(std::clamp<std::int64_t>(counter, 0, SaveGameData::MaxCount)));
    SavedRecord::save();
    // With a target of 10, a counter of 8 and an amount of 5, 13 is saved first; this call cuts it
    // to 10 and reports the mission done.
    if (CurrentMissionDone(missionType)) {
        SetToNextMissionAndResetMission();
        _missionCompleteDuringGameplay = true;
    }
    _currentMissionData = MissionDataOf(_currentMissionType);
    if (_missionView) {
        _missionView->UpdateMissionInfo();
        _missionView->FlairMissionInfo();
    }
}

void MissionController::UpdateMissionGroupCounter(std::span<const MissionType> missionTypes, int amount,
                                                   MissionCounterType missionCounterType)
{
    // Types other than the current one are skipped. If the first completes and the next in the
    // list becomes current, the completion flag keeps the same amount from counting for it too.
    for (MissionType missionType : missionTypes)
        UpdateMissionCounter(missionType, amount, missionCounterType);
}

// More than a query: a counter above the target is cut back to it and saved. A mission without an
// entry is not done.
bool MissionController::CurrentMissionDone(MissionType missionType)
{
    const MissionData* data = MissionDataOf(missionType);
    if (!data)
        return false;
    const std::int32_t counter = savedCounter(missionType);
    if (counter > data->MaxCounter) {
        SetCounter(missionType, data->MaxCounter);
        SavedRecord::save();
    }
    return counter >= data->MaxCounter;
}

void MissionController::ReportScore(int score)
{
    UpdateMissionGroupCounter(_scoreMissionTypeGroupList, score, MissionCounterType::SetToCounter);
}

// --- position --------------------------------------------------------------------------------

void MissionController::SetMission(MissionType missionType)
{
    // Leaves _currentMissionData as it was; the callers look it up again once the position is
    // settled.
    _currentMissionType = missionType;
    SavedRecord::data().CurrentMissionType = IndexOf(missionType);
    SavedRecord::save();
}

void MissionController::SetToNextMission()
{
    if (IndexOf(_currentMissionType) + 1 < MissionCount)
        SetMission(TypeOf(IndexOf(_currentMissionType) + 1));
}

void MissionController::SetToNextMissionAndResetMission()
{
    const int next = IndexOf(_currentMissionType) + 1;
    // Without an entry for the next mission the position stays, and so does the finished counter,
    // since the reset below would otherwise clear it.
    if (next >= MissionCount || !MissionDataOf(TypeOf(next)))
        return;
    SetToNextMission();
    ResetCurrentMission();
}

void MissionController::ResetCurrentMission()
{
    SetCounter(_currentMissionType, 0);
    SavedRecord::save();
}

void MissionController::ResetAllMissions()
{
    if (_missionAsset)
        for (auto& [missionType, data] : _missionAsset->MissionDictionary)
            data.CurrentCounter = 0;
    // Clears the whole array, including counters of missions the catalogue lacks. The position and
    // the claimed flags are left as they are.
    SavedRecord::data().MissionCounterArray.fill(0);
    SavedRecord::save();
}

void MissionController::ResetAllMissionsAndStartAtFirstMission()
{
    ResetAllMissions();
    SetMission(MissionType::Mission1);
    _currentMissionData = MissionDataOf(_currentMissionType);
}

void MissionController::UpdateAllMissionCounters()
{
    if (!_missionAsset)
        return;
    for (auto& [missionType, data] : _missionAsset->MissionDictionary)
        data.CurrentCounter = savedCounter(missionType);
}

void MissionController::ClampCounters()
{
    if (!_missionAsset)
        return;
    bool changed = false;
    for (auto& [missionType, data] : _missionAsset->MissionDictionary) {
        // The missions before the current one are done; none stays above its target.
        const int counter = missionType < _currentMissionType ? data.MaxCounter
                                                              : std::min(data.CurrentCounter, data.MaxCounter);
        // Only differences are written, so a sound record causes no save. With the third mission
        // current, a first one saved at 4 of 5 becomes 5.
        if (counter != data.CurrentCounter) {
            SetCounter(missionType, counter);
            changed = true;
        }
    }
    if (changed)
        SavedRecord::save();
}

void MissionController::ResetCurrentMissionCheckOnGameplay()
{
    for (MissionType missionType : _resetMissionGroupOnGameplayList) {
        if (missionType != _currentMissionType)
            continue;
        // The final mission, once done, stays done.
        const MissionData* data = MissionDataOf(_currentMissionType);
        // Equality is enough, as ClampCounters and CurrentMissionDone cut higher counters back to
        // the target.
        if (missionType == _lastMissionType && data && data->CurrentCounter == data->MaxCounter)
            continue;
        ResetCurrentMission();
    }
}

bool MissionController::IsMissionUnclaimed() const
{
    const auto& claimed = SavedRecord::data().MissionClaimedCounterArray;
    // Missions past the catalogue have nothing to claim.
    const int end = std::min(IndexOf(_currentMissionType), IndexOf(_lastMissionType) + 1);
    // Looks at the missions before the current one: at index 3 the flags 0 to 2 count, and one 0
    // among them gives true. At index 0 the range is empty and the answer is false.
    return std::any_of(claimed.begin(), claimed.begin() + end, [](std::int32_t flag) { return flag == 0; });
}

// --- state dump --------------------------------------------------------------------------------

void MissionController::publishState()
{
    StateRegistry& state = Engine::instance()->state();
    state.publish("missions.current", this, [this] { return IndexOf(_currentMissionType); });
    state.publish("missions.currentCounter", this, [this] { return savedCounter(_currentMissionType); });
    state.publish("missions.completeDuringGameplay", this, [this] { return _missionCompleteDuringGameplay; });
    state.publish("missions.unclaimed", this, [this] { return IsMissionUnclaimed(); });
}
