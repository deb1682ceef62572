#pragma once

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioController.h"
#include "game/progress/MissionAsset.h"
#include "game/progress/MissionController.h"
#include "game/state/CatalogueLoader.h"
#include "game/state/SaveGameController.h"
#include "game/ui/Mission.h"
#include "game/ui/UIMission.h"
#include "game/ui/UIViewCoin.h"
#include "game/world/PoolController.h"
#include "tests/game/ui/ScreenFixture.h"

#include <array>
#include <initializer_list>
#include <string>

// The real game scene with the shipped mission catalogue (targets 5, 10, 15, 20, 25, ...; rewards
// 10, 15, 20, 25, 30, ...), and a way to put the missions where a test wants them.
class MissionScreenTest : public ScreenTest {
protected:
    using MissionType = MissionController::MissionType;

    ~MissionScreenTest() override
    {
        // The catalogue lives for the whole process: what a test changed in it goes back.
        const MissionAsset shipped = MissionAsset::read(CatalogueLoader::pathOf(MissionAsset::FileName));
        for (auto& [type, entry] : MissionAsset::shared().MissionDictionary)
            entry = shipped.MissionDictionary.at(type);
    }

    MissionController& missions() { return *MissionController::Instance; }
    UIMission& screen() { return *ui().screen<UIMission>(); }
    static MissionData& missionData(int index) { return *MissionAsset::shared().Find(MissionController::TypeOf(index)); }
    // The entry of mission number `number` (1 for Mission1).
    Mission& entry(int number) { return *screen().Missions().at(static_cast<size_t>(number - 1)); }
    static std::string name(int number) { return UIMission::EntryPrefix + std::to_string(number); }

    // Mission `current` (an index) in progress at `counter`, the ones before it done, and the
    // claimed flags of the first few.
    void setMissions(int current, int counter, std::initializer_list<int> claimed = {})
    {
        missions().SetMission(MissionController::TypeOf(current));
        SaveGameData& r = record();
        r.MissionCounterArray = {};
        for (int i = 0; i < current; ++i)
            r.MissionCounterArray[static_cast<size_t>(i)] = missionData(i).MaxCounter;
        r.MissionCounterArray[static_cast<size_t>(current)] = counter;
        r.MissionClaimedCounterArray = {};
        int i = 0;
        for (int flag : claimed)
            r.MissionClaimedCounterArray[static_cast<size_t>(i++)] = flag;
        missions().UpdateAllMissionCounters();
    }
    // From the main menu to the mission screen, once its slide is over.
    void openMissions()
    {
        press(UIMainMenu::MissionsButton);
        frames(20);
    }

    bool shown(SceneObject* object) { return object && object->activeInHierarchy(); }
    bool shown(Mission& mission, const char* part) { return shown(mission.sceneObject().findChild(part)); }
    std::string text(Mission& mission, const char* part)
    {
        return mission.sceneObject().findChild(part)->getComponentInChildren<Text>()->text();
    }

    int coinsOut() const
    {
        const PoolController::PoolData* pool = PoolController::Instance->poolData(PoolController::PoolType::Coin);
        return static_cast<int>(pool->PooledObjectList.size()) - PoolController::Instance->freeCount(PoolController::PoolType::Coin);
    }
    ScrollRect& list() { return *screen().MissionScrollRect(); }
};
