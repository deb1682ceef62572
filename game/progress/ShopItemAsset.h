#pragma once

#include "game/progress/ShopItemData.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

// The shop catalogue (catalogues/shop.json): per skin, its title, picture and price. A skin's
// number is its page's position, its element in the saved owned-skins array and the value of the
// equipped skin; its colour is the player's, in code. The pages run from the first skin up: an
// entry that cannot be read is left out with a log line, and a gap below the last entry is reported.
class ShopItemAsset {
public:
    // The shop's skins by number; the shop screen knows them by this name too.
    enum class ShopItemType {
        ShopItem1, ShopItem2, ShopItem3, ShopItem4, ShopItem5, ShopItem6, ShopItem7, ShopItem8, ShopItem9, ShopItem10,
        ShopItem11, ShopItem12, ShopItem13, ShopItem14, ShopItem15, ShopItem16, ShopItem17, ShopItem18, ShopItem19, ShopItem20,
        ShopItem21, ShopItem22, ShopItem23, ShopItem24, ShopItem25, ShopItem26, ShopItem27, ShopItem28, ShopItem29, ShopItem30,
        ShopItem31, ShopItem32, ShopItem33, ShopItem34, ShopItem35, ShopItem36, ShopItem37, ShopItem38, ShopItem39, ShopItem40,
        ShopItem41, ShopItem42, ShopItem43, ShopItem44, ShopItem45, ShopItem46, ShopItem47, ShopItem48, ShopItem49, ShopItem50,
    };
    static constexpr int ShopItemCount = 50;
    static constexpr const char* FileName = "shop.json";
    static constexpr const char* DictionaryName = "ShopItemDictionary";

    static std::string shopItemName(ShopItemType type);
    static std::optional<ShopItemType> shopItemType(std::string_view name);

    // The game's catalogue, read on first use and kept for the whole process.
    static const ShopItemAsset& shared();
    // Reads a catalogue file; whatever cannot be read is left out, each with one log line.
    static ShopItemAsset read(const std::string& path);

    std::map<ShopItemType, ShopItemData> ShopItemDictionary;
};
