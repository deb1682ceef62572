/*
 * Draws the ad network's banner strip and full-screen card on a canvas that is built when
 * something is first shown, and again after that canvas was destroyed. Showing an ad fills in one
 * creative and switches objects on; hiding only switches them off, so the same objects serve later
 * ads. Taps go back to the network through listeners that capture this overlay, while the
 * countdown comes in as seconds left. The pointers in _parts hold only between build() and
 * objectDestroyed(), so the methods that show an ad build first and the others test for null.
 */
#include "engine/services/AdOverlay.h"

#include "engine/core/SceneObject.h"
#include "engine/services/StandInCanvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"

#include <cmath>
#include <string>

namespace {

using H = Text::HorizontalAlignment;
using V = Text::VerticalAlignment;
using Position = BannerView::Position;

// The full-screen ad, in the canvas's points: its corners' inset, the round buttons in the top
// right corner, the card in the middle and the progress bar along the bottom.
constexpr float Inset = 12.0f;
// The countdown and the close button share this size and the same corner, so one can take the
// other's place without a shift.
constexpr float RoundButton = 36.0f;
// Half the height is used as the corner radius, 13 here, which rounds the ends fully.
constexpr Vector2 TagSize{118.0f, 26.0f};
constexpr Vector2 CardSize{280.0f, 350.0f};
constexpr float CardIcon = 120.0f;
constexpr Vector2 InstallSize{200.0f, 48.0f};
constexpr float ProgressHeight = 6.0f;
constexpr float StatusBottom = 40.0f;
// The banner's parts, for its standard 320 x 50.
constexpr float BannerIcon = 38.0f;
constexpr Vector2 BannerCallSize{76.0f, 30.0f};
// White at 14% opacity: it lightens whatever ground lies behind it.
constexpr Color Veil = Color(1.0f, 1.0f, 1.0f, 0.14f);
constexpr Color AdBadge = Color::fromBytes(0xF6, 0xC0, 0x26);

// The anchor is a fraction of the canvas with y pointing up, so TopRight gives {1, 1} and Bottom
// gives {0.5, 0}.
Vector2 anchorOf(Position position)
{
    switch (position) {
    case Position::Top: return {0.5f, 1.0f};
    case Position::Bottom: return {0.5f, 0.0f};
    case Position::TopLeft: return {0.0f, 1.0f};
    case Position::TopRight: return {1.0f, 1.0f};
    case Position::BottomLeft: return {0.0f, 0.0f};
    case Position::BottomRight: return {1.0f, 0.0f};
    // Center leaves the switch for the return below, which also catches a value outside the enum.
    case Position::Center: break;
    }
    return {0.5f, 0.5f};
}

void align(Text& text, H horizontal, V vertical = V::Middle)
{
    text.setAlignment(horizontal, vertical);
}

}  // namespace

bool AdOverlay::objectDestroyed(SceneObject& object)
{
    // The layer is told of each destroyed object; unless it was the canvas, the parts are still
    // good and stay as they are.
    if (!_layer.forget(object))
        return false;
    // The parts died with the canvas, so every pointer is dropped in one go. A later hide or
    // countdown then finds null and does nothing.
    _parts = {};
    _kind = AdNetwork::FullScreen::None;
    return true;
}

// --- building ----------------------------------------------------------------------------------

void AdOverlay::build()
{
    // Only a newly made canvas gets its parts; with one already standing this returns at once, so
    // each show can call build() first.
    if (!_layer.make())
        return;
    RectTransform& canvas = *_layer.canvas()->getComponent<RectTransform>();
    buildBanner(canvas);
    buildFullScreen(canvas);
}

// Makes a card's pieces and sizes the icon, but leaves the places of the icon, title and line to
// the caller, as the banner and the full-screen ad lay them out differently. The icon's corners
// and initials scale with it: 120 points give a radius of 26.4 and letters of 48.
AdOverlay::Card AdOverlay::card(RectTransform& parent, float iconSize, float titleSize, float lineSize)
{
    Card c;
    c.icon = &StandInCanvas::panel("Icon", parent, Color::white(), iconSize * 0.22f);
    c.icon->rectTransform().setSizeDelta({iconSize, iconSize});
    c.initials = &StandInCanvas::label("Initials", c.icon->rectTransform(), "", iconSize * 0.4f, Color::white(), true);
    UIBuilder::stretch(c.initials->rectTransform());
    align(*c.initials, H::Center);
    c.title = &StandInCanvas::label("Title", parent, "", titleSize, StandInCanvas::Ink, true);
    c.line = &StandInCanvas::label("Line", parent, "", lineSize, StandInCanvas::MutedInk, false);
    return c;
}

void AdOverlay::fill(const Card& card, const AdNetwork::Creative& creative)
{
    card.icon->setColor(creative.color);
    card.initials->setText(StandInCanvas::initials(creative.title));
    card.title->setText(creative.title);
    card.line->setText(creative.line);
}

void AdOverlay::buildBanner(RectTransform& canvas)
{
    // The whole strip is the ad's button: a tap anywhere on it opens the game's page.
    Button& strip = StandInCanvas::button(BannerName, canvas, "", StandInCanvas::Sheet, StandInCanvas::Ink);
    Image& face = *strip.getComponent<Image>();
    face.setCornerRadius(0.0f);
    // The listener keeps a bare this, so the overlay must be alive whenever the strip can be
    // tapped.
    strip.onClick().addListener([this] { _network.bannerTapped(); });
    RectTransform& rect = strip.rectTransform();
    _parts.banner = &strip.sceneObject();
    _parts.bannerRect = &rect;

    Card& c = _parts.bannerCard;
    c = card(rect, BannerIcon, 14.0f, 11.0f);
    UIBuilder::place(c.icon->rectTransform(), {0.0f, 0.5f}, {BannerIcon, BannerIcon}, {6.0f, 0.0f});
    // The text starts at 6 + 38 + 8 = 52. With the standard width of 320 it gets 320 - 52 - 76 -
    // 12 = 180 points, ending at 232, 6 short of the call at 238.
    const float textLeft = 6.0f + BannerIcon + 8.0f;
    const float textWidth = BannerView::StandardSize.x - textLeft - BannerCallSize.x - 12.0f;
    UIBuilder::place(c.title->rectTransform(), {0.0f, 1.0f}, {textWidth, 20.0f}, {textLeft, -6.0f});
    align(*c.title, H::Left);
    UIBuilder::place(c.line->rectTransform(), {0.0f, 0.0f}, {textWidth, 18.0f}, {textLeft, 6.0f});
    align(*c.line, H::Left);
    Image& call = StandInCanvas::panel("Call", rect, StandInCanvas::Accent, BannerCallSize.y * 0.5f);
    UIBuilder::place(call.rectTransform(), {1.0f, 0.5f}, BannerCallSize, {-6.0f, 0.0f});
    Text& install = StandInCanvas::label("Label", call.rectTransform(), "INSTALL", 11.0f, Color::white(), true);
    UIBuilder::stretch(install.rectTransform());
    align(install, H::Center);
    // The network's mark, in the corner: what tells the player this is an ad.
    Image& badge = StandInCanvas::panel("Ad Badge", rect, AdBadge, 2.0f);
    UIBuilder::place(badge.rectTransform(), {0.0f, 1.0f}, {18.0f, 12.0f});
    Text& ad = StandInCanvas::label("Label", badge.rectTransform(), "Ad", 9.0f, StandInCanvas::Ink, true);
    UIBuilder::stretch(ad.rectTransform());
    align(ad, H::Center);
    // Built hidden; showBanner() switches it on once it has a creative and a place.
    _parts.banner->setActive(false);
}

void AdOverlay::buildFullScreen(RectTransform& canvas)
{
    // The ground takes every tap: nothing of the game beneath can be pressed through it.
    Image& ground = UIBuilder::createImage("AdFullScreen", canvas, StandInCanvas::Ground);
    UIBuilder::stretch(ground.rectTransform());
    RectTransform& screen = ground.rectTransform();
    _parts.fullScreen = &ground.sceneObject();

    Image& tag = StandInCanvas::panel("Tag", screen, Veil, TagSize.y * 0.5f);
    // Offsets run from the anchored corner with y up, so a step inwards from the top left is right
    // and down: +Inset, -Inset.
    UIBuilder::place(tag.rectTransform(), {0.0f, 1.0f}, TagSize, {Inset, -Inset});
    Text& tagText =
        StandInCanvas::label("Label", tag.rectTransform(), "Advertisement", 12.0f, StandInCanvas::Light, true);
    UIBuilder::stretch(tagText.rectTransform());
    align(tagText, H::Center);

    Image& countdown = StandInCanvas::panel("Countdown", screen, Veil, RoundButton * 0.5f);
    UIBuilder::place(countdown.rectTransform(), {1.0f, 1.0f}, {RoundButton, RoundButton}, {-Inset, -Inset});
    _parts.countdown = &countdown.sceneObject();
    _parts.countdownText = &StandInCanvas::label("Seconds", countdown.rectTransform(), "", 15.0f, Color::white(), true);
    UIBuilder::stretch(_parts.countdownText->rectTransform());
    align(*_parts.countdownText, H::Center);

    Button& close = StandInCanvas::button(CloseButtonName, screen, "\u2715", Color::white(), StandInCanvas::Ink);
    close.getComponent<Image>()->setCornerRadius(RoundButton * 0.5f);
    UIBuilder::place(close.rectTransform(), {1.0f, 1.0f}, {RoundButton, RoundButton}, {-Inset, -Inset});
    UIBuilder::stretch(close.getComponentInChildren<Text>()->rectTransform());
    close.onClick().addListener([this] { _network.closeFullScreen(); });
    _parts.close = &close.sceneObject();

    Image& sheet = StandInCanvas::panel("Card", screen, StandInCanvas::Sheet, 20.0f);
    sheet.rectTransform().setSizeDelta(CardSize);
    RectTransform& body = sheet.rectTransform();
    Card& c = _parts.fullScreenCard;
    c = card(body, CardIcon, 24.0f, 15.0f);
    UIBuilder::place(c.icon->rectTransform(), {0.5f, 1.0f}, {CardIcon, CardIcon}, {0.0f, -28.0f});
    UIBuilder::place(c.title->rectTransform(), {0.5f, 1.0f}, {CardSize.x - 32.0f, 34.0f}, {0.0f, -164.0f});
    align(*c.title, H::Center);
    UIBuilder::place(c.line->rectTransform(), {0.5f, 1.0f}, {CardSize.x - 40.0f, 44.0f}, {0.0f, -202.0f});
    align(*c.line, H::Center, V::Top);
    c.line->setWrap(true);
    Button& install = StandInCanvas::button(InstallButtonName, body, "INSTALL", StandInCanvas::Accent, Color::white());
    install.getComponent<Image>()->setCornerRadius(InstallSize.y * 0.5f);
    UIBuilder::place(install.rectTransform(), {0.5f, 0.0f}, InstallSize, {0.0f, 26.0f});
    install.onClick().addListener([this] { _network.openCreative(); });
    // Kept so that openFullScreen() can tint the button with each creative's colour.
    _parts.install = install.getComponent<Image>();

    _parts.status = &StandInCanvas::label("Status", screen, "", 13.0f, StandInCanvas::Light, true);
    UIBuilder::place(_parts.status->rectTransform(), {0.5f, 0.0f}, {300.0f, 20.0f}, {0.0f, StatusBottom});
    align(*_parts.status, H::Center);
    Image& track = StandInCanvas::panel("Progress", screen, Veil, ProgressHeight * 0.5f);
    UIBuilder::stretch(track.rectTransform(), 2.0f * Inset, 2.0f * Inset);
    // The anchors now span the bottom edge only, and the offsets set afterwards are measured from
    // them: 24 points in from both sides, and from 24 to 30 above the bottom, a bar 6 high.
    track.rectTransform().setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    track.rectTransform().setPivot({0.5f, 0.0f});
    track.rectTransform().setOffsets({2.0f * Inset, 2.0f * Inset}, {-2.0f * Inset, 2.0f * Inset + ProgressHeight});
    _parts.progress = &track.sceneObject();
    _parts.progressFill =
        &StandInCanvas::panel("Fill", track.rectTransform(), StandInCanvas::Accent, ProgressHeight * 0.5f);
    UIBuilder::stretch(_parts.progressFill->rectTransform());
    // The fill amount set by showCountdown() shows only on an image of the Filled type.
    _parts.progressFill->setType(Image::Type::Filled);
    _parts.progressFill->setFillMethod(Image::FillMethod::Horizontal);
    _parts.fullScreen->setActive(false);
}

// --- showing -----------------------------------------------------------------------------------

void AdOverlay::showBanner(const AdNetwork::Creative& creative, BannerView::Position position, Vector2 size)
{
    // This has to come first: before it the parts may all be null.
    build();
    fill(_parts.bannerCard, creative);
    const Vector2 anchor = anchorOf(position);
    UIBuilder::place(*_parts.bannerRect, anchor, size);
    _parts.banner->setActive(true);
}

void AdOverlay::hideBanner()
{
    // The banner may be hidden before anything was ever shown, when there is no canvas yet.
    if (_parts.banner)
        _parts.banner->setActive(false);
}

void AdOverlay::openFullScreen(AdNetwork::FullScreen kind, const AdNetwork::Creative& creative)
{
    build();
    _kind = kind;
    // No countdown gives -1, so the first showCountdown() writes its texts even when this ad
    // starts at the second the last one ended on.
    _shownSeconds = -1;
    fill(_parts.fullScreenCard, creative);
    _parts.install->setColor(creative.color);
    _parts.progressFill->setColor(creative.color);
    // A video opens with its bar, status and close button; an interstitial opens with the
    // countdown alone, and its close button waits for showCountdown().
    const bool video = kind == AdNetwork::FullScreen::RewardedVideo;
    _parts.progress->setActive(video);
    _parts.status->sceneObject().setActive(video);
    _parts.close->setActive(video);
    _parts.countdown->setActive(!video);
    _parts.fullScreen->setActive(true);
    // closeFullScreen() takes this back, so the two calls have to stay paired.
    _layer.setCovering(true);
}

void AdOverlay::showCountdown(float secondsLeft, float seconds)
{
    if (!_parts.fullScreen || !_parts.fullScreen->activeSelf())
        return;
    const bool video = _kind == AdNetwork::FullScreen::RewardedVideo;
    // The bar moves on every call, ahead of the once-a-second return below. With 6 of 15 seconds
    // left it is filled to 0.6; a length of zero counts as full and avoids a division by zero.
    if (video)
        _parts.progressFill->setFillAmount(seconds > 0.0f ? 1.0f - secondsLeft / seconds : 1.0f);
    // Rounding up keeps 1 on show while 0.3 seconds are left, so 0 means that the time has really
    // run out, and the close button or the reward text never comes early.
    const int whole = static_cast<int>(std::ceil(secondsLeft));
    if (whole == _shownSeconds)
        return;
    _shownSeconds = whole;
    // Texts change once a second, not every frame. An interstitial's close button takes the
    // countdown's place when it runs out; a video's is there from the start.
    if (!video) {
        _parts.countdown->setActive(whole > 0);
        _parts.countdownText->setText(std::to_string(whole));
        _parts.close->setActive(whole <= 0);
        return;
    }
    _parts.status->setText(whole > 0 ? "Reward in " + std::to_string(whole) + " s" : "Reward earned");
    _parts.status->setColor(whole > 0 ? StandInCanvas::Light : AdBadge);
}

void AdOverlay::closeFullScreen()
{
    // Closing without a canvas is harmless, for instance after a scene took it along; the kind and
    // the covering are reset either way.
    if (_parts.fullScreen)
        _parts.fullScreen->setActive(false);
    _kind = AdNetwork::FullScreen::None;
    _layer.setCovering(false);
}
