#include "game/state/SaveGameData.h"
#include "tests/game/flow/ProgramRunTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

// The best score on the game-over screen and the main menu, from the save record the program
// finds when it starts.
class BestScoreFlowTest : public ProgramRunTest {
protected:
    void save(int highScore, int level = 1)
    {
        SaveGameData record = answered();
        record.HighScore = highScore;
        record.Level = level;
        writeSave(record);
    }
    // The game-over screen's texts in the first frame of each time it came up.
    std::vector<Json> gameOvers() const
    {
        std::vector<Json> overs;
        bool up = false;
        for (const Json& frame : trace()) {
            const bool now = frame.at("ui.activeUI") == "GameOver";
            if (now && !up)
                overs.push_back(frame.at("ui.gameOver"));
            up = now;
        }
        return overs;
    }
};

// Untouched, the run's countdown ends about 16 s after Play with nothing scored.
constexpr const char* IdleRun = "wait 30\ntap Play\nwait 1000\n";

TEST_F(BestScoreFlowTest, AGameOverShowsTheRunsScoreBesideTheBestAndTheMenuTheBest)
{
    save(1234);
    const Json over = run(IdleRun, 1040, noAdsFlag());
    EXPECT_EQ(over["ui"]["activeUI"], "GameOver");
    EXPECT_EQ(over["ui"]["gameOver"]["score"], "0");
    EXPECT_EQ(over["ui"]["gameOver"]["best"], "1,234");
    EXPECT_FALSE(over["ui"]["gameOver"]["newBest"].get<bool>());
    const Json menu = run(std::string(IdleRun) + "tap GameOverMainMenu\nwait 30\n", 1070, noAdsFlag());
    EXPECT_EQ(menu["ui"]["mainMenu"]["best"], "1,234");
}

// The game starts again with a best of 1 saved, and the autoplay, hampered by a second hand, plays
// run after run: each game over shows the best so far, lit up exactly when its run has just beaten
// it, and the next start's menu shows the best.
TEST_F(BestScoreFlowTest, ANewBestAfterARestartIsHighlighted)
{
    save(1, 10);
    run(jabbingTheJumpKey(150, 3600), 3600,
        noAdsFlag() + " --autoplay --seed 5 " + traceFlag("ui.activeUI,ui.gameOver"));
    const std::vector<Json> overs = gameOvers();
    ASSERT_GE(overs.size(), 2u);
    int best = 1;
    int newBests = 0;
    for (const Json& over : overs) {
        SCOPED_TRACE(over.dump());
        const int score = std::stoi(over.at("score").get<std::string>());
        const bool beaten = score > best;
        best = std::max(best, score);
        EXPECT_EQ(over.at("best"), std::to_string(best));
        EXPECT_EQ(over.at("newBest"), beaten);
        newBests += beaten;
    }
    EXPECT_GE(newBests, 1) << "a run beat the saved best";

    const Json menu = run("wait 30\n", 30);
    EXPECT_EQ(menu["ui"]["mainMenu"]["best"], std::to_string(best));
}

}  // namespace
