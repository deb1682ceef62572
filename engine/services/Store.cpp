/*
 * Runs purchases as a small state machine that the end of the frame drives. Calls from the app and
 * clicks on the sheet just record something: a pending start, a decision, a refusal or a restore
 * callback. endFrame() then answers them in that order through the listener, so the app is not
 * called back from inside its own call. Products are tracked by their index in _products, and
 * NoProduct in _sheetProduct means that no purchase is open.
 */
#include "engine/services/Store.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/services/StoreListener.h"
#include "engine/services/StoreSheet.h"

#include <algorithm>

Store::Store() : _sheet(std::make_unique<StoreSheet>(*this))
{
    _failures.reserve(4);
    _current = this;
}

Store::~Store()
{
    // The sheet holds a reference to this store, so it goes while the store's other members are
    // still whole.
    _sheet.reset();
    // A store made later may have taken over as the current one; it then stays current.
    if (_current == this)
        _current = nullptr;
}

void Store::initialize(StoreListener& listener, std::vector<ProductDefinition> products)
{
    _listener = &listener;
    _products.clear();
    for (ProductDefinition& definition : products) {
        // Listings are copied in here, so a later setBehaviour() does not alter products already
        // registered. A product without a listing gets an empty title and price.
        const auto listing = _behaviour.listings.find(definition.id);
        _products.push_back(
            {std::move(definition), listing == _behaviour.listings.end() ? Listing{} : listing->second});
    }
    _account.load();
    _initializePending = true;
}

void Store::removeListener(const StoreListener& listener)
{
    // A listener that has since been replaced must not stop the store for its successor.
    if (_listener != &listener)
        return;
    _listener = nullptr;
    _initializePending = false;
    _failures.clear();
    _restores.clear();
    if (_sheetProduct != NoProduct)
        _sheet->close();
    // The open purchase is dropped without an answer. Left in place, it would be reported to the
    // next listener.
    _sheetProduct = NoProduct;
    _decision = Decision::None;
}

const Store::Product* Store::withID(std::string_view id) const
{
    // The first match wins if an id was registered twice. The pointer holds until initialize()
    // rebuilds the list.
    const auto found =
        std::find_if(_products.begin(), _products.end(), [id](const Product& p) { return p.definition.id == id; });
    return found == _products.end() ? nullptr : &*found;
}

std::size_t Store::indexOf(const Product& product) const
{
    // Compares addresses, not ids: a copy of a Product is not found, and initiatePurchase() then
    // ignores it without an answer.
    for (std::size_t i = 0; i < _products.size(); ++i)
        if (&_products[i] == &product)
            return i;
    return NoProduct;
}

const Store::Product* Store::sheetProduct() const
{
    return _sheetProduct == NoProduct ? nullptr : &_products[_sheetProduct];
}

void Store::initiatePurchase(const Product& product)
{
    const std::size_t index = indexOf(product);
    if (index == NoProduct)
        return;
    // The order of these tests decides which reason the app hears: an owned product asked for
    // while another sheet is up gives ExistingPurchasePending, not DuplicateTransaction.
    if (!_initialized)
        return fail(index, PurchaseFailureReason::PurchasingUnavailable);
    if (_sheetProduct != NoProduct)
        return fail(index, PurchaseFailureReason::ExistingPurchasePending);
    if (!product.availableToPurchase)
        return fail(index, PurchaseFailureReason::ProductUnavailable);
    if (product.definition.type == ProductType::NonConsumable && _account.owns(product.definition.id))
        return fail(index, PurchaseFailureReason::DuplicateTransaction);
    _sheetProduct = index;
    _decision = Decision::None;
    _sheet->open(product);
}

void Store::buy()
{
    if (_sheetProduct != NoProduct)
        _decision = Decision::Buy;
}

void Store::cancel()
{
    if (_sheetProduct != NoProduct)
        _decision = Decision::Cancel;
}

void Store::AppleExtensions::restoreTransactions(std::function<void(bool)> callback)
{
    // Several requests may gather in one frame; they share a single report of the owned products,
    // and then each callback is called.
    _store._restores.push_back(std::move(callback));
}

// --- the frame's end ---------------------------------------------------------------------------

void Store::answerInitialize()
{
    _initializePending = false;
    if (_behaviour.initializeFails) {
        _listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
        return;
    }
    _initialized = true;
    // The app gets its controller before the first owned product reaches ProcessPurchase.
    _listener->OnInitialized(*this, *this);
    // Off Apple's platforms the store hands what the account owns to the app when it starts.
    if (Application::platform() != Application::RuntimePlatform::IPhonePlayer)
        reportOwned();
}

void Store::reportOwned()
{
    // Walks the registered products rather than the account, so an owned id the app no longer
    // registers is passed over. The listener's result is not used, as these products are already
    // in the account.
    for (const Product& product : _products)
        if (product.definition.type == ProductType::NonConsumable && _account.owns(product.definition.id))
            _listener->ProcessPurchase({product});
}

void Store::decide()
{
    const std::size_t index = _sheetProduct;
    const Decision decision = _decision;
    // The purchase is cleared and the sheet closed before the listener is called, so that the
    // listener can start another purchase from its answer without meeting ExistingPurchasePending
    // or having the new sheet closed.
    _sheetProduct = NoProduct;
    _decision = Decision::None;
    _sheet->close();
    const Product& product = _products[index];
    if (decision == Decision::Cancel)
        return _listener->OnPurchaseFailed(product, PurchaseFailureReason::UserCancelled);
    if (_behaviour.purchasesFail)
        return _listener->OnPurchaseFailed(product, PurchaseFailureReason::PaymentDeclined);
    const ProcessingResult result = _listener->ProcessPurchase({product});
    // Finished, a non-consumable stays with the account; a consumable is used up. A pending one is
    // left open.
    if (result == ProcessingResult::Complete && product.definition.type == ProductType::NonConsumable)
        _account.add(product.definition.id);
}

void Store::endFrame()
{
    if (!_listener)
        return;
    if (_initializePending)
        answerInitialize();
    // Read before the decision is carried out, so the back key overrides a tap on BUY in the same
    // frame.
    if (_sheetProduct != NoProduct && Input::getKeyDown(Input::KeyCode::Escape))
        cancel();
    if (_decision != Decision::None)
        decide();
    // Goes by index and reads the size afresh, because a listener may start a purchase that is
    // refused at once and so grow the list. That refusal is answered in this same loop.
    for (std::size_t i = 0; i < _failures.size(); ++i)
        _listener->OnPurchaseFailed(_products[_failures[i].product], _failures[i].reason);
    _failures.clear();
    if (_restores.empty())
        return;
    // Only Apple's platforms restore: elsewhere the store reported the account when it started.
    const bool restores = Application::platform() == Application::RuntimePlatform::IPhonePlayer && _initialized;
    // Taken out first, so a callback that asks for another restore adds to a fresh list, answered
    // in the next frame.
    std::vector<std::function<void(bool)>> callbacks = std::move(_restores);
    _restores.clear();
    if (restores)
        reportOwned();
    for (const std::function<void(bool)>& callback : callbacks)
        if (callback)
            callback(restores);
}

void Store::onObjectDestroyed(SceneObject& object)
{
    // A sheet torn down with its scene is a purchase the player never confirmed.
    if (_sheet->objectDestroyed(object) && _sheetProduct != NoProduct)
        _decision = Decision::Cancel;
}
