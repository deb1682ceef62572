#pragma once

#include "game/services/IAPProductData.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The coin-pack catalogue (catalogues/coinpacks.json): the packs the purchase screen sells, in the
// order of the file, which numbers their store product ids ("currencyproduct1_…" is the first
// entry, whatever its key). An entry that cannot be read is left out with a log line.
class CoinPackAsset {
public:
    enum class CurrencyProductType { CurrencyProduct1 = 0, CurrencyProduct2 = 1, CurrencyProduct3 = 2 };
    static constexpr int CurrencyProductCount = 3;
    static constexpr const char* FileName = "coinpacks.json";
    static constexpr const char* DictionaryName = "CurrencyProductDictionary";

    using Entries = std::vector<std::pair<CurrencyProductType, IAPProductData>>;

    static std::string currencyProductName(CurrencyProductType type);
    static std::optional<CurrencyProductType> currencyProductType(std::string_view name);

    // The game's catalogue, read on first use and kept for the whole process.
    static const CoinPackAsset& shared();
    static CoinPackAsset read(const std::string& path);

    Entries CurrencyProductDictionary;
};
