#pragma once

#include "engine/services/Store.h"

class SceneObject;
class Text;

// The desktop store's purchase sheet, on a stand-in canvas over everything: the product's title and
// price from the store's listing, the question "Buy … ?", and the two buttons StoreBuy and
// StoreCancel (a tap beside the sheet cancels too). Made in the running scene the first time a
// purchase asks for it and kept across scene loads; a scene torn down takes it along, and the next
// purchase makes it anew.
class StoreSheet {
public:
    static constexpr const char* CanvasName = "Store";
    static constexpr const char* BuyButtonName = "StoreBuy";
    static constexpr const char* CancelButtonName = "StoreCancel";

    explicit StoreSheet(Store& store) : _store(store) {}
    ~StoreSheet();
    StoreSheet(const StoreSheet&) = delete;
    StoreSheet& operator=(const StoreSheet&) = delete;

    void open(const Store::Product& product);
    void close();
    bool isOpen() const { return _open; }
    // What the sheet asks, for a product.
    static std::string question(const Store::Product& product);

    // Whether the object is the canvas, which a scene torn down took along.
    bool objectDestroyed(SceneObject& object);

private:
    void build();

    Store& _store;
    SceneObject* _canvas = nullptr;
    SceneObject* _sheet = nullptr;
    Text* _title = nullptr;
    Text* _price = nullptr;
    Text* _question = nullptr;
    bool _open = false;
};
