#include "game/ui/UIScreenBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"

UIScreenBuilder::Screen UIScreenBuilder::screen(const char* name) const
{
    RectTransform& object = UIBuilder::createRect(name, _canvas);
    UIBuilder::stretch(object);
    RectTransform& content = UIBuilder::createRect("Content", object);
    UIBuilder::stretch(content);
    return {&object.sceneObject(), &content};
}

void UIScreenBuilder::request(Button& button, void (UIController::*request)()) const
{
    UIController* controller = &_controller;
    button.onClick().addListener([controller, request] { (controller->*request)(); });
}

void UIScreenBuilder::fromTop(RectTransform& rect, float top, Vector2 size)
{
    UIBuilder::place(rect, {0.5f, 1.0f}, size, {0.0f, -top});
}

void UIScreenBuilder::centredBelowTop(RectTransform& rect, float y, Vector2 size)
{
    UIBuilder::place(rect, {0.5f, 1.0f}, size);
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
    fromTop(b.rectTransform(), top, size);
    return b;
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
    panel.rectTransform().setSizeDelta({UIStyle::CardWidth, height});
    // The card swallows taps, so a tap on it never reaches the background behind.
    return panel.rectTransform();
}

Text& UIScreenBuilder::cardTitle(RectTransform& card, std::string_view text, Color color) const
{
    return label("Title", card, text, UIStyle::HeadingSize, color, true, 60.0f,
                 {UIStyle::CardWidth - 2.0f * UIStyle::Padding, 100.0f});
}

Text& UIScreenBuilder::message(RectTransform& card, float top, float height) const
{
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
        UIBuilder::place(r, {isLeft ? 0.0f : 1.0f, 0.0f}, {UIStyle::HalfButtonWidth + 40.0f, UIStyle::ButtonHeight},
                         {isLeft ? UIStyle::Padding : -UIStyle::Padding, UIStyle::Padding + 10.0f});
    }
}

void UIScreenBuilder::page(const Screen& screen, std::string_view title) const
{
    Image& ground = UIBuilder::createImage("Ground", *screen.content, UIStyle::Background);
    UIBuilder::stretch(ground.rectTransform());
    label("Title", *screen.content, title, UIStyle::TitleSize, UIStyle::TextLight, true, 200.0f, {1000.0f, 140.0f});
}

Button& UIScreenBuilder::backButton(const char* name, const Screen& screen) const
{
    Button& back = secondary(name, *screen.content, "BACK", 0.0f);
    UIBuilder::place(back.rectTransform(), {0.5f, 0.0f}, {UIStyle::WideButtonWidth, UIStyle::ButtonHeight},
                     {0.0f, 160.0f});
    return back;
}

const Sprite* UIScreenBuilder::coinSprite()
{
    RenderSystem* system = RenderSystem::current();
    return system ? system->sprites().sprite(UIStyle::CoinIcon) : nullptr;
}

Image& UIScreenBuilder::coinIcon(RectTransform& parent, float size) const
{
    Image& icon = UIBuilder::createImage("Coin Icon", parent, UIStyle::Coin, size * 0.5f);
    icon.setRaycastTarget(false);
    icon.rectTransform().setSizeDelta({size, size});
    if (const Sprite* sprite = coinSprite()) {
        icon.setSprite(sprite);
        icon.setColor(Color::white());
        icon.setCornerRadius(0.0f);
    }
    return icon;
}
