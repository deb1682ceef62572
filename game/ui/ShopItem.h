#pragma once

#include "engine/core/Component.h"

class Image;
class SceneObject;
class Text;
class ShopItemAsset;
struct ShopItemData;

// One page of the shop: the skin's title in the skin's colour, its picture, its price and a status
// line. The page's position among its siblings is the skin's number. A page whose catalogue entry is
// missing, or names a picture the game cannot draw, shows a plain placeholder and cannot be bought.
class ShopItem : public Component {
public:
    static constexpr const char* EquippedConstant = "EQUIPPED";
    static constexpr const char* TapToEquipConstant = "TAP TO EQUIP";
    static constexpr const char* TapToPurchaseConstant = "TAP TO PURCHASE";
    static constexpr const char* NotAvailableConstant = "NOT AVAILABLE";

    // Scene data.
    struct SceneSettings {
        // The skins the page is made from.
        const ShopItemAsset* catalogue = nullptr;
        // Its parent object is the title's plate.
        Text* titleText = nullptr;
        // The player figure's body, in the skin's colour.
        Image* itemImage = nullptr;
        // Its parent object is the price tag.
        Text* priceText = nullptr;
        Text* itemInfoText = nullptr;
        SceneObject* pictureObject = nullptr;
        SceneObject* placeholderObject = nullptr;
    };

    explicit ShopItem(const SceneSettings& settings);

    int Index() const { return _index; }
    // The catalogue entry has a picture the game draws, so the skin can be sold.
    bool Available() const;
    const ShopItemData* Data() const;
    const Text& InfoText() const { return *_itemInfoText; }

    void onCreate() override;

    // Title, picture, price and title colour, from the catalogue.
    void UpdateDisplay();
    // The price tag and the status line, from the save record.
    void UpdateItemInfoDisplay();
    // The page's tap: buys or equips its skin through the shop screen.
    void InteractItem();

private:
    const ShopItemAsset* _catalogue;
    Text* _titleText;
    Image* _itemImage;
    Text* _priceText;
    Text* _itemInfoText;
    SceneObject* _pictureObject;
    SceneObject* _placeholderObject;
    int _index = 0;
};
