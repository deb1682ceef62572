#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "engine/services/StoreListener.h"
#include "game/services/CoinPackAsset.h"

#include <string>
#include <string_view>
#include <vector>

// Sells the ad removal (for good) and the coin packs through the platform's purchasing service:
// builds the product ids from the product name, registers the products, starts purchases, grants
// what was bought, and restores earlier purchases on Apple's platforms. It is the listener the
// service answers. Nothing of it runs for players under 13: the age gate sets it up only for the
// older ranges, and every entry point asks the range again. Kept across scene loads.
class IAPController : public Component, public Singleton<IAPController>, public StoreListener {
public:
    using CurrencyProductType = CoinPackAsset::CurrencyProductType;

    // Scene data: the coin packs, in the order that numbers their ids.
    struct SceneSettings {
        CoinPackAsset::Entries currencyProductDictionary;
    };

    // The product ids of an app of this name: "remove_ads_" and "currencyproduct" with the pack's
    // place (from 1) and "_", each followed by the name in lower case without white space.
    static std::string ProductBase(std::string_view productName);
    static std::string RemoveAdsProductID(std::string_view productName);
    static std::string CurrencyProductID(int place, std::string_view productName);

    explicit IAPController(SceneSettings settings);

    void onCreate() override;
    void onDestroy() override;

    const std::string& RemoveAdsProductId() const { return _removeAdsProductID; }
    const CoinPackAsset::Entries& CurrencyProductDictionary() const { return _currencyProductDictionary; }
    // The products registered with the store (none before the set-up, none under 13).
    const std::vector<std::string>& RegisteredProductIds() const { return _registeredProductIds; }
    // The products granted since launch, in order.
    const std::vector<std::string>& GrantedProductIds() const { return _grantedProductIds; }

    // Called once by the age gate, for players of 13 and older.
    void Setup();
    void InitializePurchasing();
    bool IsInitialized() const;
    void BuyNoAdsProduct();
    void BuyCurrencyProduct(CurrencyProductType type);
    void BuyProductID(const std::string& productId);
    // The options' restore button; only Apple's platforms restore.
    void RestorePurchases();

    // The store's answers.
    void OnInitialized(Store& controller, Store& extensions) override;
    void OnInitializeFailed(Store::InitializationFailureReason reason) override;
    Store::ProcessingResult ProcessPurchase(const Store::PurchaseEvent& purchase) override;
    void OnPurchaseFailed(const Store::Product& product, Store::PurchaseFailureReason reason) override;

private:
    void publishState();

    Store* _iStoreController = nullptr;
    Store* _iExtensionProvider = nullptr;
    std::string _removeAdsProductID;
    CoinPackAsset::Entries _currencyProductDictionary;
    std::vector<std::string> _registeredProductIds;
    std::vector<std::string> _grantedProductIds;
};
