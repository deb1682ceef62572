// Save and load of a full record. A save hands the text to the file writer's thread and returns:
// its time in the frame, and apart from that its latency, from the call until the file is on the
// disk (mean, 99th percentile, worst). Heap
// allocations per save and load, and the text and digest alone (the save's own work).
#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/files/FileSystem.h"
#include "game/state/SaveGameController.h"
#include "game/state/SaveGameFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A record with every list and array filled, as a player far into the game has it.
void fill(SaveGameData& r)
{
    r.Score = 123'456;
    r.HighScore = 2'000'000;
    r.GamePlayCounter = 5'000;
    r.GameOverScoreList = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    r.Level = 99;
    r.AlphaModifier = 0.3f;
    r.CrossPromotionUsedPidList = {101, 102, 103, 104, 105};
    r.UIRateGameNextShowTime = 638'000'000'000'000'000;
    r.Coin = 1'000'000;
    r.OwnShopItemArray.fill(true);
    for (size_t i = 0; i < SaveGameData::ArrayLength; ++i) {
        r.MissionCounterArray[i] = static_cast<int>(i * 1000);
        r.MissionClaimedCounterArray[i] = 1;
    }
}

template <class F> double microsecondsPerCall(int calls, F&& f)
{
    const auto start = Clock::now();
    for (int i = 0; i < calls; ++i)
        f(i);
    const std::chrono::duration<double, std::micro> elapsed = Clock::now() - start;
    return elapsed.count() / calls;
}

template <class F> double allocationsPerCall(int calls, F&& f)
{
    const std::size_t before = AllocationCounter::allocations();
    for (int i = 0; i < calls; ++i)
        f(i);
    return static_cast<double>(AllocationCounter::allocations() - before) / calls;
}

}  // namespace

int main(int argc, char** argv)
{
    const int calls = argc > 1 ? std::atoi(argv[1]) : 500;
    std::string folder = (std::filesystem::temp_directory_path() / "slamshaft-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data()))
        return 1;
    FileSystem::setPersistentDataPath(folder);
    {
        Engine engine;
        SaveGameController& controller =
            engine.scene().createObject("SaveGameController").addComponent<SaveGameController>();
        fill(controller.SaveGameData());
        controller.SaveGame();
        const auto save = [&](int i) {
            controller.SaveGameData().Coin = i;
            controller.SaveGame();
        };
        const auto load = [&](int) { controller.LoadGame(); };
        SaveGameData record = controller.SaveGameData();
        std::string text;
        const auto encode = [&](int i) {
            record.Coin = i;
            SaveGameFile::Write(record, text);
        };
        encode(0);

        // From the call until the file is on the disk, each save on its own.
        std::vector<double> latencies;
        for (int i = 0; i < calls; ++i) {
            const auto start = Clock::now();
            save(i);
            controller.FlushSave();
            latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        std::sort(latencies.begin(), latencies.end());
        double sum = 0.0;
        for (double l : latencies)
            sum += l;
        const double inFrame = microsecondsPerCall(calls, save);
        controller.FlushSave();

        const std::string path = FileSystem::path(SaveGameController::FileName);
        std::printf("save file: %zu bytes\n", FileSystem::readAllText(path, SaveGameData::MaxFileBytes)->size());
        std::printf("save, in the frame (text, digest, hand-over):  %8.1f us/call\n", inFrame);
        std::printf("save on the disk (atomic write with fsync): mean %.2f ms, p99 %.2f ms, worst %.2f ms\n",
                    sum / calls, latencies[static_cast<size_t>(calls) * 99 / 100], latencies.back());
        std::printf("load (read, parse, digest check):             %8.1f us/call\n", microsecondsPerCall(calls, load));
        std::printf("text and digest only, no file:                %8.1f us/call\n", microsecondsPerCall(calls, encode));
        std::printf("heap allocations per save:                    %8.1f\n", allocationsPerCall(calls, save));
        controller.FlushSave();
        std::printf("heap allocations per load:                    %8.1f\n", allocationsPerCall(calls, load));
        std::printf("heap allocations per text and digest:         %8.1f\n", allocationsPerCall(calls, encode));
        std::printf("hacked after the run: %s\n", controller.Hacked() ? "yes" : "no");
    }
    std::filesystem::remove_all(folder);
    return 0;
}
