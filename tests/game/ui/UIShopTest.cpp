#include "AllocationCounter.h"
#include "tests/game/ui/ScreenFixture.h"

#include "engine/ui/Text.h"
#include "game/audio/AudioController.h"
#include "game/debug/DebugFPS.h"
#include "game/progress/UIScrollRectSnapScroll.h"
#include "game/state/SaveGameFile.h"
#include "game/ui/ShopItem.h"
#include "game/ui/UIIAPShop.h"
#include "game/ui/UIScreenRegistry.h"
#include "game/ui/UIShop.h"
#include "game/ui/UIViewCoin.h"
#include "game/world/PlayerController.h"
#include "tests/game/ui/UITestScreen.h"

#include <algorithm>

namespace {

using Effect = AudioController::SoundEffectType;

// A catalogue with a skin the game cannot draw and a gap, for the shop a test builds with it.
ShopItemAsset FlawedCatalogue;

UIScreen& buildFlawedShop(UIScreenBuilder& builder)
{
    return UIShop::Build(builder, FlawedCatalogue);
}

class UIShopTest : public ScreenTest {
protected:
    // Starts the game on a save of this record.
    void start(SaveGameData saved)
    {
        saved.Version = Application::version();
        std::ofstream(data.file("GameData.dat")) << SaveGameFile::Write(saved);
        load();
    }
    static SaveGameData withCoins(int coins)
    {
        SaveGameData saved;
        saved.Coin = coins;
        return saved;
    }
    // The main menu's shop button, and the slide in.
    void open()
    {
        press(UIMainMenu::ShopButton);
        frames(20);
    }
    UIShop& shop() { return *ui().screen<UIShop>(); }
    UIScrollRectSnapScroll& pager() { return shop().Pager(); }
    ShopItem& item(int index) { return *shop().Items().at(static_cast<size_t>(index)); }
    std::string status(int index) { return item(index).InfoText().text(); }
    static std::string name(int index) { return ShopItemAsset::shopItemName(static_cast<UIShop::ShopItemType>(index)); }
    const Transform& card(int index) { return *object(name(index).c_str()).transform().find("Card"); }
    static const std::string& text(const Transform& label) { return label.sceneObject().getComponent<Text>()->text(); }
    bool priceShown(int index) { return card(index).find("Price Tag")->sceneObject().activeSelf(); }
    std::string price(int index) { return text(*card(index).find("Price Tag")->find("Price")); }
    int previewSkin() { return world().playerController()->skin(); }
    static int priceOf(int index)
    {
        return ShopItemAsset::shared().ShopItemDictionary.at(static_cast<UIShop::ShopItemType>(index)).Price;
    }
    // The game scene from now on builds these screens.
    void useScreens(std::vector<UIScreenRegistry::Build> builds)
    {
        screens = std::move(builds);
        Engine::registerScene(GameScene::Name, [this](Scene& scene) { GameScene::buildWithScreens(scene, screens); });
    }
    static std::vector<UIScreenRegistry::Build> gameScreens()
    {
        return {UIScreenRegistry::Screens().begin(), UIScreenRegistry::Screens().end()};
    }
    std::string savedText() { return readWrittenFile(data.file("GameData.dat")).value_or(""); }
    SaveGameData saved() { return SaveGameData::FromJsonText(savedText()).value_or(SaveGameData{}); }
    int clicks() { return AudioController::Instance->soundEffectsPlayed(Effect::ButtonClick); }

    std::vector<UIScreenRegistry::Build> screens;
};

// A new game: the first skin is worn, every other one is for sale at its price, and each title
// has its skin's colour.
TEST_F(UIShopTest, ANewGameWearsTheFirstSkinAndOffersTheRest)
{
    load();
    open();
    EXPECT_EQ(stack(), (Stack{"Display", "Shop"}));
    const auto& catalogue = ShopItemAsset::shared().ShopItemDictionary;
    ASSERT_EQ(shop().Items().size(), catalogue.size());
    EXPECT_EQ(engine.state().select("shop.pages"), 11);
    for (const auto& [type, skin] : catalogue) {
        const int index = static_cast<int>(type);
        SCOPED_TRACE(name(index));
        const Text& title = *card(index).find("Title Plate")->find("Title")->sceneObject().getComponent<Text>();
        EXPECT_EQ(title.text(), skin.Title);
        Color colour;
        ASSERT_TRUE(PlayerController::skinColor(index, colour));
        EXPECT_EQ(title.color(), colour);
        EXPECT_EQ(status(index), index == 0 ? "EQUIPPED" : "TAP TO PURCHASE");
        EXPECT_EQ(priceShown(index), index != 0);
        EXPECT_EQ(price(index), GameController::NumberToStringCommaNumber(skin.Price));
    }
    EXPECT_EQ(price(10), "1,500");
}

// Exactly the price buys (and counts the coins down); one coin less names the currency instead.
// Buying does not put the skin on; a second tap does.
// The white skin's figure rims its eyes, which would not show on it otherwise; no other page does.
TEST_F(UIShopTest, OnlyTheWhiteSkinsFigureRimsItsEyes)
{
    start(SaveGameData{});
    for (int index = 0; index < 11; ++index) {
        const Transform& body = *card(index).find("Picture")->find("Body");
        int rims = 0;
        for (int i = 0; i < body.childCount(); ++i)
            rims += body.child(i)->sceneObject().name() == "Eye Rim";
        EXPECT_EQ(rims, index == 10 ? 2 : 0) << name(index);
        EXPECT_NE(body.find("Eye Left"), nullptr);
    }
}

TEST_F(UIShopTest, ATapBuysWithEnoughCoinsAndASecondTapWearsTheSkin)
{
    start(withCoins(priceOf(3)));
    open();
    press("ShopItem4");
    EXPECT_EQ(record().Coin, 0);
    EXPECT_TRUE(saved().OwnShopItemArray[3]);
    EXPECT_EQ(saved().Coin, 0);
    EXPECT_EQ(status(3), "TAP TO EQUIP");
    EXPECT_FALSE(priceShown(3));
    EXPECT_EQ(record().CurrentEquippedShopItem, 0) << "bought, not worn";
    const UIViewCoin& coins = *object("Coin Count").getComponent<UIViewCoin>();
    frames(6);
    EXPECT_GT(coins.shownAmount(), 0) << "the counter runs down over 0.2 s";
    frames(10);
    EXPECT_EQ(coins.shownAmount(), 0);

    press("ShopItem4");
    EXPECT_EQ(saved().CurrentEquippedShopItem, 3);
    EXPECT_EQ(status(3), "EQUIPPED");
    EXPECT_EQ(status(0), "TAP TO EQUIP");
    EXPECT_EQ(previewSkin(), 3);
    EXPECT_EQ(stack(), (Stack{"Display", "Shop"}));
}

TEST_F(UIShopTest, OneCoinShortShowsTheFailedPurchaseAndChangesNothing)
{
    start(withCoins(priceOf(3) - 1));
    open();
    const std::string before = savedText();
    press("ShopItem4");
    EXPECT_EQ(stack(), (Stack{"Display", "Shop", "Info"}));
    EXPECT_EQ(engine.state().select("ui.dialog.title"), "Purchase");
    EXPECT_EQ(engine.state().select("ui.dialog.content"), "Purchase failed, not enough <#FFD700FF>coins</color>.");
    EXPECT_EQ(record().Coin, priceOf(3) - 1);
    EXPECT_EQ(status(3), "TAP TO PURCHASE");
    EXPECT_EQ(savedText(), before);
    back();
    EXPECT_EQ(stack(), (Stack{"Display", "Shop"}));
}

TEST_F(UIShopTest, TappingTheWornSkinDoesNothingNotEvenASave)
{
    load();
    open();
    const std::string before = savedText();
    record().Coin = 99;  // held in memory only: a save would write it
    press("ShopItem1");
    EXPECT_EQ(savedText(), before);
    EXPECT_EQ(status(0), "EQUIPPED");
}

// While the shop is up the player wears the page in view: on opening the first page, then each
// page the pager turns to, by the buttons, the keys or a drag. Leaving puts the worn skin back, and
// the pager goes back to its first page without touching the player.
TEST_F(UIShopTest, ThePlayerPreviewsThePageInViewAndWearsItsOwnSkinAgainOnLeaving)
{
    SaveGameData saved;
    saved.OwnShopItemArray[5] = true;
    saved.CurrentEquippedShopItem = 5;
    start(saved);
    EXPECT_EQ(previewSkin(), 5);
    open();
    EXPECT_EQ(previewSkin(), 0);
    EXPECT_EQ(engine.state().select("shop.previewSkin"), 0);
    const int before = clicks();
    press(UIShop::NextButton);
    EXPECT_EQ(previewSkin(), 1);
    key(Input::KeyCode::Right);
    EXPECT_EQ(previewSkin(), 2);
    key(Input::KeyCode::Left);
    EXPECT_EQ(previewSkin(), 1);
    EXPECT_EQ(clicks() - before, 3) << "each turn clicks";
    frames(30);
    EXPECT_EQ(engine.state().select("shop.page"), 1);
    pager().LastPage();
    EXPECT_EQ(previewSkin(), 10);
    EXPECT_FALSE(button(UIShop::NextButton).interactable());
    key(Input::KeyCode::Right);
    EXPECT_EQ(pager().CurrentPage(), 10);
    EXPECT_EQ(clicks() - before, 4) << "the last page still clicks";

    back();
    EXPECT_EQ(stack(), (Stack{"Display", "MainMenu"}));
    EXPECT_EQ(previewSkin(), 5);
    EXPECT_EQ(pager().CurrentPage(), 0);
    frames(30);
    EXPECT_EQ(previewSkin(), 5);
    play();
    EXPECT_EQ(previewSkin(), 5) << "the run wears the equipped skin";
}

// A frame of the open shop allocates nothing: standing, turning a page, gliding to it. The world
// stands still and the frame-rate readout is off meanwhile: a player bouncing off a wall and a new
// readout are not the shop's to count.
TEST_F(UIShopTest, AnOpenShopAllocatesNothingFromFrameToFrame)
{
    load();
    open();
    key(Input::KeyCode::Right);
    frames(30);
    Time::setTimeScale(0.0f);
    std::vector<DebugFPS*> readouts;
    engine.scene().findObjectsOfType(readouts, true);
    for (DebugFPS* readout : readouts)
        readout->setEnabled(false);
    const std::size_t before = AllocationCounter::allocations();
    frames(10);
    pager().NextPage();
    frames(30);
    key(Input::KeyCode::Left);
    frames(30);
    EXPECT_EQ(AllocationCounter::allocations() - before, 0u);
    EXPECT_EQ(pager().CurrentPage(), 1);
}

// A saved skin the player does not own, or one past the shop's pages, gives way to the first skin,
// with one line in the log.
TEST_F(UIShopTest, ASavedSkinThePlayerCannotWearGivesWayToTheFirst)
{
    struct Case {
        const char* name;
        int equipped;
        bool owned;
    };
    for (const Case& c : {Case{"not owned", 4, false}, Case{"past the pages", 30, true}}) {
        SCOPED_TRACE(c.name);
        SaveGameData saved;
        saved.OwnShopItemArray[static_cast<size_t>(c.equipped)] = c.owned;
        saved.CurrentEquippedShopItem = c.equipped;
        start(saved);
        EXPECT_EQ(record().CurrentEquippedShopItem, 0);
        EXPECT_EQ(this->saved().CurrentEquippedShopItem, 0);
        EXPECT_EQ(previewSkin(), 0);
        EXPECT_EQ(count(debugLog(), UIShop::NotOwnedMessage), 1);
        engine.scene().destroyAll();
        std::remove(data.file("Debug.dat").c_str());
    }
}

// Pages the catalogue cannot fill (a picture the game cannot draw, a gap) show a placeholder and
// are not for sale, whatever the coins.
TEST_F(UIShopTest, APageTheCatalogueCannotFillShowsAPlaceholderAndIsNotForSale)
{
    FlawedCatalogue.ShopItemDictionary = {
        {UIShop::ShopItemType::ShopItem1, {"Classic", ShopItemData::PlayerPicture, 0}},
        {UIShop::ShopItemType::ShopItem2, {"Unicorn", "Unicorn", 10}},
        {UIShop::ShopItemType::ShopItem4, {"Sunny", ShopItemData::PlayerPicture, 10}},
    };
    std::vector<UIScreenRegistry::Build> flawed = gameScreens();
    std::replace(flawed.begin(), flawed.end(), UIScreenRegistry::Build{&UIShop::Build},
                 UIScreenRegistry::Build{&buildFlawedShop});
    useScreens(flawed);
    start(withCoins(100));
    open();
    ASSERT_EQ(shop().Items().size(), 4u);
    for (const int index : {1, 2}) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(card(index).find("Placeholder")->sceneObject().activeSelf());
        EXPECT_FALSE(card(index).find("Picture")->sceneObject().activeSelf());
        EXPECT_EQ(card(index).find("Title Plate")->sceneObject().activeSelf(), index == 1) << "only a titled page";
        EXPECT_FALSE(priceShown(index));
        EXPECT_EQ(status(index), "NOT AVAILABLE");
        press(name(index).c_str());
        EXPECT_EQ(record().Coin, 100);
        EXPECT_FALSE(record().OwnShopItemArray[static_cast<size_t>(index)]);
    }
    EXPECT_EQ(count(debugLog(), "\"Unicorn\", a picture the game cannot draw"), 1);
    press("ShopItem4");
    EXPECT_EQ(record().Coin, 90);
    FlawedCatalogue.ShopItemDictionary.clear();
}

TEST_F(UIShopTest, AGameResetPutsTheFirstSkinBackOnThePlayer)
{
    SaveGameData saved;
    saved.OwnShopItemArray[7] = true;
    saved.CurrentEquippedShopItem = 7;
    start(saved);
    ASSERT_EQ(previewSkin(), 7);
    press(UIMainMenu::OptionsButton);
    press(UIOptions::ResetGameButton);
    press(UIConfirm::YesButton);
    EXPECT_EQ(previewSkin(), 0);
    EXPECT_FALSE(record().OwnShopItemArray[7]);
}

// The coin packs wait for a screen that sells them, and then open it.
TEST_F(UIShopTest, TheCoinPacksShowWhenTheGameSellsThem)
{
    std::vector<UIScreenRegistry::Build> withoutCoinPacks = gameScreens();
    std::erase(withoutCoinPacks, static_cast<UIScreenRegistry::Build>(&UIIAPShop::Build));
    useScreens(withoutCoinPacks);
    load();
    EXPECT_FALSE(object(UIShop::CoinPacksButton).activeSelf());
    engine.scene().destroyAll();

    useScreens(gameScreens());
    load();
    open();
    ASSERT_TRUE(object(UIShop::CoinPacksButton).activeSelf());
    press(UIShop::CoinPacksButton);
    EXPECT_EQ(stack(), (Stack{"Display", "IAPShop"}));
    back();
    EXPECT_EQ(stack(), (Stack{"Display", "Shop"}));
}

}  // namespace
