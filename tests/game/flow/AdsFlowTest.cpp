#include "tests/game/flow/ProgramRunTest.h"

#include "game/state/SaveGameData.h"
#include "game/state/SaveGameFile.h"
#include "tests/engine/files/WrittenFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using Json = nlohmann::json;

// The ads and purchases of the real program on the desktop stand-ins, as a player meets them.
class AdsFlowTest : public ProgramRunTest {
protected:
    SaveGameData saved() const
    {
        return SaveGameData::FromJsonText(readWrittenFile(data.file("GameData.dat")).value_or("")).value_or(SaveGameData{});
    }
};

// Untouched, the run's countdown ends about 17 s after Play; the continue offer is up then.
constexpr const char* ToTheContinue = "wait 30\ntap Play\nwait 1060\n";
// The video's 15 s and a moment.
constexpr const char* WholeVideo = "wait 910\n";
// Into the coin-pack screen from the main menu.
constexpr const char* ToTheCoinPacks = "wait 30\ntap Shop\nwait 30\ntap ShopCoinPacks\nwait 30\n";

// On android a filled video pays the continue: Yes plays it, silent; watched to the end the
// countdown is full again and the run goes on; closed early, the game over follows.
TEST_F(AdsFlowTest, AFailedRunIsContinuedByAWatchedVideo)
{
    const std::string yes = std::string(ToTheContinue) + "tap ContinueYes\nwait 30\n";
    const Json watching = run(yes, 1125);
    EXPECT_EQ(watching["ui"]["activeUI"], "GameContinue");
    EXPECT_EQ(watching["ads"]["overlay"], "video");
    EXPECT_EQ(watching["audio"]["musicVolume"], 0.0);

    const Json continued = run(yes + WholeVideo + "tap AdClose\nwait 30\n", 2070);
    EXPECT_EQ(continued["ads"]["overlay"], nullptr);
    EXPECT_EQ(continued["ads"]["videosShown"], 1);
    EXPECT_EQ(continued["ui"]["activeUI"], "Game");
    EXPECT_TRUE(continued["world"]["countdownRunning"].get<bool>());
    EXPECT_GT(continued["world"]["countdown"].get<double>(), 14.0) << "a full countdown again";
    EXPECT_GT(continued["audio"]["musicVolume"].get<double>(), 0.4);

    const Json early = run(yes + "wait 60\ntap AdClose\nwait 30\n", 1215);
    EXPECT_EQ(early["ui"]["activeUI"], "GameOver");
    EXPECT_EQ(early["ads"]["overlay"], "interstitial") << "the first game over's interstitial";
}

// With no ad to be had, a failed run goes straight to the game over and a video offer says so.
TEST_F(AdsFlowTest, WithoutFillTheContinueIsSkippedAndTheOfferSaysSo)
{
    const std::string noFill = noAdsFlag();
    run(std::string(ToTheContinue) + "wait 10\n", 1100, noFill + " " + traceFlag("ui.activeUI"));
    bool offered = false;
    for (const Json& frame : trace())
        offered = offered || frame["ui.activeUI"] == "GameContinue";
    EXPECT_FALSE(offered);
    EXPECT_EQ(dump()["ui"]["activeUI"], "GameOver");

    const Json told = run("wait 30\ntap AdsOffVideo\nwait 30\ntap ConfirmYes\nwait 30\n", 92, noFill);
    EXPECT_EQ(told["ui"]["activeUI"], "Info");
    EXPECT_EQ(told["ui"]["dialog"]["title"], "Reward Video Ad");
    EXPECT_EQ(told["ui"]["dialog"]["content"], "Sorry, no reward ads available. Please try again later!");
}

// The ad-free hour: the video pays it; banner and interstitial refuse for 60 minutes of the
// simulated clock, and come back after.
TEST_F(AdsFlowTest, TheAdFreeHourKeepsBannerAndInterstitialAwayForAnHour)
{
    // The first video loads in 1.5 s.
    const Json paid = run(std::string("wait 100\ntap AdsOffVideo\nwait 30\ntap ConfirmYes\nwait 10\n") + WholeVideo +
                              "tap AdClose\nwait 30\ntap Play\nwait 120\n",
                          1235);
    EXPECT_TRUE(saved().AdsTemporarilyDisabled);
    EXPECT_EQ(paid["ads"]["videosShown"], 1);
    EXPECT_EQ(paid["ads"]["banner"], "hidden");

    const std::string toTheGameOver = "wait 30\ntap Play\nwait 1060\ntap ContinueNo\nwait 30\n";
    const Json within = run(toTheGameOver, 1125, "--clock '2025-01-01 12:59:00'");
    EXPECT_TRUE(saved().AdsTemporarilyDisabled);
    EXPECT_EQ(within["ui"]["activeUI"], "GameOver");
    EXPECT_EQ(within["ads"]["banner"], "hidden");
    EXPECT_EQ(within["ads"]["interstitialsShown"], 0);

    const Json after = run(toTheGameOver, 1125, "--clock '2025-01-01 13:01:00'");
    EXPECT_FALSE(saved().AdsTemporarilyDisabled);
    EXPECT_EQ(after["ads"]["banner"], "network");
    EXPECT_EQ(after["ads"]["overlay"], "interstitial");
}

// Remove-ads bought on the store's sheet: no banner and no interstitial from then on, after a
// restart too; a coin pack bought twice grants twice.
TEST_F(AdsFlowTest, PurchasesOnTheStoreSheetAreGranted)
{
    const Json bought = run(std::string(ToTheCoinPacks) +
                                "tap CoinPack1\nwait 20\ntap StoreBuy\nwait 20\ntap CoinPack1\nwait 20\ntap StoreBuy\n"
                                "wait 20\ntap CoinPack3\nwait 20\ntap StoreCancel\nwait 20\n"
                                "tap CoinPacksRemoveAds\nwait 20\ntap StoreBuy\nwait 20\n",
                            290);
    EXPECT_EQ(bought["iap"]["purchases"],
              Json::array({"currencyproduct1_slamshaft", "currencyproduct1_slamshaft", "remove_ads_slamshaft"}));
    EXPECT_EQ(bought["coin"], 1000);
    EXPECT_FALSE(saved().AdsEnabled);

    const Json restarted = run("wait 30\ntap Play\nwait 1060\ntap ContinueNo\nwait 30\n", 1125);
    EXPECT_EQ(restarted["ui"]["activeUI"], "GameOver");
    EXPECT_EQ(restarted["ads"]["banner"], "hidden");
    EXPECT_EQ(restarted["ads"]["interstitialsShown"], 0);
}

// On ios the options' restore brings remove-ads back on a fresh save with the same store account.
TEST_F(AdsFlowTest, ARestoreOnIosBringsRemoveAdsBack)
{
    const std::string buy = "tap CoinPacksRemoveAds\nwait 20\ntap StoreBuy\nwait 20\n";
    run(ToTheCoinPacks + buy, 130, "--platform ios");
    ASSERT_FALSE(saved().AdsEnabled);
    writeSave(answered());
    const Json restored = run("wait 30\ntap Options\nwait 30\ntap RestorePurchases\nwait 10\n", 72, "--platform ios");
    EXPECT_FALSE(saved().AdsEnabled);
    EXPECT_EQ(restored["iap"]["purchases"], Json::array({"remove_ads_slamshaft"}));
}

// Every request is tagged for the player's age; under 13 nothing is sold.
TEST_F(AdsFlowTest, RequestsCarryTheAgeRangeAndChildrenBuyNothing)
{
    struct Case {
        int ageRange;
        bool childDirected;
        Json extras;
        bool sells;
    };
    const Case cases[] = {
        {1, true, {{"max_ad_content_rating", "PG"}}, false},
        {2, false, {{"tag_for_under_age_of_consent", "true"}, {"max_ad_content_rating", "T"}}, true},
        {3, false, Json::object(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ageRange);
        SaveGameData record = answered();
        record.AgeRangeType = c.ageRange;
        writeSave(record);
        const Json state = run("wait 30\n", 30);
        EXPECT_EQ(state["ads"]["lastRequest"]["childDirected"], c.childDirected);
        EXPECT_EQ(state["ads"]["lastRequest"]["extras"], c.extras);
        EXPECT_EQ(state["iap"]["initialized"], c.sells);
        EXPECT_EQ(state["iap"]["products"].size(), c.sells ? 4u : 0u);
    }
}

}  // namespace
