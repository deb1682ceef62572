/*
 * Names the store's products, starts purchases and grants what the store reports as bought. Setup
 * computes the product ids, InitializePurchasing registers them, and the store's call to
 * OnInitialized supplies the two pointers that IsInitialized needs; until then buying and
 * restoring return without effect. A purchase is granted in ProcessPurchase and not by the Buy
 * methods, and the product id is what ties the two together. The under-13 check is repeated at
 * each step up to the purchase, so a changed age answer takes effect at once.
 */
#include "game/services/IAPController.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "game/services/AdController.h"
#include "game/services/UIPrivacyController.h"
#include "game/state/GameController.h"
#include "game/util/StringExtension.h"
#include "game/world/SavedRecord.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

// A product called "Star Run 2" gives the base "starrun2", hence "remove_ads_starrun2" and, for
// place 1, "currencyproduct1_starrun2". Renaming the product therefore changes every id built
// here.
std::string IAPController::ProductBase(std::string_view productName)
{
    std::string base = StringExtension::RemoveWhiteSpaces(productName);
    std::transform(base.begin(), base.end(), base.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return base;
}

std::string IAPController::RemoveAdsProductID(std::string_view productName)
{
    return "remove_ads_" + ProductBase(productName);
}

std::string IAPController::CurrencyProductID(int place, std::string_view productName)
{
    return "currencyproduct" + std::to_string(place) + "_" + ProductBase(productName);
}

IAPController::IAPController(SceneSettings settings)
    : _currencyProductDictionary(std::move(settings.currencyProductDictionary))
{
}

void IAPController::onCreate()
{
    if (!claimInstance())
        return;
    sceneObject().dontDestroyOnLoad();
    publishState();
}

void IAPController::onDestroy()
{
    // The store was handed this object as its listener in InitializePurchasing, so the link has to
    // be cut before the object goes.
    if (Store* store = Store::current())
        store->removeListener(*this);
    if (Engine* engine = Engine::instance())
        engine->state().unpublish(this);
}

// --- set-up ------------------------------------------------------------------------------------

void IAPController::Setup()
{
    if (UIPrivacyController::YoungerThanThirteen())
        return;
    const std::string& name = Application::productName();
    _removeAdsProductID = RemoveAdsProductID(name);
    int place = 0;
    // The ids must be in place before InitializePurchasing copies them into the store's
    // definitions, because BuyCurrencyProduct and ProcessPurchase later rely on the same strings.
    // The pre-increment makes the first place 1.
    for (auto& [type, pack] : _currencyProductDictionary)
        pack.ID = CurrencyProductID(++place, name);
    InitializePurchasing();
}

void IAPController::InitializePurchasing()
{
    Store* store = Store::current();
    // After a successful start a repeated call ends here, and without a store nothing is
    // registered.
    if (UIPrivacyController::YoungerThanThirteen() || IsInitialized() || !store)
        return;
    std::vector<Store::ProductDefinition> products{{_removeAdsProductID, Store::ProductType::NonConsumable}};
    for (const auto& [type, pack] : _currencyProductDictionary)
        products.push_back({pack.ID, pack.Product});
    // Cleared first so that a repeated attempt does not list ids twice, and filled before products
    // is moved from below.
    _registeredProductIds.clear();
    for (const Store::ProductDefinition& product : products)
        _registeredProductIds.push_back(product.id);
    store->initialize(*this, std::move(products));
}

bool IAPController::IsInitialized() const
{
    // Age is part of the answer: if the player's range becomes under 13 after the start, this
    // turns false although both pointers are still set.
    return !UIPrivacyController::YoungerThanThirteen() && _iStoreController && _iExtensionProvider;
}

void IAPController::OnInitialized(Store& controller, Store& extensions)
{
    if (UIPrivacyController::YoungerThanThirteen())
        return;
    _iStoreController = &controller;
    _iExtensionProvider = &extensions;
}

// A start that failed is not tried again in this launch; the game offers no purchase then.
void IAPController::OnInitializeFailed(Store::InitializationFailureReason) {}

// --- buying ------------------------------------------------------------------------------------

void IAPController::BuyProductID(const std::string& productId)
{
    if (UIPrivacyController::YoungerThanThirteen() || !IsInitialized())
        return;
    // An id the store does not find and a product it cannot sell end alike: no purchase starts,
    // and the caller is not told.
    const Store::Product* product = _iStoreController->withID(productId);
    if (product && product->availableToPurchase)
        _iStoreController->initiatePurchase(*product);
}

void IAPController::BuyNoAdsProduct()
{
    if (!UIPrivacyController::YoungerThanThirteen())
        BuyProductID(_removeAdsProductID);
}

void IAPController::BuyCurrencyProduct(CurrencyProductType type)
{
    if (UIPrivacyController::YoungerThanThirteen())
        return;
    // The first entry of the type wins, and a type the catalogue lacks buys nothing.
    const auto entry = std::find_if(_currencyProductDictionary.begin(), _currencyProductDictionary.end(),
                                    [type](const auto& e) { return e.first == type; });
    if (entry != _currencyProductDictionary.end())
        BuyProductID(entry->second.ID);
}

// Honoured whoever asks: a purchase the store reports has been paid for.
Store::ProcessingResult IAPController::ProcessPurchase(const Store::PurchaseEvent& purchase)
{
    const std::string& id = purchase.purchasedProduct.definition.id;
    if (id == _removeAdsProductID) {
        _grantedProductIds.push_back(id);
        // The flag is saved before the banners are hidden and does not depend on an ad controller
        // being present. A restored purchase takes the same path and sets the same value again.
        SavedRecord::data().AdsEnabled = false;
        SavedRecord::save();
        if (AdController* ads = AdController::Instance)
            ads->HideAllAds();
        return Store::ProcessingResult::Complete;
    }
    // A premium-coin pack grants nothing: the game keeps no premium-coin balance.
    for (const auto& [type, pack] : _currencyProductDictionary) {
        // Ids differ by their place number, so at most one pack matches. An id that matches none
        // falls through the loop and is still reported as complete.
        if (pack.ID != id || pack.Currency != IAPProductData::CurrencyType::Coin)
            continue;
        _grantedProductIds.push_back(id);
        if (GameController* game = GameController::Instance)
            game->AddCoin(pack.Amount, 0.2f);
    }
    return Store::ProcessingResult::Complete;
}

// A purchase that failed or was cancelled changes nothing.
void IAPController::OnPurchaseFailed(const Store::Product&, Store::PurchaseFailureReason) {}

void IAPController::RestorePurchases()
{
    // Only the iOS player goes on to the Apple extensions. IsInitialized also vouches for the
    // extension pointer used below.
    const bool apple = Application::platform() == Application::RuntimePlatform::IPhonePlayer;
    if (UIPrivacyController::YoungerThanThirteen() || !IsInitialized() || !apple)
        return;
    // Restored products arrive through ProcessPurchase like new ones.
    _iExtensionProvider->appleExtensions().restoreTransactions([](bool) {});
}

// --- state dump --------------------------------------------------------------------------------

void IAPController::publishState()
{
    using Json = nlohmann::ordered_json;
    StateRegistry& state = Engine::instance()->state();
    // The value is worked out when the dump asks, so it follows the current age answer as well as
    // the store's start.
    state.publish("iap.initialized", this, [this] { return Json(IsInitialized()); });
    state.publish("iap.products", this, [this] { return Json(_registeredProductIds); });
    state.publish("iap.purchases", this, [this] { return Json(_grantedProductIds); });
}
