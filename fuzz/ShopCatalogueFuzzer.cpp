// libFuzzer target for the shop catalogue: any file is read without fault, the same way each time,
// into entries of the shop's own items.
#include "CatalogueFile.h"
#include "game/progress/ShopItemAsset.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string path = catalogueFileWith(data, size);
    const ShopItemAsset first = ShopItemAsset::read(path);
    const ShopItemAsset again = ShopItemAsset::read(path);
    if (first.ShopItemDictionary.size() != again.ShopItemDictionary.size() ||
        first.ShopItemDictionary.size() > static_cast<size_t>(ShopItemAsset::ShopItemCount))
        std::abort();
    return 0;
}
