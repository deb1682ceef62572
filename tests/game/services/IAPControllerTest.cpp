#include "tests/game/ui/ScreenFixture.h"

#include "engine/core/Time.h"
#include "engine/services/StoreAccount.h"
#include "engine/ui/Text.h"
#include "game/services/AdController.h"
#include "game/services/CoinPackAsset.h"
#include "game/services/IAPController.h"
#include "game/ui/UIIAPShop.h"
#include "game/ui/UIMarketingController.h"
#include "game/ui/UIShop.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Ids = std::vector<std::string>;

// The real game scene with the desktop store: the coin-pack screen, its cards and the store's
// sheet, and what a purchase grants.
class IAPControllerTest : public ScreenTest {
protected:
    void start()
    {
        load();
        frames(2);  // the store answers at the end of a frame
    }
    IAPController& purchases() { return *IAPController::Instance; }
    void openCoinPacks()
    {
        ui().DisplayUIShop();
        frames(30);
        press(UIShop::CoinPacksButton);
        frames(30);
        ASSERT_EQ(ui().ActiveUI(), UIType::IAPShop);
    }
    // A card's tap, then the sheet's answer.
    void buy(const char* card, bool confirm = true)
    {
        press(card);
        frames(1);
        ASSERT_NE(store.sheetProduct(), nullptr) << card;
        confirm ? store.buy() : store.cancel();
        frames(1);
    }
    void restart(bool freshSave)
    {
        engine.scene().destroyAll();
        Time::setTimeScale(1.0f);
        if (freshSave)
            returningPlayerSave();
        start();
    }
};

TEST_F(IAPControllerTest, ProductIdsComeFromTheProductName)
{
    struct Case {
        const char* name;
        const char* removeAds;
        const char* second;
    };
    for (const Case c : {Case{"Sample Game", "remove_ads_samplegame", "currencyproduct2_samplegame"},
                         Case{"Slam Shaft", "remove_ads_slamshaft", "currencyproduct2_slamshaft"},
                         Case{" Big  Tall\tTower ", "remove_ads_bigtalltower", "currencyproduct2_bigtalltower"}}) {
        EXPECT_EQ(IAPController::RemoveAdsProductID(c.name), c.removeAds);
        EXPECT_EQ(IAPController::CurrencyProductID(2, c.name), c.second);
    }
    start();
    EXPECT_TRUE(purchases().IsInitialized());
    EXPECT_EQ(purchases().RegisteredProductIds(), (Ids{"remove_ads_slamshaft", "currencyproduct1_slamshaft",
                                                       "currencyproduct2_slamshaft", "currencyproduct3_slamshaft"}));
}

// The place in the file numbers the ids, whatever the keys; an entry that cannot be read is left
// out with a log line.
TEST_F(IAPControllerTest, TheCatalogueKeepsTheOrderOfItsFile)
{
    const std::string file = data.file("coinpacks.json");
    std::ofstream(file) << R"({"CurrencyProductDictionary": {
        "CurrencyProduct3": {"Title": "Chest", "Amount": 5000, "Price": "$4.99", "Product": "Consumable", "Currency": "Coin"},
        "CurrencyProduct9": {"Title": "Nothing", "Amount": 1, "Price": "$1", "Product": "Consumable", "Currency": "Coin"},
        "CurrencyProduct1": {"Title": "Pile", "Amount": -5, "Price": "$0.99", "Product": "Consumable", "Currency": "Coin"},
        "CurrencyProduct2": {"Title": "Bag", "Amount": 1500, "Price": "$1.99", "Product": "Gift", "Currency": "Coin"},
        "CurrencyProduct1 ": {"Title": "Pile", "Amount": 500, "Price": "$0.99", "Product": "Consumable", "Currency": "PremiumCoin"}
    }})";
    const CoinPackAsset catalogue = CoinPackAsset::read(file);
    ASSERT_EQ(catalogue.CurrencyProductDictionary.size(), 1u);
    EXPECT_EQ(catalogue.CurrencyProductDictionary[0].first, CoinPackAsset::CurrencyProductType::CurrencyProduct3);
    EXPECT_EQ(catalogue.CurrencyProductDictionary[0].second.Amount, 5000);
    EXPECT_FALSE(CoinPackAsset::read(data.file("missing.json")).CurrencyProductDictionary.size());

    const CoinPackAsset& shipped = CoinPackAsset::shared();
    ASSERT_EQ(shipped.CurrencyProductDictionary.size(), 3u);
    for (const auto& [type, pack] : shipped.CurrencyProductDictionary) {
        EXPECT_EQ(pack.Product, Store::ProductType::Consumable);
        EXPECT_EQ(pack.Currency, IAPProductData::CurrencyType::Coin);
        EXPECT_FALSE(pack.Price.empty());
    }
}

// A pack bought twice grants twice; a cancelled sheet or a declined payment grants nothing.
TEST_F(IAPControllerTest, EachPurchaseOfACoinPackGrantsItsCoins)
{
    start();
    openCoinPacks();
    buy("CoinPack1");
    EXPECT_EQ(record().Coin, 500);
    buy("CoinPack1");
    EXPECT_EQ(record().Coin, 1000);
    buy("CoinPack3", false);
    EXPECT_EQ(record().Coin, 1000);
    EXPECT_EQ(purchases().GrantedProductIds(), (Ids{"currencyproduct1_slamshaft", "currencyproduct1_slamshaft"}));

    Store::Behaviour declining = store.behaviour();
    declining.purchasesFail = true;
    store.setBehaviour(declining);
    buy("CoinPack2");
    EXPECT_EQ(record().Coin, 1000);
    EXPECT_TRUE(store.account().owned().empty()) << "consumables stay off the account";
    frames(30);
    EXPECT_EQ(ui().ActiveUI(), UIType::IAPShop) << "the screen stays for more";
    press(UIIAPShop::BackButton);
    frames(30);
    EXPECT_EQ(ui().ActiveUI(), UIType::Shop);
}

// Remove-ads bought while a banner shows takes it away at once, and no banner or interstitial
// shows after a restart; the coin-pack screen stops offering it.
TEST_F(IAPControllerTest, RemoveAdsHidesEveryBannerForGood)
{
    start();
    fillAds();
    frames(40);
    play();
    ASSERT_TRUE(adNetwork.bannerVisible());
    purchases().BuyNoAdsProduct();
    frames(1);
    ASSERT_NE(store.sheetProduct(), nullptr);
    EXPECT_EQ(store.sheetProduct()->listing.price, DeploymentSettings::current().removeAdsPrice());
    store.buy();
    frames(1);
    EXPECT_FALSE(adNetwork.bannerVisible());
    EXPECT_FALSE(record().AdsEnabled);
    EXPECT_EQ(store.account().owned(), Ids{"remove_ads_slamshaft"});

    restart(false);
    EXPECT_FALSE(record().AdsEnabled);
    fillAds();
    frames(40);
    play();
    failRun();
    if (ui().ActiveUI() == UIType::GameContinue) {
        frames(45);
        press(UIGameContinue::NoButton);
        frames(30);
    }
    EXPECT_EQ(ui().ActiveUI(), UIType::GameOver);
    EXPECT_FALSE(adNetwork.bannerVisible());
    EXPECT_EQ(adNetwork.fullScreen(), AdNetwork::FullScreen::None);
    EXPECT_TRUE(AdController::Instance->IsRewardBasedVideoAdLoaded()) << "rewarded videos stay";
    press(UIGameOver::MainMenuButton);
    frames(30);
    openCoinPacks();
    EXPECT_FALSE(object(UIIAPShop::RemoveAdsButton).activeSelf());
}

// The main menu's remove-ads prompt asks the store for the ad removal, and goes.
TEST_F(IAPControllerTest, TheRemoveAdsPromptAsksTheStore)
{
    start();
    UIMarketingController::Instance->RemoveAdsClicked();
    frames(1);
    ASSERT_NE(store.sheetProduct(), nullptr);
    EXPECT_EQ(store.sheetProduct()->definition.id, "remove_ads_slamshaft");
    EXPECT_FALSE(UIMarketingController::Instance->RemoveAdsDisplayed());
    store.buy();
    frames(1);
    EXPECT_FALSE(record().AdsEnabled);
}

// On a fresh save with the same store account, ios brings remove-ads back through the options'
// restore button; android's store reports it when it starts; the button shows on ios alone.
TEST_F(IAPControllerTest, ARestoreBringsRemoveAdsBackOnAFreshSave)
{
    struct Case {
        Application::RuntimePlatform platform;
        bool button;
    };
    for (const Case c : {Case{Application::RuntimePlatform::IPhonePlayer, true},
                         Case{Application::RuntimePlatform::Android, false}}) {
        Application::setPlatform(c.platform);
        std::filesystem::remove(data.file(StoreAccount::FileName));
        start();
        purchases().BuyNoAdsProduct();
        frames(1);
        store.buy();
        frames(10);  // the account is written in the background
        ASSERT_FALSE(record().AdsEnabled);

        restart(true);
        if (c.platform == Application::RuntimePlatform::IPhonePlayer) {
            EXPECT_TRUE(record().AdsEnabled) << "nothing before the restore";
            ui().DisplayUIOptions();
            frames(30);
            ASSERT_TRUE(object(UIOptions::RestorePurchasesButton).activeInHierarchy());
            press(UIOptions::RestorePurchasesButton);
            frames(2);
        } else {
            EXPECT_FALSE(object(UIOptions::RestorePurchasesButton).activeSelf());
        }
        EXPECT_FALSE(record().AdsEnabled);
        engine.scene().destroyAll();
        returningPlayerSave();
    }
}

// A store that cannot start sells nothing, and the coin-pack screen says so.
TEST_F(IAPControllerTest, AStoreThatCannotStartSellsNothing)
{
    load(false);
    Store::Behaviour failing = store.behaviour();
    failing.initializeFails = true;
    store.setBehaviour(failing);
    frames(3);
    EXPECT_FALSE(purchases().IsInitialized());
    openCoinPacks();
    const Text& status = *object("Store Status").getComponent<Text>();
    EXPECT_TRUE(status.sceneObject().activeInHierarchy());
    EXPECT_EQ(status.text(), UIIAPShop::StoreUnavailableText);
    press("CoinPack1");
    frames(1);
    EXPECT_EQ(store.sheetProduct(), nullptr);
    EXPECT_EQ(record().Coin, 0);
}

}  // namespace
