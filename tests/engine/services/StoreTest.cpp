/*
 * Takes purchases through the store from request to answer and checks what the listener is told
 * and what the account keeps. initiatePurchase() puts a product on a sheet in the scene, a
 * button's click or the back key settles it, and the answer is read after a frame. The listener
 * writes each answer as one string, which the tests compare in order. start() makes a new store
 * over the same data folder, so anything a later store knows of earlier purchases comes from
 * Store.json.
 */
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/services/StandInCanvas.h"
#include "engine/services/Store.h"
#include "engine/services/StoreListener.h"
#include "engine/services/StoreSheet.h"
#include "engine/ui/Button.h"
#include "tests/engine/files/TempFolder.h"
#include "tests/engine/files/WrittenFile.h"
#include "tests/engine/render/RenderFixture.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* Coins = "currencyproduct1_sample";
constexpr const char* NoAds = "remove_ads_sample";

// What the store told the app, one line per answer.
class RecordingListener : public StoreListener {
public:
    void OnInitializeFailed(Store::InitializationFailureReason) override { heard.push_back("initialize failed"); }
    Store::ProcessingResult ProcessPurchase(const Store::PurchaseEvent& purchase) override
    {
        heard.push_back("purchase " + purchase.purchasedProduct.definition.id);
        return result;
    }
    void OnPurchaseFailed(const Store::Product& product, Store::PurchaseFailureReason reason) override
    {
        heard.push_back("failed " + product.definition.id + " " + std::to_string(static_cast<int>(reason)));
    }
    void OnInitialized(Store&, Store&) override { heard.push_back("initialized"); }

    std::vector<std::string> heard;
    // What ProcessPurchase() answers. With Complete the store keeps an owned product with the
    // account, with Pending it does not; a test sets it before buying.
    Store::ProcessingResult result = Store::ProcessingResult::Complete;
};

// Has to build the same text as OnPurchaseFailed() above, reason number included, because tests
// compare the two strings.
std::string failed(const char* id, Store::PurchaseFailureReason reason)
{
    return std::string("failed ") + id + " " + std::to_string(static_cast<int>(reason));
}

// A store over a 360 x 640 screen, its account in a temporary data folder, selling a coin pack and
// the ad removal.
class StoreTest : public RenderTest {
protected:
    StoreTest() : RenderTest(360, 640)
    {
        Application::reset();
        Input::reset();
        start();
    }
    // The store is taken out of the engine here because its unique_ptr deletes it before the base
    // class is torn down. The scene goes first, while the store is still a module.
    ~StoreTest() override
    {
        engine.scene().destroyAll();
        if (store)
            engine.removeModule(*store);
        Input::reset();
        Application::reset();
    }

    // A store as a new launch of the app finds it.
    void start(Store::Behaviour behaviour = listed())
    {
        // The old store lets go of the listener and leaves the engine before the assignment below
        // deletes it.
        if (store) {
            store->removeListener(listener);
            engine.removeModule(*store);
        }
        store = std::make_unique<Store>();
        engine.addModule(*store);
        // Set before initialize(), since the behaviour decides whether the start fails. The list
        // is cleared in between as well, so it holds this store's answers alone.
        store->setBehaviour(std::move(behaviour));
        listener.heard.clear();
        store->initialize(listener,
                          {{Coins, Store::ProductType::Consumable}, {NoAds, Store::ProductType::NonConsumable}});
        // The answer to initialize() comes with a frame, so after start() it is already in the
        // list.
        frames(1);
    }
    // Static, so that start() can call it in its default argument. Only the coins get a title and
    // a price; the ad removal is left without a listing to cover that case too.
    static Store::Behaviour listed()
    {
        Store::Behaviour behaviour;
        behaviour.listings[Coins] = {"Sack of Coins", "$1.99"};
        return behaviour;
    }
    void buy(const char* id, const char* button = StoreSheet::BuyButtonName)
    {
        store->initiatePurchase(*store->withID(id));
        frames(1);
        // Clicks only if a product is on the sheet; a store that answers without asking leaves no
        // button to find.
        if (store->sheetProduct())
            engine.scene().find(button)->getComponent<Button>()->click();
        frames(1);
    }
    std::string account() const { return readWrittenFile(data.file("Store.json")).value_or(""); }

    TempFolder data;
    RecordingListener listener;
    std::unique_ptr<Store> store;
};

TEST_F(StoreTest, TheStartIsAnsweredAtTheEndOfTheFrame)
{
    EXPECT_EQ(listener.heard, std::vector<std::string>{"initialized"});
    EXPECT_TRUE(store->initialized());
    Store::Behaviour failing;
    failing.initializeFails = true;
    start(failing);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"initialize failed"});
    EXPECT_FALSE(store->initialized());
    // Products can still be looked up after a failed start, and buying one is answered as a
    // failure and not passed over in silence.
    store->initiatePurchase(*store->withID(Coins));
    frames(1);
    EXPECT_EQ(listener.heard.back(), failed(Coins, Store::PurchaseFailureReason::PurchasingUnavailable));
}

TEST_F(StoreTest, APurchaseAsksOnTheSheetAndEachBuyIsReported)
{
    store->initiatePurchase(*store->withID(Coins));
    ASSERT_NE(store->sheetProduct(), nullptr);
    EXPECT_EQ(StoreSheet::question(*store->sheetProduct()), "Buy Sack of Coins for $1.99?");
    EXPECT_TRUE(StandInCanvas::coveringGame());
    EXPECT_EQ(StoreSheet::question(*store->withID(NoAds)), "Buy remove_ads_sample?") << "no listing: the id";
    frames(1);
    engine.scene().find(StoreSheet::BuyButtonName)->getComponent<Button>()->click();
    frames(1);
    // A second purchase of the same coins. It succeeds like the first, because a consumable never
    // becomes owned and so cannot be a duplicate.
    buy(Coins);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"initialized", "purchase currencyproduct1_sample",
                                                        "purchase currencyproduct1_sample"}));
    EXPECT_EQ(store->sheetProduct(), nullptr);
    EXPECT_FALSE(StandInCanvas::coveringGame());
    EXPECT_FALSE(store->account().owns(Coins)) << "a consumable is used up";
}

TEST_F(StoreTest, ACancelTheBackKeyOrADeclinedPaymentIsAFailure)
{
    Store::Behaviour declining = listed();
    declining.purchasesFail = true;
    // The name is null for the back key, which has no object to click. The "Store Veil" row shows
    // that a click on the veil cancels just as the cancel button does.
    struct Case {
        const char* name;
        bool backKey;
        bool decline;
        Store::PurchaseFailureReason reason;
    };
    for (const Case c : {Case{StoreSheet::CancelButtonName, false, false, Store::PurchaseFailureReason::UserCancelled},
                         Case{"Store Veil", false, false, Store::PurchaseFailureReason::UserCancelled},
                         Case{nullptr, true, false, Store::PurchaseFailureReason::UserCancelled},
                         Case{StoreSheet::BuyButtonName, false, true, Store::PurchaseFailureReason::PaymentDeclined}}) {
        // A new store for each row, since only the last one declines payment. None of the rows
        // ends in a purchase, so the account stays empty from one to the next.
        start(c.decline ? declining : listed());
        store->initiatePurchase(*store->withID(NoAds));
        frames(1);
        if (c.backKey) {
            Input::beginFrame();
            Input::pressKey(Input::KeyCode::Escape);
        } else {
            engine.scene().find(c.name)->getComponent<Button>()->click();
        }
        frames(1);
        // Lets go of the Escape key, which would otherwise still be held when the next row's sheet
        // opens.
        Input::reset();
        EXPECT_EQ(listener.heard.back(), failed(NoAds, c.reason)) << (c.name ? c.name : "back key");
        EXPECT_EQ(store->sheetProduct(), nullptr);
        EXPECT_FALSE(store->account().owns(NoAds));
    }
}

TEST_F(StoreTest, AnOwnedProductStaysWithTheAccount)
{
    buy(NoAds);
    EXPECT_EQ(listener.heard.back(), "purchase remove_ads_sample");
    EXPECT_NE(account().find(NoAds), std::string::npos);
    // The same product again: it is owned by now, so the answer is a failure and not a second
    // purchase.
    buy(NoAds);
    EXPECT_EQ(listener.heard.back(), failed(NoAds, Store::PurchaseFailureReason::DuplicateTransaction));

    // Off Apple's platforms the store reports it at every start; restoring is not theirs.
    start();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"initialized", "purchase remove_ads_sample"}));
    // Starts as true so that the false expected below proves the callback ran. The second call
    // then has to turn it back to true.
    bool ran = true;
    store->appleExtensions().restoreTransactions([&ran](bool result) { ran = result; });
    frames(1);
    EXPECT_FALSE(ran);
    // Still the two entries from the start: the refused restore reported no purchase.
    EXPECT_EQ(listener.heard.size(), 2u);

    // On ios it comes back with a restore only.
    Application::setPlatform(Application::RuntimePlatform::IPhonePlayer);
    start();
    // The account file still lists the product, but the start alone does not report it here; the
    // purchase entry arrives only after the restore.
    EXPECT_EQ(listener.heard, std::vector<std::string>{"initialized"});
    store->appleExtensions().restoreTransactions([&ran](bool result) { ran = result; });
    frames(1);
    EXPECT_TRUE(ran);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"initialized", "purchase remove_ads_sample"}));
}

TEST_F(StoreTest, APendingPurchaseIsNotKept)
{
    listener.result = Store::ProcessingResult::Pending;
    buy(NoAds);
    EXPECT_FALSE(store->account().owns(NoAds));
}

TEST_F(StoreTest, ADamagedAccountOwnsNothingAndABuyReplacesIt)
{
    // Four kinds of damage: text cut off in the middle, an array in place of the object, an id
    // that is a number, and an object without the owned list.
    for (const char* text : {"{\"owned\": [\"remove_ads_sample\"", "[1, 2]", "{\"owned\": [7]}", "{}"}) {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before start() reads it.
        std::ofstream(data.file("Store.json")) << text;
        start();
        EXPECT_EQ(listener.heard, std::vector<std::string>{"initialized"}) << text;
        EXPECT_FALSE(store->account().owns(NoAds)) << text;
        EXPECT_FALSE(warnings.empty()) << text;
        // Cleared so that each text has to bring a warning of its own.
        warnings.clear();
    }
    buy(NoAds);
    // The whole file is compared: the purchase leaves nothing of the damaged text, and the id is
    // written once.
    EXPECT_EQ(account(), "{\n    \"owned\": [\n        \"remove_ads_sample\"\n    ]\n}\n");
}

}  // namespace
