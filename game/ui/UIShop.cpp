#include "game/ui/UIShop.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/debug/Debug.h"
#include "game/progress/UIScrollRectSnapScroll.h"
#include "game/services/AnalyticsController.h"
#include "game/state/GameController.h"
#include "game/ui/ShopItem.h"
#include "game/ui/UIInfo.h"
#include "game/ui/UIScreenBuilder.h"
#include "game/util/ColorExtension.h"
#include "game/world/PlayerController.h"
#include "game/world/PlayerLook.h"
#include "game/world/SavedRecord.h"
#include "game/world/WorldController.h"

#include <algorithm>
#include <string>

namespace {

using H = Text::HorizontalAlignment;
using V = Text::VerticalAlignment;

// Layout, in canvas units, within the screen's safe area. The top group (the title beside the coin
// balance, the page and its arrows, the page dots) hangs from the safe area's top, clear of the row
// the player walks on about halfway down, so the live preview shows beneath it; the way back stands
// at its bottom.
constexpr float HeaderTop = 10.0f;
constexpr float HintTop = 130.0f;
constexpr float ViewportTop = 200.0f;
constexpr Vector2 PageSize{600.0f, 460.0f};
constexpr float CardInset = 18.0f;
// A card's rows, from its top: the title on its plate, the figure, the price tag, the status line.
constexpr float TitleTop = 20.0f;
constexpr float TitleHeight = 80.0f;
constexpr float FigureTop = 112.0f;
constexpr float FigureSize = 170.0f;
// Canvas units per world unit of the player's look.
constexpr float FigureScale = FigureSize / PlayerLook::BodySize;
constexpr float PriceTop = 306.0f;
constexpr Vector2 PriceTagSize{280.0f, 76.0f};
constexpr float StatusTop = 394.0f;
constexpr float StatusHeight = 46.0f;
constexpr float CoinSize = 52.0f;
constexpr float CoinInset = 18.0f;
// Titles darker than this get a light plate; on it they read at 5:1 or better.
constexpr float DarkSkinLuminance = 0.12f;
constexpr Color LightPlate = Color::fromBytes(0xDD, 0xE1, 0xF5);
// Beside the page, within the safe width: 600 + 2 x (100 + 14) = 828 units.
constexpr float ArrowSize = 100.0f;
constexpr float ArrowGap = 14.0f;
constexpr float DotSize = 20.0f;
constexpr float DotSpacing = 14.0f;
constexpr float DotsTop = ViewportTop + PageSize.y + 18.0f;
constexpr float CoinPacksBottom = UIStyle::ButtonHeight + UIStyle::ButtonGap;
// The shades behind the two groups, from the screen's edges.
constexpr float ShadeTop = UIStyle::SafeMargin + ViewportTop - 10.0f;
constexpr float ShadeBottom = UIStyle::SafeMargin + CoinPacksBottom + UIStyle::ButtonHeight + 40.0f;

// A quick drag is a swipe when it is over within this time; a slower one lands on the nearest page.
constexpr float SwipeTime = 0.3f;

// What a page shows when its skin cannot be drawn: a plain tile where the figure would be.
SceneObject& placeholder(RectTransform& parent, float top)
{
    Image& tile = UIBuilder::createImage("Placeholder", parent, UIStyle::Track, UIStyle::CornerRadius);
    tile.setRaycastTarget(false);
    UIScreenBuilder::fromTop(tile.rectTransform(), top, {FigureSize, FigureSize});
    return tile.sceneObject();
}

// The plate under a page's title: dark, unless the skin's colour is too dark to read on it.
Color titlePlate(int index)
{
    Color skin;
    const bool dark =
        PlayerController::skinColor(index, skin) && ColorExtension::RelativeLuminance(skin) < DarkSkinLuminance;
    return dark ? LightPlate : UIStyle::Track;
}

bool needsEyeRims(int index)
{
    Color skin;
    return PlayerController::skinColor(index, skin) && PlayerLook::EyesNeedRim(skin);
}

// One page: a card with the title, the picture, the price tag and the status line; the card is the
// page's button.
ShopItem& shopItemPage(const UIScreenBuilder& builder, RectTransform& container, const ShopItemAsset& catalogue,
                       int index)
{
    const std::string name = ShopItemAsset::shopItemName(static_cast<ShopItemAsset::ShopItemType>(index));
    RectTransform& page = UIBuilder::createRect(name, container);
    page.setSizeDelta(PageSize);
    Image& card = UIBuilder::createImage("Card", page, UIStyle::Surface, UIStyle::CornerRadius);
    UIBuilder::stretch(card.rectTransform(), CardInset, CardInset);
    Button& tap = page.sceneObject().addComponent<Button>();
    tap.setTargetGraphic(&card);
    RectTransform& face = card.rectTransform();

    const float width = PageSize.x - 2.0f * (CardInset + UIStyle::Padding);
    ShopItem::SceneSettings settings;
    settings.catalogue = &catalogue;
    Image& plate = UIBuilder::createImage("Title Plate", face, titlePlate(index), UIStyle::SmallCornerRadius);
    plate.setRaycastTarget(false);
    UIScreenBuilder::fromTop(plate.rectTransform(), TitleTop, {width, TitleHeight});
    Text& title =
        UIBuilder::createText("Title", plate.rectTransform(), "", UIStyle::HeadingSize, UIStyle::TextLight, true);
    UIBuilder::stretch(title.rectTransform());
    settings.titleText = &title;
    settings.itemImage = &UIScreenBuilder::playerFigure(face, FigureSize, needsEyeRims(index));
    RectTransform& figure = *settings.itemImage->rectTransform().parentRect();
    UIScreenBuilder::fromTop(figure, FigureTop, figure.sizeDelta());
    settings.pictureObject = &figure.sceneObject();
    // The tile stands where the figure's body would.
    settings.placeholderObject = &placeholder(face, FigureTop + PlayerLook::RimWidth * FigureScale);

    // The price tag: a coin and the price centred in the room beside it.
    Image& tag = UIBuilder::createImage("Price Tag", face, UIStyle::Track, PriceTagSize.y * 0.5f);
    tag.setRaycastTarget(false);
    UIScreenBuilder::fromTop(tag.rectTransform(), PriceTop, PriceTagSize);
    Image& coin = builder.coinIcon(tag.rectTransform(), CoinSize);
    UIBuilder::place(coin.rectTransform(), {0.0f, 0.5f}, {CoinSize, CoinSize}, {CoinInset, 0.0f});
    Text& price = UIBuilder::createText("Price", tag.rectTransform(), "", UIStyle::BodySize, UIStyle::Coin, true);
    UIBuilder::stretch(price.rectTransform(), CoinInset + CoinSize + 6.0f, CoinInset);
    settings.priceText = &price;
    settings.itemInfoText = &builder.label("Status", face, "", UIStyle::CaptionSize, UIStyle::TextMuted, true,
                                           StatusTop, {width, StatusHeight});
    return page.sceneObject().addComponent<ShopItem>(settings);
}

// A round button beside the page with a triangle pointing the way it turns.
Button& arrow(const char* name, RectTransform& parent, const char* glyph, float side)
{
    Button& button = UIBuilder::createButton(name, parent, glyph, UIStyle::SurfaceRaised, UIStyle::TextLight);
    UIBuilder::place(button.rectTransform(), {0.5f, 1.0f}, {ArrowSize, ArrowSize},
                     {side * (PageSize.x + ArrowSize) * 0.5f + side * ArrowGap, -(ViewportTop + PageSize.y * 0.5f)});
    button.rectTransform().setPivot({0.5f, 0.5f});
    if (auto* image = button.getComponent<Image>())
        image->setCornerRadius(ArrowSize * 0.5f);
    return button;
}

std::vector<Image*> pageDots(RectTransform& parent, int pages)
{
    RectTransform& row = UIBuilder::createRect("Page Dots", parent);
    const float width = static_cast<float>(pages) * (DotSize + DotSpacing) - DotSpacing;
    UIScreenBuilder::fromTop(row, DotsTop, {width, DotSize});
    std::vector<Image*> dots;
    for (int i = 0; i < pages; ++i) {
        Image& dot = UIBuilder::createImage("Dot", row, UIStyle::Disabled, DotSize * 0.5f);
        dot.setRaycastTarget(false);
        UIBuilder::place(dot.rectTransform(), {0.0f, 0.5f}, {DotSize, DotSize},
                         {static_cast<float>(i) * (DotSize + DotSpacing), 0.0f});
        dots.push_back(&dot);
    }
    return dots;
}

// The shop floats over the shaft like the menu; soft shades keep its header and its buttons readable.
void shades(const UIScreenBuilder::Screen& s)
{
    for (const float y : {0.0f, 1.0f}) {
        Image& shade = UIScreenBuilder::backdrop(s, y > 0.5f ? "Top Shade" : "Bottom Shade",
                                                 UIStyle::Background.withAlpha(0.78f));
        UIBuilder::place(shade.rectTransform(), {0.5f, y}, {0.0f, y > 0.5f ? ShadeTop : ShadeBottom});
        shade.rectTransform().setAnchors({0.0f, y}, {1.0f, y});
    }
}

// The title and a hint at the top left, beside the coin balance at the top right.
void header(RectTransform& safe)
{
    Text& title = UIBuilder::createText("Title", safe, "SHOP", UIStyle::TitleSize, UIStyle::TextLight, true);
    Text& hint = UIBuilder::createText("Hint", safe, "Swipe for more, tap to buy or wear", UIStyle::CaptionSize,
                                       UIStyle::TextMuted, false);
    UIBuilder::place(title.rectTransform(), {0.0f, 1.0f}, {480.0f, 120.0f}, {0.0f, -HeaderTop});
    UIBuilder::place(hint.rectTransform(), {0.0f, 1.0f}, {UIStyle::SafeWidth, 50.0f}, {0.0f, -HintTop});
    for (Text* text : {&title, &hint})
        text->setAlignment(H::Left, V::Middle);
}

Button& bottomButton(const char* name, RectTransform& safe, const char* text, Color fill, Color textColor,
                     float bottom)
{
    Button& button = UIBuilder::createButton(name, safe, text, fill, textColor);
    UIScreenBuilder::fromBottom(button.rectTransform(), bottom, {UIStyle::WideButtonWidth, UIStyle::ButtonHeight});
    return button;
}

}  // namespace

int UIShop::PageCount(const ShopItemAsset& catalogue)
{
    const auto& skins = catalogue.ShopItemDictionary;
    return skins.empty() ? 1 : static_cast<int>(skins.rbegin()->first) + 1;
}

UIScreen& UIShop::Build(UIScreenBuilder& builder)
{
    return Build(builder, ShopItemAsset::shared());
}

UIScreen& UIShop::Build(UIScreenBuilder& builder, const ShopItemAsset& catalogue)
{
    const UIScreenBuilder::Screen s = builder.screen("UIShop");
    RectTransform& safe = *s.safe;
    shades(s);
    header(safe);

    ScrollRect& view = UIBuilder::createScrollView("Shop Items", safe, true, false);
    UIScreenBuilder::fromTop(view.rectTransform(), ViewportTop, PageSize);
    const int pages = PageCount(catalogue);
    std::vector<ShopItem*> items;
    for (int i = 0; i < pages; ++i)
        items.push_back(&shopItemPage(builder, *view.content(), catalogue, i));

    UIScrollRectSnapScroll::SceneSettings paging;
    paging.fastSwipeThresholdTime = SwipeTime;
    Button& previous = arrow(PreviousButton, safe, "\u25C0", -1.0f);
    Button& next = arrow(NextButton, safe, "\u25B6", 1.0f);
    paging.previousPageButton = &previous;
    paging.previousPageButtonChildImage = previous.getComponentInChildren<Text>();
    paging.nextPageButton = &next;
    paging.nextPageButtonChildImage = next.getComponentInChildren<Text>();
    UIScrollRectSnapScroll& pager = view.sceneObject().addComponent<UIScrollRectSnapScroll>(paging);

    SceneSettings settings;
    settings.shopItemContainerTransform = &view.content()->transform();
    settings.pageDots = pageDots(safe, pages);
    Button& coinPacks =
        bottomButton(CoinPacksButton, safe, "GET MORE COINS", UIStyle::Coin, UIStyle::TextDark, CoinPacksBottom);
    settings.coinPacksButton = &coinPacks;
    Button& back = bottomButton(BackButton, safe, "BACK", UIStyle::SurfaceRaised, UIStyle::TextLight, 0.0f);

    UIShop& shop = builder.finish<UIShop>(s, UIScreenBuilder::FullScreen, std::move(settings));
    builder.request(back, &UIController::UIHide);
    builder.request(coinPacks, &UIController::DisplayUIIAPShop);
    previous.onClick().addListener([&pager] { pager.PreviousPage(); });
    next.onClick().addListener([&pager] { pager.NextPage(); });
    for (ShopItem* item : items)
        item->getComponent<Button>()->onClick().addListener([item] { item->InteractItem(); });
    return shop;
}

UIShop::UIShop(SceneSettings settings)
    : UIScreen(ScreenType),
      _shopItemContainerTransform(settings.shopItemContainerTransform),
      _coinPacksButton(settings.coinPacksButton),
      _pageDots(std::move(settings.pageDots))
{
}

// --- lifecycle ---------------------------------------------------------------------------------

void UIShop::onCreate()
{
    UIScreen::onCreate();
    for (Transform* page : _shopItemContainerTransform->children())
        if (ShopItem* item = page->sceneObject().getComponent<ShopItem>())
            _shopItemArray.push_back(item);
    publishState();
}

void UIShop::onBegin()
{
    _uiScrollRectSnapScroll = getComponentInChildren<UIScrollRectSnapScroll>(true);
    _uiScrollRectSnapScroll->onLerpToPage().addListener([this](int page) { ShowPage(page); });
    ShowPage(_uiScrollRectSnapScroll->CurrentPage());
    // The coin packs wait for a screen that sells them.
    _coinPacksButton->sceneObject().setActive(Controller().screen(UIController::UIType::IAPShop) != nullptr);
    CheckEquippedShopItem();
}

void UIShop::tick()
{
    if (Controller().ActiveUI() != ScreenType)
        return;
    if (Input::getKeyDown(Input::KeyCode::Left))
        _uiScrollRectSnapScroll->PreviousPage();
    else if (Input::getKeyDown(Input::KeyCode::Right))
        _uiScrollRectSnapScroll->NextPage();
}

void UIShop::CheckEquippedShopItem()
{
    SaveGameData& record = SavedRecord::data();
    const int equipped = record.CurrentEquippedShopItem;
    const bool wearable = equipped >= 0 && equipped < static_cast<int>(_shopItemArray.size()) &&
                          record.OwnShopItemArray[static_cast<size_t>(equipped)];
    if (wearable)
        return;
    Debug::LogWarning(NotOwnedMessage);
    record.CurrentEquippedShopItem = 0;
    SavedRecord::save();
    EquipShopItem();
}

// --- the screen --------------------------------------------------------------------------------

void UIShop::Display(bool displayUIBackground)
{
    DisplayScreen(displayUIBackground);
    UpdateAllDisplay();
    AnalyticsController::Send("UIShop");
    // The pager always opens on the first page; the player shows it.
    WorldController::Instance->TempChangeShopItem(0);
}

void UIShop::Hide(bool hideUIBackground)
{
    HideScreen(hideUIBackground);
    // The shop is no longer the active screen, so this glide changes no preview.
    _uiScrollRectSnapScroll->LerpToPage(0);
    _uiScrollRectSnapScroll->ButtonPageCheck();
}

void UIShop::ShowPage(int page)
{
    for (size_t i = 0; i < _pageDots.size(); ++i)
        _pageDots[i]->setColor(static_cast<int>(i) == page ? UIStyle::TextLight : UIStyle::Disabled);
    if (Controller().ActiveUI() == ScreenType)
        WorldController::Instance->TempChangeShopItem(page);
}

// --- buying and wearing --------------------------------------------------------------------------

void UIShop::InteractItem(int index)
{
    if (index < 0 || index >= static_cast<int>(_shopItemArray.size()))
        return;
    SaveGameData& record = SavedRecord::data();
    const ShopItem& item = *_shopItemArray[static_cast<size_t>(index)];
    if (!record.OwnShopItemArray[static_cast<size_t>(index)]) {
        // A page the catalogue cannot fill is not for sale.
        if (!item.Available())
            return;
        const int price = item.Data()->Price;
        if (record.Coin < price) {
            if (UIInfo* info = Controller().screen<UIInfo>())
                info->FailedShopItemPurchase();
            return;
        }
        // Buying does not put the skin on.
        record.OwnShopItemArray[static_cast<size_t>(index)] = true;
        GameController::Instance->RemoveCoin(price, 0.2f);
        UpdateItemInfoDisplay();
        const auto owned = std::count(record.OwnShopItemArray.begin(), record.OwnShopItemArray.end(), true);
        AnalyticsController::Send(owned >= 3 ? "UIShopItemMultipleBought" : "UIShopItemBought");
        return;
    }
    if (record.CurrentEquippedShopItem == index)
        return;
    record.CurrentEquippedShopItem = index;
    SavedRecord::save();
    UpdateItemInfoDisplay();
    EquipShopItem();
}

void UIShop::EquipShopItem()
{
    WorldController::Instance->SetShopItem();
}

void UIShop::UpdateAllDisplay()
{
    for (ShopItem* item : _shopItemArray) {
        if (!item->sceneObject().activeSelf())
            continue;
        item->UpdateDisplay();
        item->UpdateItemInfoDisplay();
    }
    EquipShopItem();
}

void UIShop::UpdateItemInfoDisplay()
{
    for (ShopItem* item : _shopItemArray)
        if (item->sceneObject().activeSelf())
            item->UpdateItemInfoDisplay();
}

// --- state dump ----------------------------------------------------------------------------------

void UIShop::publishState()
{
    StateRegistry& state = Engine::instance()->state();
    state.publish("shop.page", this,
                  [this] { return _uiScrollRectSnapScroll ? _uiScrollRectSnapScroll->CurrentPage() : 0; });
    state.publish("shop.pages", this, [this] { return static_cast<int>(_shopItemArray.size()); });
    state.publish("shop.previewSkin", this, [] {
        const WorldController* world = WorldController::Instance;
        const PlayerController* player = world ? world->playerController() : nullptr;
        return player ? player->skin() : -1;
    });
    state.publish("shop.dragging", this,
                  [this] { return _uiScrollRectSnapScroll && _uiScrollRectSnapScroll->Dragging(); });
}
