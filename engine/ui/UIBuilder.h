#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UILook.h"

#include <string>
#include <string_view>
#include <vector>

class Button;
class Dropdown;
class Image;
class InputField;
class RectTransform;
class Scene;
class SceneObject;
class ScrollRect;
class Slider;
class Text;
class Toggle;

// Builds UI objects: each call makes the object tree of a widget under a parent rect and returns its
// main component; size and place the result through its rect. A widget takes its colours and sizes
// from the look of the canvas it is built under (UILook's defaults where there is none), and the
// caller's arguments where it gives them.
//
//   SceneObject& root = UIBuilder::createCanvas(scene, "UI", 0, gameLook);
//   RectTransform& screen = UIBuilder::createRect("Main Menu", root.getComponent<RectTransform>());
//   UIBuilder::stretch(screen);
//   Button& play = UIBuilder::createButton("Play", screen, "PLAY");
//   play.rectTransform().setAnchoredPosition({0, -200});
//   play.onClick().addListener([] { ... });
class UIBuilder {
public:
    // A root object with a Canvas of this look and a CanvasScaler at the look's reference resolution.
    static SceneObject& createCanvas(Scene& scene, const std::string& name, int sortOrder = 0, const UILook& look = {});
    // An empty rect, centred on its parent, 100 x 100.
    static RectTransform& createRect(const std::string& name, RectTransform& parent);
    static RectTransform& createRect(const std::string& name, RectTransform* parent) { return createRect(name, *parent); }
    static Image& createImage(const std::string& name, RectTransform& parent, Color color, float cornerRadius = 0.0f);
    // A centred label in the look's body size and text colour.
    static Text& createText(const std::string& name, RectTransform& parent, std::string_view text);
    static Text& createText(const std::string& name, RectTransform& parent, std::string_view text, float size);
    static Text& createText(const std::string& name, RectTransform& parent, std::string_view text, float size,
                            Color color, bool bold = false);
    // A rounded button with a centred bold label, in the look's accent.
    static Button& createButton(const std::string& name, RectTransform& parent, std::string_view label);
    static Button& createButton(const std::string& name, RectTransform& parent, std::string_view label, Color fill,
                                Color labelColor);
    // A switch: a pill track with a knob at the on or off end.
    static Toggle& createToggle(const std::string& name, RectTransform& parent, bool on);
    static Slider& createSlider(const std::string& name, RectTransform& parent, float value);
    static Dropdown& createDropdown(const std::string& name, RectTransform& parent, std::vector<std::string> options);
    static InputField& createInputField(const std::string& name, RectTransform& parent, std::string_view placeholder);
    // A masked viewport (this rect) with a content rect anchored along its top edge.
    static ScrollRect& createScrollView(const std::string& name, RectTransform& parent, bool horizontal, bool vertical);

    // Anchors a rect to its parent's edges with insets (left, right, top, bottom).
    static void stretch(RectTransform& rect, float left = 0.0f, float right = 0.0f, float top = 0.0f, float bottom = 0.0f);
    // Anchors a rect at a point of its parent (0..1 each way), pivot there too, at an offset.
    static void place(RectTransform& rect, Vector2 anchor, Vector2 size, Vector2 offset = {});

    // The look of the canvas a rect is under.
    static const UILook& lookOf(const RectTransform& rect);
};
