#pragma once

#include <cstdint>
#include <string>

// One skin of the shop: the title of its page, the picture the page shows and its price in coins.
struct ShopItemData {
    // The name of the picture of the player character in the skin's colour, drawn by the game with
    // the same look as in play.
    static constexpr const char* PlayerPicture = "Player";

    std::string Title;
    std::string Sprite;  // the name of a picture the game draws
    std::int32_t Price = 0;
};
