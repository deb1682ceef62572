/*
 * Builds the purchase sheet once per canvas and reuses it, filling in the product's texts at each
 * opening. A full-screen veil is the parent of everything else, so switching it on or off shows or
 * hides the whole sheet. The buttons just record a choice in the store, which closes the sheet at
 * the end of the frame, after the click has been handled. When the canvas is destroyed the widget
 * pointers are cleared, and the next opening builds anew.
 */
#include "engine/services/StoreSheet.h"

#include "engine/core/SceneObject.h"
#include "engine/services/StandInCanvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"

namespace {

using H = Text::HorizontalAlignment;
using V = Text::VerticalAlignment;

// In the canvas's points: the sheet along the bottom edge (its lower corners below it), its inset,
// its rows from the top and the button row at its bottom.
constexpr float SheetHeight = 246.0f;
// Equal to the sheet's corner radius, so the rounded lower corners fall below the screen's edge.
// The sheet runs from -16 to 230 points, which leaves 230 of its 246 in view.
constexpr float Hidden = 16.0f;
constexpr float Inset = 24.0f;
constexpr float HeaderTop = 18.0f;
constexpr float TitleTop = 50.0f;
constexpr float QuestionTop = 92.0f;
constexpr float ButtonHeight = 48.0f;
// Measured from the sheet's own bottom, hence the hidden part: 40 points there are 24 above the
// screen's edge.
constexpr float ButtonBottom = Inset + Hidden;
constexpr Color Veil = Color(0.0f, 0.0f, 0.0f, 0.55f);

// A label along the sheet's top, `top` points down, between the insets.
Text& row(RectTransform& sheet, const char* name, float top, float height, float size, Color color, bool bold)
{
    Text& text = StandInCanvas::label(name, sheet, "", size, color, bold);
    RectTransform& rect = text.rectTransform();
    rect.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.setPivot({0.5f, 1.0f});
    // Offsets count upwards from the top edge, so depths turn negative: the title, 50 down and 30
    // high, spans -80 to -50.
    rect.setOffsets({Inset, -top - height}, {-Inset, -top});
    text.setAlignment(H::Left, V::Middle);
    return text;
}

void placeButton(Button& button, bool left)
{
    RectTransform& rect = button.rectTransform();
    rect.setAnchors({left ? 0.0f : 0.5f, 0.0f}, {left ? 0.5f : 1.0f, 0.0f});
    rect.setPivot({0.5f, 0.0f});
    // Each button fills half the sheet, less the inset outside and 6 points at the middle. On a
    // sheet 360 wide they span 24 to 174 and 186 to 336, with a gap of 12 between them.
    rect.setOffsets({left ? Inset : 6.0f, ButtonBottom}, {left ? -6.0f : -Inset, ButtonBottom + ButtonHeight});
}

}  // namespace

bool StoreSheet::objectDestroyed(SceneObject& object)
{
    if (!_layer.forget(object))
        return false;
    _sheet = nullptr;
    // These point into the canvas that is going, so they must not outlive it.
    _title = _price = _question = nullptr;
    return true;
}

std::string StoreSheet::question(const Store::Product& product)
{
    const Store::Listing& listing = product.listing;
    // Without a listing the id stands in for the title and the price is left out: "Buy gems?" as
    // against "Buy Gems for 2.99?".
    const std::string& title = listing.title.empty() ? product.definition.id : listing.title;
    return "Buy " + title + (listing.price.empty() ? "" : " for " + listing.price) + "?";
}

void StoreSheet::build()
{
    if (!_layer.make())
        return;
    RectTransform& canvas = *_layer.canvas()->getComponent<RectTransform>();
    // Beside the sheet: nothing of the game can be pressed, and a tap there is a no.
    Button& veil = StandInCanvas::button("Store Veil", canvas, "", Veil, Veil);
    veil.getComponent<Image>()->setCornerRadius(0.0f);
    UIBuilder::stretch(veil.rectTransform());
    veil.onClick().addListener([this] { _store.cancel(); });
    _sheet = &veil.sceneObject();

    Image& sheet = UIBuilder::createImage("Sheet", veil.rectTransform(), StandInCanvas::Sheet, 16.0f);
    RectTransform& rect = sheet.rectTransform();
    rect.setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rect.setPivot({0.5f, 0.0f});
    rect.setOffsets({0.0f, -Hidden}, {0.0f, SheetHeight - Hidden});

    Text& store = row(rect, "Store Name", HeaderTop, 20.0f, 13.0f, StandInCanvas::MutedInk, true);
    store.setText("Desktop Store");
    Text& account = row(rect, "Account", HeaderTop, 20.0f, 12.0f, StandInCanvas::MutedInk, false);
    account.setText("Test account \u00B7 nothing is charged");
    // Shares its line with the store's name, one held left and the other right; the title and
    // price below do the same.
    account.setAlignment(H::Right, V::Middle);
    _title = &row(rect, "Product", TitleTop, 30.0f, 20.0f, StandInCanvas::Ink, true);
    _price = &row(rect, "Price", TitleTop, 30.0f, 20.0f, StandInCanvas::Accent, true);
    _price->setAlignment(H::Right, V::Middle);
    _question = &row(rect, "Question", QuestionTop, 44.0f, 15.0f, StandInCanvas::Ink, false);
    _question->setWrap(true);
    _question->setAlignment(H::Left, V::Top);

    Button& cancel = StandInCanvas::button(CancelButtonName, rect, "CANCEL", StandInCanvas::Quiet, StandInCanvas::Ink);
    placeButton(cancel, true);
    cancel.onClick().addListener([this] { _store.cancel(); });
    Button& buy = StandInCanvas::button(BuyButtonName, rect, "BUY", StandInCanvas::Accent, Color::white());
    placeButton(buy, false);
    buy.onClick().addListener([this] { _store.buy(); });
    // Built hidden, so nothing shows until open() has filled in the texts.
    _sheet->setActive(false);
}

void StoreSheet::open(const Store::Product& product)
{
    // Comes first, because the widgets used below are null before the first opening and after a
    // teardown.
    build();
    const std::string& title = product.listing.title;
    _title->setText(title.empty() ? product.definition.id : title);
    _price->setText(product.listing.price);
    _question->setText(question(product));
    _sheet->setActive(true);
    _layer.setCovering(true);
}

void StoreSheet::close()
{
    // Null when the canvas was never built or went with its scene; the store still calls close()
    // to end such a purchase.
    if (_sheet)
        _sheet->setActive(false);
    _layer.setCovering(false);
}
