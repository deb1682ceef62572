#pragma once

#include "engine/services/Store.h"

#include <cstdint>
#include <string>

// One coin pack of the purchase screen: the coins one purchase grants, its store type and
// currency, and what the screen shows of it (its name, its price text, a badge such as
// "BEST VALUE"). The store product id is computed from its place in the catalogue at set-up.
struct IAPProductData {
    enum class CurrencyType { Coin = 0, PremiumCoin = 1 };

    std::int32_t Amount = 0;
    std::string Price;
    Store::ProductType Product = Store::ProductType::Consumable;
    CurrencyType Currency = CurrencyType::Coin;
    std::string ID;
    std::string Title;
    std::string Badge;  // empty for none
};
