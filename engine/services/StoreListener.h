#pragma once

#include "engine/services/Store.h"

// What the app gives the store when it starts it: the store's answers, on the main thread between
// frames, in the phone purchasing service's shape.
class StoreListener {
public:
    virtual ~StoreListener() = default;

    virtual void OnInitializeFailed(Store::InitializationFailureReason reason) = 0;
    // A purchase the store reports, new or restored: Complete lets the store finish it (and use a
    // consumable up); Pending leaves it open.
    virtual Store::ProcessingResult ProcessPurchase(const Store::PurchaseEvent& purchase) = 0;
    virtual void OnPurchaseFailed(const Store::Product& product, Store::PurchaseFailureReason reason) = 0;
    // The desktop store is both handles: the controller that finds products and buys them, and the
    // provider of the platform's extensions.
    virtual void OnInitialized(Store& controller, Store& extensions) = 0;
};
