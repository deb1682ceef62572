/*
 * Checks the menu's cross-promotion icon and remove-ads button against a local publisher server
 * with a fixed answer. The constructor starts the server and writes a deployment file pointing at
 * it, which each launch then uses. Launches within one test share a data folder, so a later one
 * shows what the program remembered of an earlier tap or purchase.
 */
#include "tests/game/flow/ProgramRunTest.h"
#include "tools/publisher-server/PublisherServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

using Json = nlohmann::json;

// The store pages of the duplicates answer, by id (the first entry of an id counts).
const std::map<int, std::string> StorePages{
    {7, "https://play.example.com/store/apps/details?id=com.venmark.towertumble&utm_campaign=slamshaft"},
    {3, "https://play.example.com/store/apps/details?id=com.venmark.orbithopper&utm_campaign=slamshaft"},
};

// The program against a local publisher server whose cross-promotion answer lists ids 7, 3, 7 and 5,
// with the game's own id 5.
class MarketingFlowTest : public ProgramRunTest {
protected:
    MarketingFlowTest()
    {
        PublisherServer::Options options;
        options.promotionAnswer = PublisherServer::PromotionAnswer::Duplicates;
        server = std::make_unique<PublisherServer>(options, [](const std::string&) {});
        // A fatal assertion returns from its function, which a constructor does not allow, so this
        // check is a non-fatal one.
        EXPECT_NE(server->bind(), 0);
        server->start();
        std::ifstream shipped(SLAMSHAFT_SOURCE_DIR "/assets/deployment.json");
        Json deployment = Json::parse(shipped);
        deployment["houseAds"]["host"] = server->baseUrl();
        deployment["crossPromotion"]["host"] = server->baseUrl();
        // Makes entry 5 of the answer the game itself, which must not be offered to its own
        // player.
        deployment["glintcrest"]["androidId"] = 5;
        std::ofstream(data.file("publisher.json")) << deployment.dump(2);
    }
    Json play(const std::string& script, int frames)
    {
        return run(script, frames, "--deployment '" + data.file("publisher.json") + "'");
    }

    std::unique_ptr<PublisherServer> server;
};

TEST_F(MarketingFlowTest, TheIconSlidesInOpensItsStorePageAndIsNeverOfferedAgain)
{
    const Json first = play("wait 150\n", 150);
    // From 7, 3, 7, 5 the repeated 7 and the game's own 5 drop out, and the rest is in ascending
    // order.
    EXPECT_EQ(first["marketing"]["pidList"], Json::array({3, 7}));
    EXPECT_EQ(first["marketing"]["available"], Json::array({3, 7}));
    EXPECT_EQ(first["marketing"]["crossPromotionDisplayed"], true);
    EXPECT_EQ(first["marketing"]["removeAdsDisplayed"], true);

    const Json tapped = play("wait 150\ntap CrossPromotion\nwait 30\n", 185);
    ASSERT_EQ(tapped["openedLinks"].size(), 1u);
    const std::string opened = tapped["openedLinks"][0];
    // Either game may be the one on offer, so the opened link tells which was tapped: if it was 7,
    // the one left is 3, and the other way round.
    const auto followed =
        std::find_if(StorePages.begin(), StorePages.end(), [&](const auto& page) { return page.second == opened; });
    ASSERT_NE(followed, StorePages.end()) << opened;
    const int other = followed->first == 7 ? 3 : 7;
    EXPECT_EQ(tapped["marketing"]["available"], Json::array({other}));
    EXPECT_EQ(tapped["marketing"]["crossPromotionDisplayed"], false);

    // The next launch offers only the other game.
    const Json again = play("wait 150\n", 150);
    // The tap does not shorten the list taken from the server's answer; only the available games
    // lose the one already followed, and that survives the restart.
    EXPECT_EQ(again["marketing"]["pidList"], Json::array({3, 7}));
    EXPECT_EQ(again["marketing"]["available"], Json::array({other}));
    EXPECT_EQ(again["marketing"]["crossPromotionDisplayed"], true);
}

TEST_F(MarketingFlowTest, AfterTheRemoveAdsPurchaseTheButtonNeverShowsAgain)
{
    // The first tap opens the store and the second buys; the waits give each screen time to
    // respond before the next step.
    const Json bought = play("wait 150\ntap RemoveAds\nwait 40\ntap StoreBuy\nwait 40\n", 235);
    EXPECT_EQ(bought["iap"]["purchases"], Json::array({"remove_ads_slamshaft"}));
    EXPECT_EQ(bought["marketing"]["removeAdsDisplayed"], false);

    const Json again = play("wait 150\n", 150);
    // The icon being up shows that the menu had time to bring in its offers, so the missing button
    // is not merely late.
    EXPECT_EQ(again["marketing"]["crossPromotionDisplayed"], true);
    EXPECT_EQ(again["marketing"]["removeAdsDisplayed"], false);
}

}  // namespace
