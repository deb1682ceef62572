/*
 * Assembles screens as trees of rects under the UI canvas: screen() makes the object, its content
 * and the safe area, and the other methods hang grounds, labels, buttons, cards and figures on
 * those. Much of the placing goes through UIBuilder::place with an anchor, a size and an offset,
 * so a later call can move a widget that an earlier one has placed, as backButton and pair do.
 * Button sizes need care, because ripple() measures the button once, when it is made. The builder
 * keeps only references to the canvas and the controller, and both must outlive it.
 */
#include "game/ui/UIScreenBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/ui/UIButtonAndroidNativeAnimation.h"
#include "game/world/PlayerLook.h"

#include <cmath>

namespace {

// A page's title: its height, and the space under it and over the way back.
constexpr float PageTitleHeight = 140.0f;
// Used three times down a page: above the title, between title and body, and between body and back
// button. The title thus spans 40 to 180 units from the top of the safe area, and the body's space
// starts at 220.
constexpr float PageGap = 40.0f;
// A press lights the button up from the touch point and fades.
constexpr Color RippleColor = Color(1.0f, 1.0f, 1.0f, 0.0f);

}  // namespace

UIScreenBuilder::Screen UIScreenBuilder::screen(const char* name) const
{
    RectTransform& object = UIBuilder::createRect(name, _canvas);
    UIBuilder::stretch(object);
    RectTransform& content = UIBuilder::createRect("Content", object);
    UIBuilder::stretch(content);
    RectTransform& safe = UIBuilder::createRect("Safe Area", content);
    const float m = UIStyle::SafeMargin;
    UIBuilder::stretch(safe, m, m, m, m);
    return {&object.sceneObject(), &content, &safe};
}

Image& UIScreenBuilder::backdrop(const Screen& screen, const char* name, Color color)
{
    Image& image = UIBuilder::createImage(name, *screen.content, color);
    image.setRaycastTarget(false);
    UIBuilder::stretch(image.rectTransform());
    // A new image starts as the last child, over the safe area. Taking the safe area's index moves
    // it just beneath: with the safe area at 0, the image becomes 0 and the safe area 1. A second
    // backdrop then lands at 1, over the first and still under the safe area.
    image.rectTransform().setSiblingIndex(screen.safe->siblingIndex());
    return image;
}

Image& UIScreenBuilder::ground(const Screen& screen)
{
    Image& image = backdrop(screen, "Ground", UIStyle::Background);
    // Turns back on what backdrop() has just switched off, so this has to follow that call.
    image.setRaycastTarget(true);
    image.setBackdrop(true);
    return image;
}

void UIScreenBuilder::request(Button& button, void (UIController::*request)()) const
{
    // The listener holds the controller's pointer, not the builder's, so buttons go on working
    // after the builder is gone; the controller itself must live as long as they can be pressed.
    UIController* controller = &_controller;
    button.onClick().addListener([controller, request] { (controller->*request)(); });
}

void UIScreenBuilder::fromTop(RectTransform& rect, float top, Vector2 size)
{
    UIBuilder::place(rect, {0.5f, 1.0f}, size, {0.0f, -top});
}

void UIScreenBuilder::fromBottom(RectTransform& rect, float bottom, Vector2 size)
{
    UIBuilder::place(rect, {0.5f, 0.0f}, size, {0.0f, bottom});
}

void UIScreenBuilder::centredBelowTop(RectTransform& rect, float y, Vector2 size)
{
    UIBuilder::place(rect, {0.5f, 1.0f}, size);
    // Set after place(), which has put the pivot on the top edge. With the pivot in the middle, y
    // = -100 and a height of 60 cover 70 to 130 units below the parent's top.
    rect.setPivot({0.5f, 0.5f});
    rect.setAnchoredPosition({0.0f, y});
}

Text& UIScreenBuilder::label(const char* name, RectTransform& parent, std::string_view text, float size, Color color,
                             bool bold, float top, Vector2 box) const
{
    Text& t = UIBuilder::createText(name, parent, text, size, color, bold);
    fromTop(t.rectTransform(), top, box);
    return t;
}

Button& UIScreenBuilder::button(const char* name, RectTransform& parent, std::string_view text, Color fill,
                                Color textColor, float top, Vector2 size) const
{
    Button& b = UIBuilder::createButton(name, parent, text, fill, textColor);
    // The size has to be set before ripple() reads it; the other way round the circle would be
    // measured from the wrong size.
    fromTop(b.rectTransform(), top, size);
    ripple(b);
    return b;
}

void UIScreenBuilder::ripple(Button& button)
{
    // iOS buttons have no ripple of their own to look like.
    if (Application::platform() == Application::RuntimePlatform::IPhonePlayer)
        return;
    RectTransform& rect = button.rectTransform();
    // A 300 by 400 button has a diagonal of 500 and so gets a circle 1000 across: centred on one
    // corner, its radius of 500 just reaches the opposite one.
    const Vector2 size = rect.sizeDelta();
    // Wide enough to reach the far corner from a press at any point of the button.
    const float diameter = 2.0f * std::hypot(size.x, size.y);
    Image& circle = UIBuilder::createImage("Ripple", rect, Color::white(), diameter * 0.5f);
    circle.setRaycastTarget(false);
    UIBuilder::place(circle.rectTransform(), {0.5f, 0.5f}, {diameter, diameter});
    // Under the caption.
    circle.rectTransform().setAsFirstSibling();
    // Cuts the circle, which is much larger than the button, to the button's rect; without it the
    // ripple would spread over the neighbours.
    rect.sceneObject().addComponent<RectMask>();
    UIButtonAndroidNativeAnimation::SceneSettings settings;
    settings.pressedColor = RippleColor;
    settings.circleImage = &circle;
    rect.sceneObject().addComponent<UIButtonAndroidNativeAnimation>(settings);
}

Button& UIScreenBuilder::primary(const char* name, RectTransform& parent, std::string_view text, float top,
                                 float width) const
{
    return button(name, parent, text, UIStyle::Primary, UIStyle::TextDark, top, {width, UIStyle::ButtonHeight});
}

Button& UIScreenBuilder::secondary(const char* name, RectTransform& parent, std::string_view text, float top) const
{
    return button(name, parent, text, UIStyle::SurfaceRaised, UIStyle::TextLight, top,
                  {UIStyle::WideButtonWidth, UIStyle::ButtonHeight});
}

RectTransform& UIScreenBuilder::card(RectTransform& content, float height) const
{
    Image& panel = UIBuilder::createImage("Card", content, UIStyle::Surface, UIStyle::CornerRadius);
    // Only the size is set here, so the card keeps the central place it was created with. Its
    // children are placed from its top edge, and the caller picks a height that holds them all.
    panel.rectTransform().setSizeDelta({UIStyle::CardWidth, height});
    // The card swallows taps, so a tap on it never reaches the background behind.
    return panel.rectTransform();
}

Text& UIScreenBuilder::cardTitle(RectTransform& card, std::string_view text, Color color) const
{
    // The title takes the band from 60 to 160 units below the card's top, so whatever comes next
    // should start at 160 or lower.
    return label("Title", card, text, UIStyle::HeadingSize, color, true, 60.0f,
                 {UIStyle::CardWidth - 2.0f * UIStyle::Padding, 100.0f});
}

Text& UIScreenBuilder::message(RectTransform& card, float top, float height) const
{
    // Starts empty for the screen to fill in later. The box is fixed at the card's width less the
    // padding on both sides, and does not grow with the text, so height must allow for the longest
    // message.
    Text& t = label("Content", card, "", UIStyle::BodySize, UIStyle::TextLight, false, top,
                    {UIStyle::CardWidth - 2.0f * UIStyle::Padding, height});
    t.setWrap(true);
    t.setLineSpacing(1.15f);
    return t;
}

void UIScreenBuilder::pair(Button& left, Button& right)
{
    for (Button* b : {&left, &right}) {
        const bool isLeft = b == &left;
        RectTransform& r = b->rectTransform();
        // Overrides the place and size the buttons were created with. Anchor and offset are
        // mirrored, so each button keeps the same padding from its own side of the card. The
        // ripple keeps the diameter of the first size, so a button should not be created smaller
        // than it ends up here.
        UIBuilder::place(r, {isLeft ? 0.0f : 1.0f, 0.0f}, {UIStyle::HalfButtonWidth + 40.0f, UIStyle::ButtonHeight},
                         {isLeft ? UIStyle::Padding : -UIStyle::Padding, UIStyle::Padding + 10.0f});
    }
}

void UIScreenBuilder::page(const Screen& screen, std::string_view title) const
{
    ground(screen);
    label("Title", *screen.safe, title, UIStyle::TitleSize, UIStyle::TextLight, true, PageGap,
          {UIStyle::SafeWidth, PageTitleHeight});
}

Button& UIScreenBuilder::backButton(const char* name, const Screen& screen) const
{
    Button& back = secondary(name, *screen.safe, "BACK", 0.0f);
    // Replaces the top anchor that secondary() has just set. The size stays the same, so the
    // ripple made there still fits.
    fromBottom(back.rectTransform(), 0.0f, {UIStyle::WideButtonWidth, UIStyle::ButtonHeight});
    return back;
}

RectTransform& UIScreenBuilder::body(const Screen& screen, float height)
{
    RectTransform& space = UIBuilder::createRect("Body Space", *screen.safe);
    // The insets keep clear of the title band above (40 + 140 + 40 = 220) and of the back button
    // with its gap below. The inner body has a fixed height and is centred in this space, so a
    // body taller than the space runs over both ends equally.
    UIBuilder::stretch(space, 0.0f, 0.0f, 2.0f * PageGap + PageTitleHeight, UIStyle::ButtonHeight + PageGap);
    RectTransform& body = UIBuilder::createRect("Body", space);
    body.setSizeDelta({UIStyle::SafeWidth, height});
    return body;
}

const Sprite* UIScreenBuilder::coinSprite()
{
    RenderSystem* system = RenderSystem::current();
    // Null without a renderer, so callers need a fallback of their own.
    return system ? system->sprites().sprite(UIStyle::CoinIcon) : nullptr;
}

Image& UIScreenBuilder::coinIcon(RectTransform& parent, float size) const
{
    Image& icon = UIBuilder::createImage("Coin Icon", parent, UIStyle::Coin, size * 0.5f);
    icon.setRaycastTarget(false);
    icon.rectTransform().setSizeDelta({size, size});
    // The gold disc is made first and turned into the picture only if there is one now; an icon
    // built earlier stays a disc. White leaves the picture's own colours untinted, and a corner
    // radius of 0 keeps its corners from being rounded off.
    if (const Sprite* sprite = coinSprite()) {
        icon.setSprite(sprite);
        icon.setColor(Color::white());
        icon.setCornerRadius(0.0f);
    }
    return icon;
}

namespace {

Image& figurePart(const char* name, RectTransform& parent, Color color, float radius, Vector2 size, Vector2 at = {})
{
    Image& image = UIBuilder::createImage(name, parent, color, radius);
    // No part takes taps, so a figure placed on a button does not block it.
    image.setRaycastTarget(false);
    UIBuilder::place(image.rectTransform(), {0.5f, 0.5f}, size, at);
    return image;
}

}  // namespace

Image& UIScreenBuilder::playerFigure(RectTransform& parent, float size, bool eyeRims)
{
    // Scales the look's measurements to the requested size: at twice BodySize, unit is 2 and rims,
    // corners and eyes all double. Sizes added below must be multiplied by it too, or they will be
    // right at one size only.
    const float unit = size / PlayerLook::BodySize;
    const float rim = PlayerLook::RimWidth * unit;
    const Vector2 outline{size + 2.0f * rim, size + 2.0f * rim};
    RectTransform& figure = UIBuilder::createRect("Picture", parent);
    figure.setSizeDelta(outline);
    // The rim is a larger shape behind the body, not a stroke. Its corner radius grows by the
    // rim's width, which keeps the visible edge equally thick around the corners.
    figurePart("Rim", figure, PlayerLook::RimColor, (PlayerLook::CornerRadius + PlayerLook::RimWidth) * unit, outline);
    // White until the caller gives it the skin's colour. The eyes are its children, so they follow
    // the body when it moves or scales.
    Image& body = figurePart("Body", figure, Color::white(), PlayerLook::CornerRadius * unit, {size, size});
    const float eye = PlayerLook::EyeSize * unit;
    const float pupil = eye * PlayerLook::PupilScale;
    for (const float side : {-1.0f, 1.0f}) {
        const Vector2 at{side * PlayerLook::EyeSpacing * unit, PlayerLook::EyeY * unit};
        // The rim adds its width on both sides: an eye of 40 with a scaled rim of 3 gives a disc
        // of 46. It is created before the white of the eye so that it lies beneath it.
        const float rimmed = eye + 2.0f * PlayerLook::EyeRimWidth * unit;
        if (eyeRims)
            figurePart("Eye Rim", body.rectTransform(), PlayerLook::RimColor, rimmed * 0.5f, {rimmed, rimmed}, at);
        Image& white = figurePart(PlayerLook::EyeNames[side < 0 ? 0 : 1], body.rectTransform(), PlayerLook::EyeColor,
                                  eye * 0.5f, {eye, eye}, at);
        figurePart("Pupil", white.rectTransform(), PlayerLook::PupilColor, pupil * 0.5f, {pupil, pupil},
                   {0.0f, -eye * PlayerLook::PupilDrop});
    }
    return body;
}
