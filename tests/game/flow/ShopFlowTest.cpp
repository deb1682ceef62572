#include "game/state/SaveGameData.h"
#include "tests/engine/files/WrittenFile.h"
#include "tests/game/flow/ProgramRunTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace {

// The real program, headless in its 450 x 800 window, going to the shop from the main menu.
class ShopFlowTest : public ProgramRunTest {
protected:
    void save(int coins)
    {
        SaveGameData record = answered();
        record.Coin = coins;
        writeSave(record);
    }
    SaveGameData saved() const
    {
        const std::string text = readWrittenFile(data.file("GameData.dat")).value_or("");
        return SaveGameData::FromJsonText(text).value_or(SaveGameData{});
    }
    // The height of the middle of the shop's page, in window pixels.
    static constexpr int PageY = 196;
};

constexpr const char* ToTheShop = "wait 30\ntap Shop\nwait 30\n";

// The second skin costs 40 coins: bought with a tap, worn with another, worn in the next run and
// after a restart.
TEST_F(ShopFlowTest, ASkinBoughtAndWornInTheShopIsWornInTheNextRunAndAfterARestart)
{
    save(100);
    const Json shop = run(std::string(ToTheShop) + "tap ShopNext\nwait 30\ntap ShopItem2\nwait 30\n", 120);
    EXPECT_EQ(shop["ui"]["activeUI"], "Shop");
    EXPECT_EQ(shop["shop"]["page"], 1);
    EXPECT_EQ(shop["shop"]["pages"], 11);
    EXPECT_EQ(shop["shop"]["previewSkin"], 1) << "the page in view";
    EXPECT_EQ(saved().Coin, 60);
    EXPECT_TRUE(saved().OwnShopItemArray[1]);
    EXPECT_EQ(saved().CurrentEquippedShopItem, 0);

    const Json run2 = run(std::string(ToTheShop) +
                              "tap ShopNext\nwait 30\ntap ShopItem2\nwait 30\nkey Escape\nwait 30\ntap Play\nwait 90\n",
                          240);
    EXPECT_EQ(run2["ui"]["activeUI"], "Game");
    EXPECT_EQ(run2["shop"]["previewSkin"], 1) << "the run wears it";
    EXPECT_EQ(saved().CurrentEquippedShopItem, 1);
    EXPECT_EQ(saved().Coin, 60) << "owned already: the second visit only put it on";

    const Json restart = run("wait 30\n", 30);
    EXPECT_EQ(restart["shop"]["previewSkin"], 1);
}

TEST_F(ShopFlowTest, OneCoinShortTheShopSaysSo)
{
    save(39);
    const Json state = run(std::string(ToTheShop) + "tap ShopNext\nwait 30\ntap ShopItem2\nwait 30\n", 120);
    EXPECT_EQ(state["ui"]["stack"], Json::array({"Display", "Shop", "Info"}));
    EXPECT_EQ(state["ui"]["dialog"]["title"], "Purchase");
    EXPECT_EQ(saved().Coin, 39);
}

// Drags over the page: quick and short turns it, slow past half a page turns it, slow and a third
// of a page comes back. A page is 250 pixels wide here (100 to 350); a drag starts 10 pixels in.
TEST_F(ShopFlowTest, DragsTurnThePagesAsTheyWould)
{
    struct Case {
        const char* name;
        int fromX, toX, frames;
        int page;
    };
    const Case cases[] = {
        {"quick, a few units", 300, 285, 3, 1},
        {"slow, past half a page", 340, 170, 60, 1},
        {"slow, a third of a page", 320, 237, 60, 0},
        {"quick, to the right on the first page", 150, 165, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream drag;
        drag << ToTheShop << "drag " << c.fromX << ' ' << PageY << ' ' << c.toX << ' ' << PageY << ' ' << c.frames
             << "\nwait 60\n";
        const Json state = run(drag.str(), 60 + c.frames + 61, traceFlag("shop"));
        EXPECT_EQ(state["shop"]["page"], c.page);
        EXPECT_EQ(state["shop"]["previewSkin"], c.page);
        EXPECT_FALSE(state["shop"]["dragging"].get<bool>());
        const std::vector<Json> frames = trace();
        const auto dragging = [](const Json& frame) { return frame["shop"]["dragging"] == true; };
        EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), dragging)) << "the trace saw the drag under way";
    }
}

}  // namespace
