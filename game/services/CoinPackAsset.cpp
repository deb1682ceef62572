/*
 * Turns the catalogue file into typed coin packs. Once the file is open, read hands the loader two
 * callbacks: currencyProductType turns an entry's key into the enum, and readCoinPack turns its
 * value into a pack. The field reads in readCoinPack all go through one CatalogueEntry, whose
 * verdict at the end decides whether the pack is kept. A file that does not open gives an asset
 * with no packs.
 */
#include "game/services/CoinPackAsset.h"

#include "game/state/CatalogueEntry.h"
#include "game/state/CatalogueLoader.h"

#include <array>
#include <limits>

namespace {

constexpr const char* CurrencyProductPrefix = "CurrencyProduct";

// The position of a name in the array becomes the enum's value, so the array must follow the
// enum's numeric order: "NonConsumable" stands at index 1 and is cast from 1. An unlisted name
// fails the entry and leaves out unchanged; an empty one adds no message here.
template <class Enum, std::size_t N>
bool readName(CatalogueEntry& entry, std::string_view member, const std::array<const char*, N>& names, Enum& out)
{
    std::string name;
    entry.text(member, name);
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i]) {
            out = static_cast<Enum>(i);
            return true;
        }
    if (!name.empty())
        entry.fail("has a " + std::string(member) + " of no known kind");
    return false;
}

// {"Title", "Amount", "Price", "Product", "Currency"} and an optional "Badge"; an "ID" is allowed
// and ignored, since the id is computed.
std::optional<IAPProductData> readCoinPack(const CatalogueLoader::Json& value, std::string& problem)
{
    static constexpr std::array<const char*, 3> Products{"Consumable", "NonConsumable", "Subscription"};
    static constexpr std::array<const char*, 2> Currencies{"Coin", "PremiumCoin"};
    CatalogueEntry entry(value);
    IAPProductData pack;
    entry.text("Title", pack.Title);
    entry.whole("Amount", pack.Amount, 1, std::numeric_limits<std::int32_t>::max());
    entry.text("Price", pack.Price);
    readName(entry, "Product", Products, pack.Product);
    readName(entry, "Currency", Currencies, pack.Currency);
    entry.text("Badge", pack.Badge, CatalogueEntry::Presence::Optional);
    std::string ignored;
    entry.text("ID", ignored, CatalogueEntry::Presence::Optional);
    if (!entry.accepted(problem))
        return std::nullopt;
    return pack;
}

}  // namespace

std::string CoinPackAsset::currencyProductName(CurrencyProductType type)
{
    return CatalogueLoader::numberedName(CurrencyProductPrefix, static_cast<int>(type));
}

std::optional<CoinPackAsset::CurrencyProductType> CoinPackAsset::currencyProductType(std::string_view name)
{
    // The index is cast straight to the enum, so the values must run from 0 without gaps and
    // CurrencyProductCount must grow with them.
    const std::optional<int> index = CatalogueLoader::numberedIndex(name, CurrencyProductPrefix, CurrencyProductCount);
    return index ? std::optional<CurrencyProductType>(static_cast<CurrencyProductType>(*index)) : std::nullopt;
}

const CoinPackAsset& CoinPackAsset::shared()
{
    static const CoinPackAsset asset = read(CatalogueLoader::pathOf(FileName));
    return asset;
}

CoinPackAsset CoinPackAsset::read(const std::string& path)
{
    CoinPackAsset asset;
    CatalogueLoader catalogue("Coin pack catalogue", path);
    if (catalogue.open({DictionaryName}))
        asset.CurrencyProductDictionary = catalogue.readInOrder<CurrencyProductType, IAPProductData>(
            DictionaryName, currencyProductType, readCoinPack);
    return asset;
}
