#include "engine/platform/DateTime.h"
#include "game/state/DeploymentSettings.h"
#include "tests/game/flow/ProgramRunTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using Json = nlohmann::json;

// Five runs started in one launch (four left for the menu through the pause), the fifth played to
// its end: the game over that follows may ask for a rating.
std::string fiveRuns()
{
    std::string script = "wait 30\ntap Play\nwait 80\n";
    for (int run = 2; run <= 5; ++run)
        script += "tap Pause\nwait 40\ntap PauseMainMenu\nwait 40\ntap Play\nwait 80\n";
    return script + "wait 1000\n";
}
constexpr int FiveRunsFrames = 30 + 80 + 4 * 160 + 1000;

// Points on the star slider in the 450 x 800 window: the second and the fourth star.
constexpr const char* TwoStars = "tap 165 445\nwait 10\n";
constexpr const char* FourStars = "tap 300 445\nwait 10\n";

// No ad fills: the fifth run goes straight to its game over.
class RateGameFlowTest : public ProgramRunTest {
protected:
    // A returning player of the given age range.
    void save(int ageRange = 3)
    {
        SaveGameData record = answered();
        record.AgeRangeType = ageRange;
        writeSave(record);
    }
    Json saved() const
    {
        std::ifstream in(data.file("GameData.dat"));
        return Json::parse(in, nullptr, false);
    }
    // The shipped deployment settings, which the program reads.
    static Json deployment()
    {
        std::ifstream in(DeploymentSettings::defaultPath());
        return Json::parse(in, nullptr, false);
    }
};

TEST_F(RateGameFlowTest, AfterFiveRunsTheGameOverAsksOnAndroidAndFourStarsOpenTheStore)
{
    save();
    const Json asked = run(fiveRuns(), FiveRunsFrames, noAdsFlag());
    EXPECT_EQ(asked["ui"]["activeUI"], "RateGame");
    EXPECT_EQ(asked["ui"]["stack"].back(), "RateGame");
    EXPECT_EQ(asked["rate"]["stars"], 0);

    const Json rated = run(fiveRuns() + FourStars + "tap RateSubmit\nwait 30\n", FiveRunsFrames + 41, noAdsFlag());
    EXPECT_EQ(rated["ui"]["activeUI"], "GameOver") << "the game over stays under the closed prompt";
    EXPECT_EQ(rated["rate"]["stars"], 0) << "closing puts the stars out";
    const std::string store = deployment()["store"]["androidUrl"];
    ASSERT_EQ(rated["openedLinks"].size(), 1u);
    EXPECT_EQ(rated["openedLinks"][0], store);
    EXPECT_FALSE(saved()["UIRateGameEnabled"].get<bool>());
}

TEST_F(RateGameFlowTest, TwoStarsOpenTheFeedbackMail)
{
    save();
    const Json rated = run(fiveRuns() + TwoStars + "tap RateSubmit\nwait 30\n", FiveRunsFrames + 41, noAdsFlag());
    const std::string address = deployment()["links"]["feedbackEmail"];
    const std::string version = saved()["Version"];
    ASSERT_EQ(rated["openedLinks"].size(), 1u);
    EXPECT_EQ(rated["openedLinks"][0], "mailto:" + address + "?subject=Slam Shaft Issue - Android V" + version +
                                           "&body=Please tell us your issue: ");
    EXPECT_FALSE(saved()["UIRateGameEnabled"].get<bool>()) << "any answer switches the prompt off";
}

// Later puts the prompt off for a day of the clock: the next launch's game overs do not ask.
TEST_F(RateGameFlowTest, LaterPostponesItByADay)
{
    save();
    const Json later = run(fiveRuns() + "tap RateLater\nwait 30\n", FiveRunsFrames + 31, noAdsFlag());
    EXPECT_EQ(later["ui"]["activeUI"], "GameOver");
    EXPECT_TRUE(later["openedLinks"].empty());
    const Json record = saved();
    EXPECT_TRUE(record["UIRateGameEnabled"].get<bool>());
    // The headless clock starts at 2025-01-01 12:00:00 and runs with the frames.
    const std::int64_t start = DateTime::fromFields(2025, 1, 1, 12, 0, 0)->ticks();
    const std::int64_t next = record["UIRateGameNextShowTime"];
    const double ahead = static_cast<double>(next - start) / DateTime::TicksPerSecond;
    EXPECT_GE(ahead, 86400.0);
    EXPECT_LE(ahead, 86400.0 + FiveRunsFrames / 60.0 + 1.0);

    const Json again = run(fiveRuns(), FiveRunsFrames, noAdsFlag() + " --clock '2025-01-02 11:00:00'");
    EXPECT_EQ(again["ui"]["activeUI"], "GameOver") << "not yet due an hour before";
    const Json due = run(fiveRuns(), FiveRunsFrames, noAdsFlag() + " --clock '2025-01-02 12:30:00'");
    EXPECT_EQ(due["ui"]["activeUI"], "RateGame");
}

struct Profile {
    const char* name;
    const char* flags;
    int ageRange;
    bool asks;
    // The editor offers a continue first, which the player turns down.
    bool continueOffer = false;
};

class RateGameProfileTest : public RateGameFlowTest, public ::testing::WithParamInterface<Profile> {};

// The star panel exists on Android and in the editor; iOS never asks, nor does anyone ask a child.
TEST_P(RateGameProfileTest, OnlyTheAndroidPanelAsksAndNeverAChild)
{
    const Profile profile = GetParam();
    save(profile.ageRange);
    const std::string decline = profile.continueOffer ? "tap ContinueNo\nwait 40\n" : "";
    const Json state = run(fiveRuns() + decline, FiveRunsFrames + (profile.continueOffer ? 41 : 0),
                           noAdsFlag() + " " + profile.flags);
    EXPECT_EQ(state["ui"]["activeUI"], profile.asks ? "RateGame" : "GameOver");
}

INSTANTIATE_TEST_SUITE_P(Profiles, RateGameProfileTest,
                         ::testing::Values(Profile{"Editor", "--platform editor", 3, true, true},
                                           Profile{"IOS", "--platform ios", 3, false},
                                           Profile{"AndroidChild", "--platform android", 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
