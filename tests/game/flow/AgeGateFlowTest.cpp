#include "game/state/SaveGameData.h"
#include "tests/engine/files/WrittenFile.h"
#include "tests/game/flow/ProgramRunTest.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

// The age form through the real program, as a player meets it on a first launch.
class AgeGateFlowTest : public ProgramRunTest {
protected:
    AgeGateFlowTest() { firstLaunch(); }

    SaveGameData saved() const
    {
        return SaveGameData::FromJsonText(readWrittenFile(data.file("GameData.dat")).value_or("")).value_or(SaveGameData{});
    }
};

// Until the month, the day and the year make a date, SUBMIT takes no tap; born in 1990, the player
// plays as an adult: the answer is saved, the music starts, the main menu comes; the next launch
// does not ask.
TEST_F(AgeGateFlowTest, AFirstLaunchAsksOnceAndAnAdultGoesOnToTheMainMenu)
{
    const std::string script = "wait 5\n" + pickMonth("June") + fillField("AgeDay", "15") + "wait 5\n" +
                               fillField("AgeYear", "1990") + "tap AgeSubmit\nwait 30\n";
    const Json state = run(script, 80, traceFlag("privacy,ui.activeUI,audio.musicVolume,audio.effectsVolume"));

    const std::vector<Json> frames = trace();
    ASSERT_FALSE(frames.empty());
    const Json& first = frames.front();
    EXPECT_TRUE(first.at("privacy").at("formShown").get<bool>());
    EXPECT_EQ(first.at("ui.activeUI"), "Display") << "no screen while the form asks";
    // The playlist runs on, muted, as it does under an ad.
    EXPECT_EQ(first.at("audio.musicVolume"), 0.0) << "the game is silent";
    EXPECT_EQ(first.at("audio.effectsVolume"), 0.0);
    // SUBMIT is on exactly while a month is picked and the day and the year are filled in.
    bool enabled = false;
    for (const Json& frame : frames) {
        const Json& privacy = frame.at("privacy");
        if (!privacy.at("formShown").get<bool>())
            break;
        const bool filled = privacy.at("month") != "Month" && !privacy.at("day").get<std::string>().empty() &&
                            !privacy.at("year").get<std::string>().empty();
        EXPECT_EQ(privacy.at("submitEnabled").get<bool>(), filled) << "frame " << frame.at("frame");
        enabled = enabled || filled;
    }
    EXPECT_TRUE(enabled);

    EXPECT_EQ(state.at("privacy").at("ageRange"), "EighteenAndOlder");
    EXPECT_FALSE(state.at("privacy").at("formShown").get<bool>());
    EXPECT_EQ(state.at("ui").at("activeUI"), "MainMenu");
    EXPECT_TRUE(state.at("audio").at("musicPlaying").get<bool>());
    EXPECT_NEAR(state.at("audio").at("musicVolume").get<double>(), 0.4575, 0.0001);
    EXPECT_EQ(saved().AgeRangeType, 3);

    const Json next = run("wait 30\n", 30);
    EXPECT_FALSE(next.at("privacy").at("formShown").get<bool>());
    EXPECT_EQ(next.at("privacy").at("ageRange"), "EighteenAndOlder");
    EXPECT_EQ(next.at("ui").at("activeUI"), "MainMenu");
}

// Each value as the form shows it once its field is left; a future year is the clock's year.
TEST_F(AgeGateFlowTest, TheDayAndTheYearAreClampedToADate)
{
    const struct {
        const char* month;
        const char* year;
        const char* day;
        const char* dayShown;
        const char* yearShown;
    } cases[] = {
        {"January", "1990", "0", "1", "1990"},  {"May", "1990", "35", "31", "1990"},
        {"June", "1990", "31", "30", "1990"},   {"February", "2004", "30", "29", "2004"},
        {"February", "2003", "30", "28", "2003"}, {"February", "1900", "29", "28", "1900"},
        {"March", "1850", "7", "7", "1900"},    {"March", "2040", "7", "7", "2031"},
    };
    for (const auto& c : cases) {
        const std::string script =
            "wait 5\n" + pickMonth(c.month) + fillField("AgeYear", c.year) + fillField("AgeDay", c.day) + "wait 2\n";
        const Json state = run(script, 60, "--clock '2031-06-01 12:00:00'");
        const Json& privacy = state.at("privacy");
        EXPECT_EQ(privacy.at("month"), c.month);
        EXPECT_EQ(privacy.at("day"), c.dayShown) << c.day << " " << c.month << " " << c.year;
        EXPECT_EQ(privacy.at("year"), c.yearShown) << c.day << " " << c.month << " " << c.year;
        EXPECT_TRUE(privacy.at("submitEnabled").get<bool>()) << c.day << " " << c.month << " " << c.year;
    }
}

// Letters, signs and extra digits never reach the fields; a year of eleven nines comes out as the
// current year. Born this year, the player is a child: nothing is sent, nothing shows for children.
TEST_F(AgeGateFlowTest, WhatIsNoDateIsNotTakenAndAChildIsDecided)
{
    const std::string script = "wait 5\n" + pickMonth("May") + fillField("AgeDay", "a-1+2b345678901") +
                               fillField("AgeYear", "-x99999999999") + "tap AgeSubmit\nwait 30\n";
    const Json state = run(script, 80, traceFlag("privacy"));
    const std::vector<Json> frames = trace();
    bool sawDay = false;
    for (const Json& frame : frames) {
        const Json& privacy = frame.at("privacy");
        sawDay = sawDay || privacy.at("day") == "12";
        for (const char* key : {"day", "year"})
            EXPECT_EQ(privacy.at(key).get<std::string>().find_first_not_of("0123456789"), std::string::npos)
                << key << " at frame " << frame.at("frame");
    }
    EXPECT_TRUE(sawDay) << "the first two digits, and no more";
    EXPECT_EQ(state.at("privacy").at("year"), "2025");
    EXPECT_EQ(state.at("privacy").at("ageRange"), "YoungerThanThirteen");
    EXPECT_EQ(state.at("ui").at("activeUI"), "MainMenu");
    EXPECT_EQ(state.at("analytics").at("events"), Json::array());
    EXPECT_GE(state.at("analytics").at("suppressed").get<int>(), 1) << "the main menu's first display";
    EXPECT_EQ(saved().AgeRangeType, 1);
}

// A saved range that names no range is asked again.
TEST_F(AgeGateFlowTest, ASavedRangeThatIsNoRangeAsksAgain)
{
    for (int range : {7, -1}) {
        SaveGameData record = answered();
        record.AgeRangeType = range;
        writeSave(record);
        const Json state = run("wait 10\n", 10);
        EXPECT_TRUE(state.at("privacy").at("formShown").get<bool>()) << range;
        EXPECT_EQ(state.at("privacy").at("ageRange"), "None") << range;
        EXPECT_EQ(state.at("ui").at("activeUI"), "Display") << range;
    }
}

// A save that cannot be written: the answer holds for the launch, and the next launch asks again.
TEST_F(AgeGateFlowTest, AnAnswerThatCannotBeSavedHoldsForTheLaunch)
{
    std::filesystem::create_directory(data.file("GameData.dat"));
    const Json state = run(answerAgeForm("1990"), 80);
    EXPECT_EQ(state.at("privacy").at("ageRange"), "EighteenAndOlder");
    EXPECT_EQ(state.at("ui").at("activeUI"), "MainMenu");
    int saveLines = 0;
    for (const Json& line : state.at("log"))
        saveLines += line.get<std::string>().find("GameData.dat") != std::string::npos ? 1 : 0;
    EXPECT_EQ(saveLines, 1) << state.at("log").dump();
    EXPECT_TRUE(run("wait 10\n", 10).at("privacy").at("formShown").get<bool>());
}

// The link opens the publisher's privacy page, once for a quick second tap.
TEST_F(AgeGateFlowTest, ThePrivacyPolicyOpensOnceForADoubleTap)
{
    const Json asked = run("wait 5\n", 5);
    const Json& link = asked.at("ui").at("buttons").back();
    ASSERT_EQ(link.at("name"), "PrivacyPolicy");
    const Json& rect = link.at("rect");
    const std::string point = std::to_string(rect[0].get<double>() + rect[2].get<double>() * 0.5) + " " +
                              std::to_string(rect[1].get<double>() + rect[3].get<double>() * 0.5);
    const Json state = run("wait 5\ntap PrivacyPolicy\nwait 4\ntap " + point + "\nwait 5\n", 20, "--no-open-urls");
    EXPECT_EQ(state.at("openedLinks"), Json::array({"https://www.venmark.example.com/privacy-policy"}));
    EXPECT_TRUE(state.at("privacy").at("formShown").get<bool>());
}

// A game reset clears the answer: the launch plays on as decided, and the next one asks again.
TEST_F(AgeGateFlowTest, AGameResetAsksAgainAtTheNextLaunch)
{
    writeSave(answered());
    const Json reset = run("wait 30\ntap Options\nwait 40\ntap ResetGame\nwait 30\ntap ConfirmYes\nwait 30\n", 130);
    EXPECT_EQ(reset.at("privacy").at("ageRange"), "EighteenAndOlder");
    EXPECT_EQ(saved().AgeRangeType, 0);
    const Json next = run("wait 10\n", 10);
    EXPECT_TRUE(next.at("privacy").at("formShown").get<bool>());
    EXPECT_EQ(next.at("ui").at("activeUI"), "Display");
}

// The credits' link to the social page is for players of 13 and over.
TEST_F(AgeGateFlowTest, TheSocialPageIsNotOfferedToAChild)
{
    for (const int range : {1, 2, 3}) {
        SaveGameData record = answered();
        record.AgeRangeType = range;
        writeSave(record);
        const Json state = run("wait 30\ntap Credits\nwait 40\n", 70);
        bool offered = false;
        for (const Json& button : state.at("ui").at("buttons"))
            offered = offered || button.at("name") == "SocialPage";
        EXPECT_EQ(offered, range != 1) << "range " << range;
    }
}

}  // namespace
