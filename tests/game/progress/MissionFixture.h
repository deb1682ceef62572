#pragma once

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/progress/MissionAsset.h"
#include "game/progress/MissionController.h"
#include "game/progress/MissionView.h"
#include "game/state/AssetController.h"
#include "game/state/SaveGameController.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/engine/files/TempFolder.h"

#include <vector>

// Counts what the mission controller asks of the HUD, and what it had to say then.
class RecordingMissionView : public MissionView {
public:
    void UpdateMissionInfo() override { ++updates; }
    void FlairMissionInfo() override
    {
        ++flairs;
        completedWhenFlaired.push_back(MissionController::Instance->MissionCompleteDuringGameplay());
    }

    int updates = 0;
    int flairs = 0;
    std::vector<bool> completedWhenFlaired;
};

// A save controller in a fresh folder and a catalogue of missions with targets 10, 20, 30, ...
// and rewards 5, 10, 15, ...; the mission controller is made by start() once the saved record
// holds what the test wants, and has begun when start() returns.
class MissionTest : public EngineTest {
protected:
    using MissionType = MissionController::MissionType;
    using Kind = MissionController::MissionCounterType;
    static constexpr MissionType M1 = MissionType::Mission1;
    static constexpr MissionType M2 = MissionType::Mission2;
    static constexpr MissionType M3 = MissionType::Mission3;

    MissionTest()
    {
        engine.scene().createObject("Save").addComponent<SaveGameController>();
        engine.scene().createObject("Assets").addComponent<AssetController>(AssetController::SceneSettings{nullptr, nullptr, &asset});
    }

    static MissionAsset catalogue(int count)
    {
        MissionAsset asset;
        for (int i = 0; i < count; ++i) {
            MissionData& data = asset.MissionDictionary[MissionController::TypeOf(i)];
            data.MaxCounter = 10 * (i + 1);
            data.RewardAmount = 5 * (i + 1);
            data.Content = "Score " + std::to_string(data.MaxCounter) + " in one run";
        }
        return asset;
    }

    MissionController& start(MissionController::SceneSettings settings = {})
    {
        auto& controller = engine.scene().createObject("Missions").addComponent<MissionController>(std::move(settings));
        controller.SetMissionView(&view);
        frames(1);
        return controller;
    }
    // Every mission of the catalogue counts the score, within one run.
    MissionController::SceneSettings scoreMissions(bool oneRun = true) const
    {
        MissionController::SceneSettings settings;
        for (const auto& [type, data] : asset.MissionDictionary) {
            settings.scoreMissionTypeGroupList.push_back(type);
            if (oneRun)
                settings.resetMissionGroupOnGameplayList.push_back(type);
        }
        return settings;
    }

    SaveGameData& record() { return SaveGameController::Instance->SaveGameData(); }
    int saved(MissionType type) { return record().MissionCounterArray[static_cast<size_t>(type)]; }
    int counter(MissionType type) { return asset.Find(type)->CurrentCounter; }

    TempFolder folder;
    MissionAsset asset = catalogue(5);
    RecordingMissionView view;
};
