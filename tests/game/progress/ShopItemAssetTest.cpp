/*
 * Checks the shop catalogue from the file on disk to the object the running game uses. The fixture
 * writes small catalogues and reads the log back, so that a faulty skin can be matched with the
 * exact line it causes. The shipped file is held to the rules its pages rely on, such as types
 * without a gap and rising prices. The last test loads the game scene and looks at the asset its
 * controller hands out.
 */
#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "game/progress/ShopItemAsset.h"
#include "game/state/AssetController.h"
#include "game/state/CatalogueLoader.h"
#include "game/world/PlayerController.h"
#include "tests/engine/files/TempFolder.h"
#include "tests/game/world/GameSceneFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using ShopItemType = ShopItemAsset::ShopItemType;

class ShopItemAssetTest : public ::testing::Test {
protected:
    // The log belongs to the whole process, and the tests compare it line for line.
    ShopItemAssetTest() { Log::reset(); }
    ~ShopItemAssetTest() override { Log::reset(); }

    // Takes the text between the dictionary's braces, so a test can pass entries that are faulty
    // on purpose.
    std::string write(const std::string& entries) const
    {
        const std::string path = folder.file("shop.json");
        std::ofstream(path, std::ios::binary) << R"({"ShopItemDictionary": {)" << entries << "}}";
        return path;
    }
    static std::vector<std::string> logLines() { return {Log::recentLines().begin(), Log::recentLines().end()}; }

    TempFolder folder;
};

// The shop the game ships: eleven skins, one for each colour of the player, skin 0 free, each one
// dearer than the one before, all showing the player character.
TEST_F(ShopItemAssetTest, TheShippedShopHasASkinForEveryPlayerColour)
{
    const ShopItemAsset asset = ShopItemAsset::read(CatalogueLoader::pathOf(ShopItemAsset::FileName));
    EXPECT_EQ(logLines(), std::vector<std::string>{});
    const auto& skins = asset.ShopItemDictionary;
    ASSERT_EQ(skins.size(), 11u);
    std::set<std::string> titles;
    // Below the lowest valid price, so the free first skin passes the strict comparison too.
    std::int32_t lastPrice = -1;
    int index = 0;
    for (const auto& [type, skin] : skins) {
        SCOPED_TRACE(ShopItemAsset::shopItemName(type));
        // Compares the type's number with a running count, so a skipped skin fails at the first
        // one after the hole.
        EXPECT_EQ(static_cast<int>(type), index) << "pages run from the first skin without a gap";
        Color colour;
        EXPECT_TRUE(PlayerController::skinColor(index, colour)) << "a skin the player can wear";
        EXPECT_FALSE(skin.Title.empty());
        EXPECT_LE(skin.Title.size(), 12u) << "fits its page";
        // insert() reports false in second when the title is already in the set.
        EXPECT_TRUE(titles.insert(skin.Title).second) << "titles differ";
        EXPECT_EQ(skin.Sprite, ShopItemData::PlayerPicture);
        EXPECT_GT(skin.Price, lastPrice);
        lastPrice = skin.Price;
        ++index;
    }
    EXPECT_EQ(skins.at(ShopItemType::ShopItem1).Price, 0) << "the first skin is owned from the start";
}

// One bad skin costs only itself, unlike a mission, which ends the list at its gap: ShopItem3 is
// still there.
TEST_F(ShopItemAssetTest, ASkinThatCannotBeSoldOrShownIsLeftOutWithOneLine)
{
    struct Case {
        const char* entry;  // the second skin, between two good ones
        const char* line;
    };
    const Case cases[] = {
        {R"("Title": "Red", "Sprite": "Player", "Price": -5)", R"("ShopItem2" has a Price below 0; left out.)"},
        {R"("Title": "Red", "Sprite": "", "Price": 5)", R"("ShopItem2" names no Sprite; left out.)"},
        {R"("Title": "Red", "Price": 5)", R"("ShopItem2" has no Sprite; left out.)"},
        {R"("Title": "Red", "Sprite": "Player", "Price": 4294967296)", R"("ShopItem2" has a Price above 2147483647; left out.)"},
        {R"("Title": "Red", "Sprite": "Player", "Price": 5, "Colour": "red")",
         R"("ShopItem2" has an unknown member "Colour"; left out.)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Each case compares the complete log, so the line of the case before has to go.
        Log::reset();
        const std::string path = write(std::string(R"("ShopItem1": {"Title": "Blue", "Sprite": "Player", "Price": 0},)") +
                                       R"("ShopItem2": {)" + c.entry + "}," +
                                       R"("ShopItem3": {"Title": "Green", "Sprite": "Player", "Price": 9})");
        const ShopItemAsset asset = ShopItemAsset::read(path);
        EXPECT_EQ(asset.ShopItemDictionary.size(), 2u);
        EXPECT_EQ(asset.ShopItemDictionary.at(ShopItemType::ShopItem3).Title, "Green");
        const std::string prefix = "Warning: Shop catalogue " + path + ": ";
        // Comparing the whole list also catches a second line about the same fault.
        EXPECT_EQ(logLines(), std::vector<std::string>{prefix + c.line}) << "one line for the one fault";
    }
}

// Names count from 1 while the types' values count from 0. "ShopItem11" checks that both digits
// are read, and a number past 50 or another prefix gives an empty optional.
TEST_F(ShopItemAssetTest, SkinNamesRunFromShopItem1ToShopItem50)
{
    EXPECT_EQ(ShopItemAsset::shopItemName(ShopItemType::ShopItem1), "ShopItem1");
    EXPECT_EQ(ShopItemAsset::shopItemName(ShopItemType::ShopItem50), "ShopItem50");
    EXPECT_EQ(ShopItemAsset::shopItemType("ShopItem11"), ShopItemType::ShopItem11);
    EXPECT_EQ(ShopItemAsset::shopItemType("ShopItem50"), ShopItemType::ShopItem50);
    EXPECT_FALSE(ShopItemAsset::shopItemType("ShopItem51").has_value());
    EXPECT_FALSE(ShopItemAsset::shopItemType("Mission1").has_value());
}

using ShopInTheGameScene = GameSceneTest;

TEST_F(ShopInTheGameScene, TheAssetControllerHandsOutTheShippedShop)
{
    load(false);
    // The pointers are asserted because the lines after them dereference them.
    ASSERT_NE(AssetController::Instance, nullptr);
    ASSERT_NE(AssetController::Instance->ShopItemAsset, nullptr);
    // Compares addresses: the scene must use the one shared catalogue and not a second copy.
    EXPECT_EQ(AssetController::Instance->ShopItemAsset, &ShopItemAsset::shared());
    EXPECT_EQ(ShopItemAsset::shared().ShopItemDictionary.size(), 11u);
}

}  // namespace
