#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Ease.h"
#include "game/ui/UIAnimator.h"
#include "game/ui/UIController.h"
#include "game/ui/UIStyle.h"

#include <string_view>
#include <utility>

class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
struct Sprite;

// What a screen's Build works with: the UI canvas, the controller its buttons call, and the
// building blocks of the game's look. A Build makes its screen with screen(), lays out the content,
// adds its animator and component with finish(), then binds its buttons.
//
//   const UIScreenBuilder::Screen s = builder.screen("UIPause");
//   RectTransform& card = builder.card(*s.content, 640.0f);
//   Button& resume = builder.primary(ResumeButton, card, "RESUME", 220.0f);
//   UIPause& pause = builder.finish<UIPause>(s, UIScreenBuilder::PopUp);
//   builder.request(resume, &UIController::UIHide);
class UIScreenBuilder {
public:
    // A screen: a full-screen object for its animator and component, its content as the first child.
    struct Screen {
        SceneObject* object;
        RectTransform* content;
    };

    // Pop-ups grow out of the centre; full screens slide; the HUD drops in from the top.
    static constexpr UIAnimator::SceneSettings PopUp{};
    static constexpr UIAnimator::SceneSettings FullScreen{UIAnimator::DisplayAnimationType::RightToCenter,
                                                          UIAnimator::HideAnimationType::CenterToLeft, Ease::OutCubic,
                                                          Ease::InCubic, 0.2f, 0.16f};
    static constexpr UIAnimator::SceneSettings HudAnimation{UIAnimator::DisplayAnimationType::TopToCenter,
                                                            UIAnimator::HideAnimationType::CenterToTop, Ease::OutCubic,
                                                            Ease::InCubic, 0.2f, 0.16f};

    UIScreenBuilder(RectTransform& canvas, UIController& controller) : _canvas(canvas), _controller(controller) {}

    RectTransform& canvas() const { return _canvas; }
    UIController& controller() const { return _controller; }

    Screen screen(const char* name) const;
    template <class T, class... Args>
    T& finish(const Screen& screen, const UIAnimator::SceneSettings& animation, Args&&... args) const
    {
        screen.object->addComponent<UIAnimator>(animation);
        return screen.object->addComponent<T>(std::forward<Args>(args)...);
    }
    // A button that makes one of the controller's requests.
    void request(Button& button, void (UIController::*request)()) const;

    // Places: anchored at the top centre of the parent, `top` units down to the rect's top edge;
    // or centred `y` units below the top centre (y negative).
    static void fromTop(RectTransform& rect, float top, Vector2 size);
    static void centredBelowTop(RectTransform& rect, float y, Vector2 size);

    Text& label(const char* name, RectTransform& parent, std::string_view text, float size, Color color, bool bold,
                float top, Vector2 box) const;
    Button& button(const char* name, RectTransform& parent, std::string_view text, Color fill, Color textColor,
                   float top, Vector2 size) const;
    Button& primary(const char* name, RectTransform& parent, std::string_view text, float top,
                    float width = UIStyle::WideButtonWidth) const;
    Button& secondary(const char* name, RectTransform& parent, std::string_view text, float top) const;

    // Pop-ups: a raised card in the middle of the content, its title, a wrapped message, and two
    // buttons side by side near its bottom edge.
    RectTransform& card(RectTransform& content, float height) const;
    Text& cardTitle(RectTransform& card, std::string_view text, Color color = UIStyle::TextLight) const;
    Text& message(RectTransform& card, float top, float height) const;
    static void pair(Button& left, Button& right);

    // Full screens: an opaque ground with the title at the top, and the way back near the bottom.
    void page(const Screen& screen, std::string_view title) const;
    Button& backButton(const char* name, const Screen& screen) const;

    // A coin: the picture when there is one, otherwise a gold disc.
    Image& coinIcon(RectTransform& parent, float size) const;
    // The coin picture, once there is a renderer to load it with.
    static const Sprite* coinSprite();

private:
    RectTransform& _canvas;
    UIController& _controller;
};
