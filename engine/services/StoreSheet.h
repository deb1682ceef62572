#pragma once

#include "engine/services/StandInLayer.h"
#include "engine/services/Store.h"

class SceneObject;
class Text;

// The desktop store's purchase sheet, on a stand-in canvas over everything: the product's title and
// price from the store's listing, the question "Buy … ?", and the two buttons StoreBuy and
// StoreCancel (a tap beside the sheet cancels too). Its canvas lives as a StandInLayer's: made at the
// first purchase, kept across scene loads.
class StoreSheet {
public:
    static constexpr const char* CanvasName = "Store";
    static constexpr const char* BuyButtonName = "StoreBuy";
    static constexpr const char* CancelButtonName = "StoreCancel";

    explicit StoreSheet(Store& store) : _store(store) {}
    StoreSheet(const StoreSheet&) = delete;
    StoreSheet& operator=(const StoreSheet&) = delete;

    void open(const Store::Product& product);
    void close();
    bool isOpen() const { return _layer.covering(); }
    // What the sheet asks, for a product.
    static std::string question(const Store::Product& product);

    // Whether the object is the canvas, which a scene torn down took along.
    bool objectDestroyed(SceneObject& object);

private:
    void build();

    Store& _store;
    StandInLayer _layer{CanvasName, 1};
    SceneObject* _sheet = nullptr;
    Text* _title = nullptr;
    Text* _price = nullptr;
    Text* _question = nullptr;
};
