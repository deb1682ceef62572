#pragma once

#include "engine/core/EngineModule.h"
#include "engine/services/StoreAccount.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class StoreListener;
class StoreSheet;

// The phone's in-app purchasing service, standing in on the desktop. The app registers its
// products by id and type and starts the store with a listener; once the store answers, the app
// finds a product and starts its purchase. A purchase shows the store's sheet over the game
// ("Buy … ?", StoreBuy / StoreCancel); bought, it reaches the listener's ProcessPurchase, and a
// non-consumable is kept in the player's store account (Store.json in the data folder). On the
// ios profile a restore reports every non-consumable of the account again; on the others the store
// reports them by itself when it starts, as a phone's store does on those platforms. The behaviour
// can make the start or the purchases fail. The host makes one store and registers it with the
// engine; the app finds it through current(). Every answer reaches the app at the end of a frame.
class Store final : public EngineModule {
public:
    enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };
    enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
    enum class PurchaseFailureReason {
        PurchasingUnavailable,
        ExistingPurchasePending,
        ProductUnavailable,
        SignatureInvalid,
        UserCancelled,
        PaymentDeclined,
        DuplicateTransaction,
        Unknown,
    };
    enum class ProcessingResult { Complete, Pending };

    struct ProductDefinition {
        std::string id;
        ProductType type = ProductType::Consumable;
    };
    // What the store's own listing says about a product.
    struct Listing {
        std::string title;
        std::string price;
    };
    struct Product {
        ProductDefinition definition;
        Listing listing;
        bool availableToPurchase = true;
    };
    struct PurchaseEvent {
        const Product& purchasedProduct;
    };
    // How the desktop store answers, and its listings by product id; tests change it at will.
    struct Behaviour {
        bool initializeFails = false;
        bool purchasesFail = false;
        std::map<std::string, Listing, std::less<>> listings;
    };
    // The Apple extensions: restoring what the account bought.
    class AppleExtensions {
    public:
        explicit AppleExtensions(Store& store) : _store(store) {}
        // The callback hears whether the restore ran (only the ios profile has one).
        void restoreTransactions(std::function<void(bool)> callback);

    private:
        Store& _store;
    };

    Store();
    ~Store() override;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    static Store* current() { return _current; }

    const Behaviour& behaviour() const { return _behaviour; }
    void setBehaviour(Behaviour behaviour) { _behaviour = std::move(behaviour); }

    // Starts the store with the app's products; the listener hears the answer.
    void initialize(StoreListener& listener, std::vector<ProductDefinition> products);
    // A listener that goes hears nothing more.
    void removeListener(const StoreListener& listener);
    bool initialized() const { return _initialized; }

    // The controller's side.
    const std::vector<Product>& products() const { return _products; }
    const Product* withID(std::string_view id) const;
    void initiatePurchase(const Product& product);
    // The extension provider's side.
    AppleExtensions& appleExtensions() { return _appleExtensions; }

    const StoreAccount& account() const { return _account; }
    // The sheet's product while the sheet is up, else nullptr.
    const Product* sheetProduct() const;
    // The sheet's two buttons (and the back key, which cancels).
    void buy();
    void cancel();

    void endFrame() override;
    void onObjectDestroyed(SceneObject& object) override;

private:
    enum class Decision { None, Buy, Cancel };
    struct Failure {
        std::size_t product;
        PurchaseFailureReason reason;
    };

    void answerInitialize();
    void decide();
    void reportOwned();
    void fail(std::size_t product, PurchaseFailureReason reason) { _failures.push_back({product, reason}); }
    std::size_t indexOf(const Product& product) const;

    static inline Store* _current = nullptr;
    Behaviour _behaviour;
    StoreListener* _listener = nullptr;
    std::vector<Product> _products;
    bool _initialized = false;
    bool _initializePending = false;
    StoreAccount _account;
    AppleExtensions _appleExtensions{*this};
    std::unique_ptr<StoreSheet> _sheet;
    static constexpr std::size_t NoProduct = static_cast<std::size_t>(-1);
    std::size_t _sheetProduct = NoProduct;
    Decision _decision = Decision::None;
    std::vector<Failure> _failures;
    std::vector<std::function<void(bool)>> _restores;
};
