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
// Layouts hold at every screen shape the game meets (UIStyle::NarrowestAspect to WidestAspect):
// what the player reads or taps goes into the screen's safe area, in groups anchored to its top,
// its middle or its bottom edge, never at a fixed distance from the other edge; only grounds and
// shades reach the screen's edges (backdrop). A group fits in UIStyle::SafeWidth x SafeHeight.
//
//   const UIScreenBuilder::Screen s = builder.screen("UIPause");
//   RectTransform& card = builder.card(*s.safe, 640.0f);
//   Button& resume = builder.primary(ResumeButton, card, "RESUME", 220.0f);
//   UIPause& pause = builder.finish<UIPause>(s, UIScreenBuilder::PopUp);
//   builder.request(resume, &UIController::UIHide);
class UIScreenBuilder {
public:
    // A screen: a full-screen object for its animator and component, its content as the first
    // child, and the content's safe area, inset from the screen's edges by UIStyle::SafeMargin.
    struct Screen {
        SceneObject* object;
        RectTransform* content;
        RectTransform* safe;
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
    // A picture that reaches every edge of the screen, drawn beneath the safe area; it takes no taps.
    static Image& backdrop(const Screen& screen, const char* name, Color color);
    // The opaque ground of a whole-screen page: it takes the taps, so nothing of the screens it
    // covers can be pressed through it, and while it fills the view nothing beneath it is drawn.
    static Image& ground(const Screen& screen);
    template <class T, class... Args>
    T& finish(const Screen& screen, const UIAnimator::SceneSettings& animation, Args&&... args) const
    {
        screen.object->addComponent<UIAnimator>(animation);
        return screen.object->addComponent<T>(std::forward<Args>(args)...);
    }
    // A button that makes one of the controller's requests.
    void request(Button& button, void (UIController::*request)()) const;

    // Places: anchored at the top centre of the parent, `top` units down to the rect's top edge;
    // at the bottom centre, `bottom` units up to its bottom edge; or centred `y` units below the
    // top centre (y negative).
    static void fromTop(RectTransform& rect, float top, Vector2 size);
    static void fromBottom(RectTransform& rect, float bottom, Vector2 size);
    static void centredBelowTop(RectTransform& rect, float y, Vector2 size);

    Text& label(const char* name, RectTransform& parent, std::string_view text, float size, Color color, bool bold,
                float top, Vector2 box) const;
    Button& button(const char* name, RectTransform& parent, std::string_view text, Color fill, Color textColor,
                   float top, Vector2 size) const;
    Button& primary(const char* name, RectTransform& parent, std::string_view text, float top,
                    float width = UIStyle::WideButtonWidth) const;
    Button& secondary(const char* name, RectTransform& parent, std::string_view text, float top) const;
    // The ripple of the Android platform's own buttons, on a button of its final size; the buttons
    // above have it already. None on iOS.
    static void ripple(Button& button);

    // Pop-ups: a raised card in the middle of the content, its title, a wrapped message, and two
    // buttons side by side near its bottom edge.
    RectTransform& card(RectTransform& content, float height) const;
    Text& cardTitle(RectTransform& card, std::string_view text, Color color = UIStyle::TextLight) const;
    Text& message(RectTransform& card, float top, float height) const;
    static void pair(Button& left, Button& right);

    // Full screens: an opaque ground with the title at the top of the safe area, the way back at
    // its bottom, and between them a body of the given height, centred in the space left: its
    // rows are placed from its top.
    void page(const Screen& screen, std::string_view title) const;
    Button& backButton(const char* name, const Screen& screen) const;
    static RectTransform& body(const Screen& screen, float height);

    // The player character as it looks in play, `size` units across its body, its eyes rimmed for a
    // skin that needs it, in a rect of its own (the body's parent, sized to the rim) for the caller
    // to place. Returns the body, which takes the skin's colour.
    static Image& playerFigure(RectTransform& parent, float size, bool eyeRims = false);
    // A coin: the picture when there is one, otherwise a gold disc.
    Image& coinIcon(RectTransform& parent, float size) const;
    // The coin picture, once there is a renderer to load it with.
    static const Sprite* coinSprite();

private:
    RectTransform& _canvas;
    UIController& _controller;
};
