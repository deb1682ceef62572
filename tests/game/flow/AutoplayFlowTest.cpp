#include "engine/core/Engine.h"
#include "engine/host/GameHost.h"
#include "game/scenes/SceneCatalog.h"
#include "game/state/SaveGameFile.h"
#include "game/world/Autoplay.h"
#include "tests/engine/files/TempFolder.h"
#include "tests/engine/files/WrittenFile.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

std::map<std::string, int> madeByPool(const Json& state)
{
    std::map<std::string, int> made;
    for (const auto& [name, pool] : state.at("pools").items())
        made[name] = pool.at("made").get<int>();
    return made;
}

class AutoplayFlowTest : public ::testing::Test {
protected:
    AutoplayFlowTest()
    {
        SceneCatalog::registerScenes();
        Autoplay::setEnabled(true);
    }
    ~AutoplayFlowTest() override { Autoplay::setEnabled(false); }

    TempFolder data;
};

// A minute of autoplay on the real game scene, in-process: pieces break, coins are collected, the
// level advances, and the pools reach their working size early and then stay there.
TEST_F(AutoplayFlowTest, AMinuteOfPlayAdvancesTheLevelWithBoundedPools)
{
    HostOptions options;
    options.headless = true;
    options.quiet = true;
    options.seed = 3;
    options.dataDir = data.path();
    options.sceneName = "Game";
    GameHost host(options);
    ASSERT_TRUE(host.start());
    for (int i = 0; i < 1800; ++i)
        host.frame();
    const Json half = host.engine().state().snapshot();
    for (int i = 0; i < 1800; ++i)
        host.frame();
    const Json end = host.engine().state().snapshot();
    EXPECT_EQ(host.finish(), GameHost::ExitOk);

    const Json& world = end.at("world");
    EXPECT_GE(world.at("level").get<int>(), 2);
    EXPECT_TRUE(world.at("gamePlaying").get<bool>()) << "the run is still going after a minute";
    EXPECT_GT(end.at("autoplay").at("taps").get<int>(), 10);
    EXPECT_LT(end.at("camera").at("position")[1].get<float>(), -30.0f) << "the camera followed the player down";
    const std::map<std::string, int> madeHalfway = madeByPool(half);
    EXPECT_EQ(madeByPool(end), madeHalfway) << "no pool grew in the second half minute";
    for (const auto& [name, made] : madeHalfway)
        EXPECT_LE(made, 16) << name;
    const auto saved = readWrittenFile(data.file("GameData.dat"));
    ASSERT_TRUE(saved.has_value());
    const Json record = Json::parse(*saved);
    EXPECT_GE(record.at("Coin").get<int>(), 1);
    EXPECT_EQ(record.at("Level").get<int>(), world.at("level").get<int>());
}

// From level 9 on, pieces are 0.625 units long: a slam breaks one only with both side triggers over
// it, which leaves a window of 0.34 units for the slam to come down in. The autoplay aims for that
// window, so the shaft keeps yielding at high levels.
TEST_F(AutoplayFlowTest, AtHighLevelsTheAutoplayStillBreaksPieces)
{
    SaveGameData record;
    record.Level = 20;
    ASSERT_TRUE(FileSystem::writeAllText(data.file("GameData.dat"), SaveGameFile::Write(record)));
    HostOptions options;
    options.headless = true;
    options.quiet = true;
    options.dataDir = data.path();
    options.sceneName = "Game";
    options.frames = 3600;
    GameHost host(options);
    ASSERT_TRUE(host.start());
    while (!host.finished())
        host.frame();
    const Json end = host.engine().state().snapshot();
    EXPECT_EQ(host.finish(), GameHost::ExitOk);
    EXPECT_GE(end.at("world").at("level").get<int>(), 21);
}

// The documented command: the program itself with --autoplay and a state dump.
TEST_F(AutoplayFlowTest, TheProgramPlaysHeadlessWithAutoplay)
{
    const std::string dump = data.file("s.json");
    const std::string command = std::string(SLAMSHAFT_BINARY) + " --headless --autoplay --frames 3600 --quiet --data-dir '" +
                                data.path() + "' --dump-state '" + dump + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(dump);
    const Json state = Json::parse(in);
    EXPECT_GE(state.at("world").at("level").get<int>(), 2);
    EXPECT_GT(state.at("world").at("livePlatforms").get<int>(), 4);
    for (const char* key : {"platformsBroken", "countdown", "gamePlaying", "liveCoins", "liveEnemies", "platformPositionY"})
        EXPECT_TRUE(state.at("world").contains(key)) << key;
    for (const char* key : {"state", "position", "grounded"})
        EXPECT_TRUE(state.at("player").contains(key)) << key;
    EXPECT_EQ(state.at("camera").at("position").size(), 3u);
    for (const auto& [name, pool] : state.at("pools").items()) {
        EXPECT_LE(pool.at("made").get<int>(), 16) << name;
        EXPECT_LE(pool.at("free").get<int>(), pool.at("made").get<int>()) << name;
    }
    const auto saved = readWrittenFile(data.file("GameData.dat"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_GE(Json::parse(*saved).at("Coin").get<int>(), 1);
}

}  // namespace
