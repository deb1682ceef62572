/*
 * Turns the shop's JSON catalogue into a map from item number to item data. The reading function
 * opens the file and gives the loader two callbacks, one turning a key into an item type, the
 * other checking the entry's fields. The shared instance is the result of one such read.
 */
#include "game/progress/ShopItemAsset.h"

#include "game/state/CatalogueEntry.h"
#include "game/state/CatalogueLoader.h"

#include <limits>

namespace {

constexpr const char* ShopItemPrefix = "ShopItem";

// {"Title": "...", "Sprite": "...", "Price": coins}, all three required.
std::optional<ShopItemData> readShopItem(const CatalogueLoader::Json& value, std::string& problem)
{
    CatalogueEntry entry(value);
    ShopItemData item;
    entry.text("Title", item.Title);
    entry.text("Sprite", item.Sprite);
    entry.whole("Price", item.Price, 0, std::numeric_limits<std::int32_t>::max());
    // An empty Sprite is refused like a missing one; this has to come before accepted, which
    // decides whether the entry is kept.
    if (item.Sprite.empty())
        entry.fail("names no Sprite");
    if (!entry.accepted(problem))
        return std::nullopt;
    return item;
}

}  // namespace

std::string ShopItemAsset::shopItemName(ShopItemType type)
{
    return CatalogueLoader::numberedName(ShopItemPrefix, static_cast<int>(type));
}

std::optional<ShopItemAsset::ShopItemType> ShopItemAsset::shopItemType(std::string_view name)
{
    const std::optional<int> index = CatalogueLoader::numberedIndex(name, ShopItemPrefix, ShopItemCount);
    return index ? std::optional<ShopItemType>(static_cast<ShopItemType>(*index)) : std::nullopt;
}

const ShopItemAsset& ShopItemAsset::shared()
{
    static const ShopItemAsset asset = read(CatalogueLoader::pathOf(FileName));
    return asset;
}

ShopItemAsset ShopItemAsset::read(const std::string& path)
{
    ShopItemAsset asset;
    CatalogueLoader catalogue("Shop catalogue", path);
    if (!catalogue.open({DictionaryName}))
        return asset;
    asset.ShopItemDictionary = catalogue.read<ShopItemType, ShopItemData>(DictionaryName, shopItemType, readShopItem);
    // The map is ordered, so its last key is the highest number: entries 0, 1 and 3 give 4 pages,
    // and 2 is reported. An empty map has no last key.
    if (!asset.ShopItemDictionary.empty()) {
        const int pages = static_cast<int>(asset.ShopItemDictionary.rbegin()->first) + 1;
        catalogue.reportMissing(asset.ShopItemDictionary, pages, shopItemName);
    }
    return asset;
}
