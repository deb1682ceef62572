/*
 * Fills one shop page from two sources: the catalogue gives the title, picture and price, and the
 * save record gives ownership and the equipped skin. onCreate fixes the page's number, which then
 * keys the catalogue, the skin colours, the save record and the tap. The catalogue and save record
 * parts refresh separately, so a change of ownership needs UpdateItemInfoDisplay alone. A tap
 * changes nothing here; it hands the number to the shop screen.
 */
#include "game/ui/ShopItem.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/debug/Debug.h"
#include "game/progress/ShopItemAsset.h"
#include "game/state/GameController.h"
#include "game/ui/UIShop.h"
#include "game/ui/UIStyle.h"
#include "game/world/PlayerController.h"
#include "game/world/SavedRecord.h"

#include <fmt/format.h>

ShopItem::ShopItem(const SceneSettings& settings)
    : _catalogue(settings.catalogue),
      _titleText(settings.titleText),
      _itemImage(settings.itemImage),
      _priceText(settings.priceText),
      _itemInfoText(settings.itemInfoText),
      _pictureObject(settings.pictureObject),
      _placeholderObject(settings.placeholderObject)
{
}

void ShopItem::onCreate()
{
    // Read once, so moving the page among its siblings later would not change which skin it stands
    // for.
    _index = transform().siblingIndex();
    const ShopItemData* data = Data();
    if (data && data->Sprite != ShopItemData::PlayerPicture)
        Debug::LogWarning(fmt::format("Shop catalogue: {} shows \"{}\", a picture the game cannot draw; its page "
                                      "shows a placeholder and is not for sale.",
                                      ShopItemAsset::shopItemName(static_cast<ShopItemAsset::ShopItemType>(_index)),
                                      data->Sprite));
}

const ShopItemData* ShopItem::Data() const
{
    const auto& skins = _catalogue->ShopItemDictionary;
    // An index without a catalogue entry gives null, which callers take as an untitled,
    // unavailable page.
    const auto entry = skins.find(static_cast<ShopItemAsset::ShopItemType>(_index));
    return entry == skins.end() ? nullptr : &entry->second;
}

bool ShopItem::Available() const
{
    const ShopItemData* data = Data();
    return data && data->Sprite == ShopItemData::PlayerPicture;
}

void ShopItem::UpdateDisplay()
{
    const ShopItemData* data = Data();
    const bool available = Available();
    _titleText->setText(data ? data->Title : "");
    // The title's parent is its plate, which an untitled page leaves out.
    _titleText->transform().parent()->sceneObject().setActive(data && !data->Title.empty());
    _pictureObject->setActive(available);
    _placeholderObject->setActive(!available);
    _priceText->setText(data ? GameController::NumberToStringCommaNumber(data->Price) : "");
    // Skins past the colour table keep the colours the page was made with.
    Color color;
    if (PlayerController::skinColor(_index, color)) {
        _titleText->setColor(color);
        _itemImage->setColor(color);
    }
}

void ShopItem::UpdateItemInfoDisplay()
{
    const SaveGameData& record = SavedRecord::data();
    const bool owned = record.OwnShopItemArray[static_cast<size_t>(_index)];
    // The tag goes once the skin is owned, and never shows for an unavailable one.
    _priceText->transform().parent()->sceneObject().setActive(!owned && Available());
    // Ownership is tested before availability: an owned skin whose picture cannot be drawn still
    // reads EQUIPPED or TAP TO EQUIP, not NOT AVAILABLE.
    if (owned && _index == record.CurrentEquippedShopItem) {
        _itemInfoText->setText(EquippedConstant);
        _itemInfoText->setColor(UIStyle::Success);
    } else if (owned) {
        _itemInfoText->setText(TapToEquipConstant);
        _itemInfoText->setColor(UIStyle::Secondary);
    } else if (Available()) {
        _itemInfoText->setText(TapToPurchaseConstant);
        _itemInfoText->setColor(UIStyle::TextLight);
    } else {
        _itemInfoText->setText(NotAvailableConstant);
        _itemInfoText->setColor(UIStyle::TextMuted);
    }
}

void ShopItem::InteractItem()
{
    // Without a shop screen the tap does nothing.
    if (UIShop* shop = UIController::Instance->screen<UIShop>())
        shop->InteractItem(_index);
}
