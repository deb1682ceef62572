#pragma once

#include "game/progress/ShopItemAsset.h"
#include "game/ui/UIScreen.h"

#include <vector>

class Button;
class Image;
class ShopItem;
class Transform;
class UIScreenBuilder;
class UIScrollRectSnapScroll;

// The skin shop: one skin per page of a snap-scroll pager, bought with coins or put on with a tap.
// Skin 0 is owned from the start. While the shop is the active screen the player in the background
// wears the skin of the page in view; the equipped skin comes back through EquipShopItem and the
// main menu. The shop opens on the first page; Left and Right turn the pages too.
class UIShop : public UIScreen {
public:
    using ShopItemType = ShopItemAsset::ShopItemType;

    static constexpr UIController::UIType ScreenType = UIController::UIType::Shop;
    static constexpr const char* BackButton = "ShopBack";
    static constexpr const char* NextButton = "ShopNext";
    static constexpr const char* PreviousButton = "ShopPrevious";
    static constexpr const char* CoinPacksButton = "ShopCoinPacks";
    static constexpr const char* NotOwnedMessage =
        "The equipped skin is not one the shop has or the player owns; skin 0 is equipped instead.";

    // Scene data.
    struct SceneSettings {
        Transform* shopItemContainerTransform = nullptr;
        // The coin packs: shown only when the game has a screen that sells them.
        Button* coinPacksButton = nullptr;
        // One per page; the one of the page in view is lit.
        std::vector<Image*> pageDots;
    };

    // The pages the catalogue makes: every skin up to the last entry, gaps included, at least one.
    static int PageCount(const ShopItemAsset& catalogue);

    explicit UIShop(SceneSettings settings);
    // The shop of the game's catalogue, or of another one.
    static UIScreen& Build(UIScreenBuilder& builder);
    static UIScreen& Build(UIScreenBuilder& builder, const ShopItemAsset& catalogue);

    UIScrollRectSnapScroll& Pager() const { return *_uiScrollRectSnapScroll; }
    const std::vector<ShopItem*>& Items() const { return _shopItemArray; }

    void onCreate() override;
    void onBegin() override;
    // The Left and Right keys.
    void tick() override;

    void Display(bool displayUIBackground) override;
    void Hide(bool hideUIBackground) override;

    // Buys skin `index` when it is not owned and the coins allow it, else equips it.
    void InteractItem(int index);
    // The equipped skin on the player; also after a game reset.
    void EquipShopItem();
    void UpdateAllDisplay();
    void UpdateItemInfoDisplay();

private:
    // A saved skin the player cannot wear (not owned, or past the pages) gives way to skin 0.
    void CheckEquippedShopItem();
    void ShowPage(int page);
    void publishState();

    Transform* _shopItemContainerTransform;
    UIScrollRectSnapScroll* _uiScrollRectSnapScroll = nullptr;
    std::vector<ShopItem*> _shopItemArray;
    Button* _coinPacksButton;
    std::vector<Image*> _pageDots;
};
