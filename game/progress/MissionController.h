#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "game/state/MissionProgress.h"

#include <cstddef>
#include <span>
#include <vector>

class MissionAsset;
class MissionView;
struct MissionData;

// The mission sequence. Missions are worked through strictly in order: the current one is in
// progress, those before it are done (their reward may still wait to be claimed), those after it
// are locked. The score is the one progress report; when the current mission reaches its target
// the next one becomes current at once and the HUD celebrates it. At most one mission completes
// per run. Position and counters live in the save record; the catalogue's entries carry the same
// counters for the screens to read.
class MissionController : public Component, public Singleton<MissionController>, public MissionProgress {
public:
    // The number of a mission is its index in the save arrays and its place on the mission screen.
    enum class MissionType {
        Mission1 = 0, Mission2 = 1, Mission3 = 2, Mission4 = 3, Mission5 = 4, Mission6 = 5, Mission7 = 6,
        Mission8 = 7, Mission9 = 8, Mission10 = 9, Mission11 = 10, Mission12 = 11, Mission13 = 12, Mission14 = 13,
        Mission15 = 14, Mission16 = 15, Mission17 = 16, Mission18 = 17, Mission19 = 18, Mission20 = 19,
        Mission21 = 20, Mission22 = 21, Mission23 = 22, Mission24 = 23, Mission25 = 24, Mission26 = 25,
        Mission27 = 26, Mission28 = 27, Mission29 = 28, Mission30 = 29, Mission31 = 30, Mission32 = 31,
        Mission33 = 32, Mission34 = 33, Mission35 = 34, Mission36 = 35, Mission37 = 36, Mission38 = 37,
        Mission39 = 38, Mission40 = 39, Mission41 = 40, Mission42 = 41, Mission43 = 42, Mission44 = 43,
        Mission45 = 44, Mission46 = 45, Mission47 = 46, Mission48 = 47, Mission49 = 48, Mission50 = 49,
    };
    static constexpr int MissionCount = 50;
    enum class MissionCounterType { AddToCounter = 0, SetToCounter = 1 };

    // Scene data. The catalogue, whose entries the controller keeps up to date, comes from the
    // asset controller.
    struct SceneSettings {
        // The last mission offered; the catalogue may offer fewer.
        MissionType lastMissionType = MissionType::Mission50;
        // Missions to be done within one run: they start again from 0 at every run.
        std::vector<MissionType> resetMissionGroupOnGameplayList;
        // Missions whose counter is the run's score.
        std::vector<MissionType> scoreMissionTypeGroupList;
    };

    static MissionType TypeOf(int index) { return static_cast<MissionType>(index); }
    static int IndexOf(MissionType missionType) { return static_cast<int>(missionType); }

    explicit MissionController(SceneSettings settings);

    // The HUD's mission line, refreshed after every change of a counter; the scene hands it over.
    void SetMissionView(MissionView* missionView) { _missionView = missionView; }

    void onCreate() override;
    // Loads the counters; the save record and the catalogue exist by then.
    void onBegin() override;
    void onDestroy() override;

    // The last mission offered: the scene's, or the catalogue's last entry when it has fewer.
    MissionType LastMissionType() const { return _lastMissionType; }
    MissionType CurrentMissionType() const { return _currentMissionType; }
    // Null when the current mission is past the catalogue (all offered missions are done).
    MissionData* CurrentMissionData() const { return _currentMissionData; }
    bool MissionCompleteDuringGameplay() const { return _missionCompleteDuringGameplay; }
    const std::vector<MissionType>& ResetMissionGroupOnGameplayList() const { return _resetMissionGroupOnGameplayList; }
    const std::vector<MissionType>& ScoreMissionTypeGroupList() const { return _scoreMissionTypeGroupList; }
    // The catalogue entry of a mission, or null when the catalogue has none.
    MissionData* MissionDataOf(MissionType missionType) const;

    // Progress for one mission: taken only for the current mission, up to the last offered, below
    // its target and while no mission was completed in this run.
    void UpdateMissionCounter(MissionType missionType, int amount, MissionCounterType missionCounterType);
    void UpdateMissionGroupCounter(std::span<const MissionType> missionTypes, int amount,
                                   MissionCounterType missionCounterType);
    // Whether the saved counter reached the target; a counter above it is brought down to it first.
    bool CurrentMissionDone(MissionType missionType);
    void SetMission(MissionType missionType);
    void SetToNextMission();
    // The next mission becomes current, at 0, when the catalogue has it; otherwise nothing changes.
    void SetToNextMissionAndResetMission();
    void ResetCurrentMission();
    void ResetAllMissions();
    // Claimed flags are left as they are.
    void ResetAllMissionsAndStartAtFirstMission();
    void UpdateAllMissionCounters();
    // Whether a mission before the current one still waits for its reward to be claimed.
    bool IsMissionUnclaimed() const;
    void ResetMissionCompleteDuringGameplay() { _missionCompleteDuringGameplay = false; }

    // What the run reports.
    void ReportScore(int score) override;
    void ResetCurrentMissionCheckOnGameplay() override;

private:
    bool Offered(MissionType missionType) const;
    void SetCounter(MissionType missionType, int counter);
    // A saved file may hold counters no play leads to; each is brought to what its place allows.
    void ClampCounters();
    void publishState();

    MissionAsset* _missionAsset = nullptr;
    MissionType _lastMissionType;
    MissionType _currentMissionType = MissionType::Mission1;
    MissionData* _currentMissionData = nullptr;
    bool _missionCompleteDuringGameplay = false;
    std::vector<MissionType> _resetMissionGroupOnGameplayList;
    std::vector<MissionType> _scoreMissionTypeGroupList;
    MissionView* _missionView = nullptr;
};
