/*
 * Lays out the coin shop and keeps it true to the save record and the store. Build makes one card
 * per catalogue pack and one for the ad removal, hands the two objects that change later to the
 * finished screen, then wires the taps. Display and tick both lead to Refresh, which reads the ads
 * flag and the store's state afresh and switches those two objects. Taps look up the purchase
 * controller at the moment they happen, so the screen can be built before there is one.
 */
#include "game/ui/UIIAPShop.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/services/IAPController.h"
#include "game/state/DeploymentSettings.h"
#include "game/state/GameController.h"
#include "game/ui/UIScreenBuilder.h"
#include "game/world/SavedRecord.h"

namespace {

using H = Text::HorizontalAlignment;
using V = Text::VerticalAlignment;

// Layout, in canvas units, within the screen's safe area: the title and a hint at the top left
// (the coin balance stands at the top right), the cards hanging under them, the status line and
// the way back at the bottom. A card, from its left: the picture, the name over what it brings,
// the price; a badge sits astride its top edge.
constexpr float HeaderTop = 10.0f;
constexpr float HintTop = 130.0f;
constexpr float CardsTop = 220.0f;
constexpr float CardHeight = 240.0f;
constexpr float CardGap = 40.0f;
constexpr float RemoveAdsGap = 60.0f;
constexpr float RemoveAdsHeight = 200.0f;
constexpr float PictureWidth = 200.0f;
constexpr float CoinSize = 96.0f;
constexpr Vector2 PriceSize{200.0f, 100.0f};
constexpr Vector2 BadgeSize{280.0f, 56.0f};
constexpr float NoAdsSize = 120.0f;
constexpr float TextsLeft = PictureWidth + UIStyle::Spacing;
// What is left of the card after the picture column, the price pill with its padding, and a gap on
// either side, so the text boxes end before the price.
constexpr float TextsWidth = UIStyle::SafeWidth - TextsLeft - PriceSize.x - UIStyle::Padding - UIStyle::Spacing;
constexpr float StatusBottom = UIStyle::ButtonHeight + 30.0f;

// The whole card is one button with an empty label, and the callers hang its content on the
// button's rect. The images and texts that the helpers below create switch their raycast target
// off, so a tap on them lands on the button.
Button& card(const char* name, RectTransform& safe, float top, float height)
{
    Button& button = UIBuilder::createButton(name, safe, "", UIStyle::Surface, UIStyle::TextLight);
    UIScreenBuilder::fromTop(button.rectTransform(), top, {UIStyle::SafeWidth, height});
    return button;
}

// The name in a line of its own over what the card brings, the larger of the two.
void texts(RectTransform& face, std::string_view name, float nameSize, std::string_view brings, float bringsSize,
           Color bringsColor)
{
    Text& nameText = UIBuilder::createText("Name", face, name, nameSize, UIStyle::TextLight, true);
    UIBuilder::place(nameText.rectTransform(), {0.0f, 0.5f}, {TextsWidth, 60.0f}, {TextsLeft, 40.0f});
    Text& bringsText = UIBuilder::createText("Brings", face, brings, bringsSize, bringsColor, true);
    UIBuilder::place(bringsText.rectTransform(), {0.0f, 0.5f}, {TextsWidth, 80.0f}, {TextsLeft, -32.0f});
    for (Text* text : {&nameText, &bringsText}) {
        text->setAlignment(H::Left, V::Middle);
        text->setRaycastTarget(false);
    }
}

void price(RectTransform& face, std::string_view text)
{
    // Half the height as corner radius, 50 of 100, makes the pill's ends fully round.
    Image& pill = UIBuilder::createImage("Price", face, UIStyle::Primary, PriceSize.y * 0.5f);
    pill.setRaycastTarget(false);
    UIBuilder::place(pill.rectTransform(), {1.0f, 0.5f}, PriceSize, {-UIStyle::Padding, 0.0f});
    Text& label =
        UIBuilder::createText("Label", pill.rectTransform(), text, UIStyle::BodySize, UIStyle::TextDark, true);
    UIBuilder::stretch(label.rectTransform());
    label.setAlignment(H::Center, V::Middle);
    label.setRaycastTarget(false);
}

void badge(RectTransform& face, std::string_view text)
{
    Image& ribbon = UIBuilder::createImage("Badge", face, UIStyle::Danger, BadgeSize.y * 0.5f);
    ribbon.setRaycastTarget(false);
    // Lifted by half its height, 28 of 56, so the card's top edge runs through its middle.
    UIBuilder::place(ribbon.rectTransform(), {1.0f, 1.0f}, BadgeSize, {-UIStyle::Padding, BadgeSize.y * 0.5f});
    Text& label = UIBuilder::createText("Label", ribbon.rectTransform(), text, UIStyle::CaptionSize, UIStyle::TextLight,
                                        true);
    UIBuilder::stretch(label.rectTransform());
    label.setAlignment(H::Center, V::Middle);
    label.setRaycastTarget(false);
}

// One coin for the first pack, a pile of two for the second, three for the third.
void coinPile(const UIScreenBuilder& builder, RectTransform& face, int coins)
{
    RectTransform& pile = UIBuilder::createRect("Picture", face);
    UIBuilder::place(pile, {0.0f, 0.5f}, {PictureWidth, CardHeight}, {UIStyle::Padding * 0.5f, 0.0f});
    // Less than half a coin's width, about 40 of 96, so neighbours overlap into a pile.
    const float step = CoinSize * 0.42f;
    for (int i = 0; i < coins; ++i) {
        Image& coin = builder.coinIcon(pile, CoinSize);
        // Centres the row on the picture: three coins stand at about -40, 0 and 40, two at -20 and
        // 20. By index, even coins sink about 17 and odd ones rise as much; a single coin stays in
        // the middle.
        const float x = (static_cast<float>(i) - (coins - 1) * 0.5f) * step;
        const float y = (i % 2 == 0 ? -1.0f : 1.0f) * (coins > 1 ? CoinSize * 0.18f : 0.0f);
        coin.rectTransform().setAnchoredPosition({x, y});
    }
}

// "AD" on a tile, struck through.
void noAdsSign(RectTransform& face)
{
    Image& tile = UIBuilder::createImage("Picture", face, UIStyle::SurfaceRaised, UIStyle::CornerRadius);
    tile.setRaycastTarget(false);
    // Centres the tile in the picture column, (200 - 120) / 2 = 40 in, with the same half padding
    // as the coin pile.
    UIBuilder::place(tile.rectTransform(), {0.0f, 0.5f}, {NoAdsSize, NoAdsSize},
                     {(PictureWidth - NoAdsSize) * 0.5f + UIStyle::Padding * 0.5f, 0.0f});
    Text& ad =
        UIBuilder::createText("Label", tile.rectTransform(), "AD", UIStyle::HeadingSize, UIStyle::TextMuted, true);
    UIBuilder::stretch(ad.rectTransform());
    ad.setAlignment(H::Center, V::Middle);
    ad.setRaycastTarget(false);
    Image& bar = UIBuilder::createImage("Stroke", tile.rectTransform(), UIStyle::Danger, 7.0f);
    bar.setRaycastTarget(false);
    // 144 long against the tile's diagonal of about 170, so the turned stroke ends short of the
    // corners.
    bar.rectTransform().setSizeDelta({NoAdsSize * 1.2f, 14.0f});
    bar.transform().setLocalRotation(-45.0f);
}

// "5,000 coins", the number the larger.
std::string coinsText(std::int32_t amount)
{
    // The tag shrinks the word alone; the number keeps the size the text was created with. The
    // cast to int keeps to_string from writing decimals into the tag.
    return GameController::NumberToStringCommaNumber(amount) + "<size=" +
           std::to_string(static_cast<int>(UIStyle::BodySize)) + "> coins</size>";
}

}  // namespace

// Places count from 1. Build names the cards through this as well, so a lookup by name stays in
// step with it.
std::string UIIAPShop::CoinPackButton(int place)
{
    return "CoinPack" + std::to_string(place);
}

UIScreen& UIIAPShop::Build(UIScreenBuilder& builder)
{
    return Build(builder, CoinPackAsset::shared());
}

UIScreen& UIIAPShop::Build(UIScreenBuilder& builder, const CoinPackAsset& catalogue)
{
    const UIScreenBuilder::Screen s = builder.screen("UIIAPShop");
    RectTransform& safe = *s.safe;
    UIScreenBuilder::ground(s);
    Text& title = UIBuilder::createText("Title", safe, "COINS", UIStyle::TitleSize, UIStyle::TextLight, true);
    UIBuilder::place(title.rectTransform(), {0.0f, 1.0f}, {480.0f, 120.0f}, {0.0f, -HeaderTop});
    Text& hint = UIBuilder::createText("Hint", safe, "More coins, more skins", UIStyle::CaptionSize, UIStyle::TextMuted,
                                       false);
    UIBuilder::place(hint.rectTransform(), {0.0f, 1.0f}, {UIStyle::SafeWidth, 50.0f}, {0.0f, -HintTop});
    for (Text* text : {&title, &hint})
        text->setAlignment(H::Left, V::Middle);

    // Carries each card's button and product from the layout loop to the loop that wires the taps
    // after the screen is finished.
    struct Pack {
        Button* button;
        CoinPackAsset::CurrencyProductType type;
    };
    std::vector<Pack> packs;
    float top = CardsTop;
    int place = 0;
    // Cards follow the dictionary's own order, each 280 below the one before: tops at 220, 500,
    // 780.
    for (const auto& [type, pack] : catalogue.CurrencyProductDictionary) {
        ++place;
        Button& button = card(CoinPackButton(place).c_str(), safe, top, CardHeight);
        RectTransform& face = button.rectTransform();
        // From the fourth pack on, the pile stays at three coins.
        coinPile(builder, face, std::min(place, 3));
        texts(face, pack.Title, UIStyle::CaptionSize, coinsText(pack.Amount), UIStyle::HeadingSize, UIStyle::Coin);
        price(face, pack.Price);
        if (!pack.Badge.empty())
            badge(face, pack.Badge);
        packs.push_back({&button, type});
        top += CardHeight + CardGap;
    }

    // The loop leaves top one card gap past the last card, so that gap is swapped for the wider
    // one. With three packs, 1060 - 40 + 60 = 1080, which is 60 under the last card's lower edge
    // at 1020.
    Button& removeAds = card(RemoveAdsButton, safe, top - CardGap + RemoveAdsGap, RemoveAdsHeight);
    RectTransform& adsFace = removeAds.rectTransform();
    noAdsSign(adsFace);
    texts(adsFace, RemoveAdsTitle, UIStyle::BodySize, "Ad-free, for good", UIStyle::CaptionSize, UIStyle::TextMuted);
    price(adsFace, DeploymentSettings::current().removeAdsPrice());

    Text& status = UIBuilder::createText("Store Status", safe, StoreUnavailableText, UIStyle::CaptionSize,
                                         UIStyle::TextMuted, false);
    UIScreenBuilder::fromBottom(status.rectTransform(), StatusBottom, {UIStyle::SafeWidth, 60.0f});
    status.setAlignment(H::Center, V::Middle);
    Button& back = builder.backButton(BackButton, s);

    // Both pointers must be set before finish: Refresh uses them without a null test.
    SceneSettings settings;
    settings.removeAdsObject = &removeAds.sceneObject();
    settings.statusText = &status;
    UIIAPShop& shop = builder.finish<UIIAPShop>(s, UIScreenBuilder::FullScreen, settings);
    builder.request(back, &UIController::UIHide);
    // The type is captured by value because the packs vector is gone once Build returns, while the
    // listener stays with the button.
    for (const Pack& pack : packs)
        pack.button->onClick().addListener([type = pack.type] {
            if (IAPController* purchases = IAPController::Instance)
                purchases->BuyCurrencyProduct(type);
        });
    removeAds.onClick().addListener([] {
        if (IAPController* purchases = IAPController::Instance)
            purchases->BuyNoAdsProduct();
    });
    return shop;
}

UIIAPShop::UIIAPShop(const SceneSettings& settings)
    : UIScreen(ScreenType), _removeAdsObject(settings.removeAdsObject), _statusText(settings.statusText)
{
}

void UIIAPShop::Display(bool displayUIBackground)
{
    DisplayScreen(displayUIBackground);
    Refresh();
}

// Polls while this screen is the active one; a hidden shop does no work and catches up in Display.
void UIIAPShop::tick()
{
    if (Controller().ActiveUI() == ScreenType)
        Refresh();
}

void UIIAPShop::Refresh()
{
    const bool adsOn = SavedRecord::data().AdsEnabled;
    // Switched on a change alone, as this runs every tick while the shop is up.
    if (_removeAdsObject->activeSelf() != adsOn)
        _removeAdsObject->setActive(adsOn);
    const IAPController* purchases = IAPController::Instance;
    const bool selling = purchases && purchases->IsInitialized();
    // The line must show exactly when the store is not selling, so equal values mean it is out of
    // step: visible while selling gets hidden, hidden while not selling gets shown.
    if (_statusText->sceneObject().activeSelf() == selling)
        _statusText->sceneObject().setActive(!selling);
}
