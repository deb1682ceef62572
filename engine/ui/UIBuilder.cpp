/*
 * Assembles controls out of scene objects, rects, graphics and behaviours, styled from the look of
 * the canvas above the parent. A control's behaviour sits on its root object, with the visible
 * parts on that object or on children, and is given pointers to the parts it drives. Sizes and
 * alignments are starting values that the caller can change through the returned component. The
 * look is read while building, so a parent should already be under its canvas; otherwise the
 * standard look applies.
 */
#include "engine/ui/UIBuilder.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

using H = Text::HorizontalAlignment;
using V = Text::VerticalAlignment;

// The new object has no rect yet; each caller adds one.
SceneObject& child(const std::string& name, RectTransform& parent)
{
    return parent.sceneObject().scene().createObject(name, &parent.transform());
}

}  // namespace

SceneObject& UIBuilder::createCanvas(Scene& scene, const std::string& name, int sortOrder, const UILook& look)
{
    SceneObject& root = scene.createObject(name);
    root.addComponent<RectTransform>();
    CanvasScaler& scaler = root.addComponent<CanvasScaler>();
    scaler.setReferenceResolution(look.referenceResolution);
    scaler.setMatchWidthOrHeight(look.matchWidthOrHeight);
    Canvas& canvas = root.addComponent<Canvas>();
    canvas.setSortOrder(sortOrder);
    // lookOf finds the look here for the controls built under this canvas, so set it before
    // building them.
    canvas.setLook(look);
    return root;
}

const UILook& UIBuilder::lookOf(const RectTransform& rect)
{
    // Static, so the reference returned for a rect without a canvas outlives the call.
    static const UILook standard;
    const Canvas* canvas = rect.canvas();
    return canvas ? canvas->look() : standard;
}

RectTransform& UIBuilder::createRect(const std::string& name, RectTransform& parent)
{
    return child(name, parent).addComponent<RectTransform>();
}

Image& UIBuilder::createImage(const std::string& name, RectTransform& parent, Color color, float cornerRadius)
{
    SceneObject& o = child(name, parent);
    o.addComponent<RectTransform>();
    Image& image = o.addComponent<Image>();
    image.setColor(color);
    image.setCornerRadius(cornerRadius);
    return image;
}

Text& UIBuilder::createText(const std::string& name, RectTransform& parent, std::string_view text)
{
    // The shorter overloads fill in one default each, first the size and then the colour, and end
    // in the full one below.
    return createText(name, parent, text, lookOf(parent).bodySize);
}

Text& UIBuilder::createText(const std::string& name, RectTransform& parent, std::string_view text, float size)
{
    return createText(name, parent, text, size, lookOf(parent).text);
}

Text& UIBuilder::createText(const std::string& name, RectTransform& parent, std::string_view text, float size,
                            Color color, bool bold)
{
    SceneObject& o = child(name, parent);
    // The height leaves room for one line: size 50 gives a rect of 600 by 70.
    o.addComponent<RectTransform>().setSizeDelta({600.0f, size * 1.4f});
    Text& label = o.addComponent<Text>();
    label.setText(text);
    label.setFontSize(size);
    label.setColor(color);
    label.setBold(bold);
    label.setAlignment(H::Center, V::Middle);
    return label;
}

Button& UIBuilder::createButton(const std::string& name, RectTransform& parent, std::string_view label)
{
    const UILook& look = lookOf(parent);
    return createButton(name, parent, label, look.accent, look.textOnAccent);
}

Button& UIBuilder::createButton(const std::string& name, RectTransform& parent, std::string_view label, Color fill,
                                Color labelColor)
{
    const UILook& look = lookOf(parent);
    Image& face = createImage(name, parent, fill, look.cornerRadius);
    face.rectTransform().setSizeDelta({600.0f, look.buttonHeight});
    // The button shares the object of its face, so the face's rect is also the button's.
    Button& button = face.sceneObject().addComponent<Button>();
    button.setTargetGraphic(&face);
    Text& text = createText("Label", face.rectTransform(), label, look.bodySize, labelColor, true);
    // Stretching replaces the fixed size createText gave the label, so it follows the button when
    // that is resized.
    stretch(text.rectTransform(), look.spacing, look.spacing);
    return button;
}

Toggle& UIBuilder::createToggle(const std::string& name, RectTransform& parent, bool on)
{
    const UILook& look = lookOf(parent);
    const Vector2 size = look.toggleSize;
    // A radius of half the height makes the ends of the track semicircles.
    Image& track = createImage(name, parent, look.off, size.y * 0.5f);
    track.rectTransform().setSizeDelta(size);
    Toggle& toggle = track.sceneObject().addComponent<Toggle>();
    toggle.setTargetGraphic(&track);
    const float inset = 8.0f;
    // The inset is taken off above and below: a toggle 80 high gets a knob of 64, and half of that
    // as radius makes it round.
    const float knobSize = size.y - 2.0f * inset;
    Image& knob = createImage("Knob", track.rectTransform(), look.text, knobSize * 0.5f);
    // Hits on the knob must reach the track, whose object carries the Toggle.
    knob.setRaycastTarget(false);
    RectTransform& knobRect = knob.rectTransform();
    // applyLook later changes only the x of the anchors and pivot, so the 0.5 set here in y is
    // what keeps the knob centred vertically.
    knobRect.setAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    knobRect.setPivot({0.0f, 0.5f});
    knobRect.setSizeDelta({knobSize, knobSize});
    toggle.setKnob(&knobRect, inset);
    toggle.setTrackColors(look.on, look.off);
    // Applies the knob position and track colour for the starting state without invoking the
    // event.
    toggle.setIsOnWithoutNotify(on);
    return toggle;
}

Slider& UIBuilder::createSlider(const std::string& name, RectTransform& parent, float value)
{
    const UILook& look = lookOf(parent);
    SceneObject& o = child(name, parent);
    RectTransform& root = o.addComponent<RectTransform>();
    root.setSizeDelta({600.0f, look.sliderHandleSize});
    // An invisible hit area over the whole control, so a press beside the thin track still lands.
    Image& hit = o.addComponent<Image>();
    hit.setColor(Color::clear());
    Slider& slider = o.addComponent<Slider>();

    const float track = look.sliderTrackHeight;
    const float half = look.sliderHandleSize * 0.5f;
    Image& background = createImage("Background", root, look.track, track * 0.5f);
    background.setRaycastTarget(false);
    // The anchors span the full width but meet at mid-height, so the track's width follows the
    // control while its height stays fixed.
    background.rectTransform().setAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    background.rectTransform().setSizeDelta({0.0f, track});

    RectTransform& fillArea = createRect("Fill Area", root);
    Image& fill = createImage("Fill", fillArea, look.fill, track * 0.5f);
    fill.setRaycastTarget(false);
    fill.rectTransform().setAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    fill.rectTransform().setSizeDelta({0.0f, track});

    RectTransform& handleArea = createRect("Handle Slide Area", root);
    // Half a handle is kept free at each end. For a handle of 60 in a slider 600 wide, the area
    // runs from 30 to 570, so a handle centred on either end of it still lies within the control.
    stretch(handleArea, half, half);
    Image& handle = createImage("Handle", handleArea, look.text, half);
    handle.setRaycastTarget(false);
    // Anchored to the area's full height with no extra, the handle is as tall as the root, which
    // starts at sliderHandleSize. That makes it square, and the radius of half its size makes it
    // round.
    handle.rectTransform().setAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    handle.rectTransform().setSizeDelta({look.sliderHandleSize, 0.0f});

    // The fill runs to the handle's centre: stretch it over the handle area's span.
    stretch(fillArea, half, half);
    // These offsets replace the size set above. The fill area starts half a handle in, so -half
    // takes the fill's left edge back to the end of the track: with a half of 30, it starts at 30
    // - 30 = 0. The right edge stays on its anchor.
    fill.rectTransform().setOffsets({-half, -track * 0.5f}, {0.0f, track * 0.5f});

    slider.setTargetGraphic(&handle);
    slider.setFillRect(&fill.rectTransform());
    slider.setHandleRect(&handle.rectTransform());
    slider.setValueWithoutNotify(value);
    return slider;
}

Dropdown& UIBuilder::createDropdown(const std::string& name, RectTransform& parent, std::vector<std::string> options)
{
    const UILook& look = lookOf(parent);
    Image& face = createImage(name, parent, look.surfaceRaised, look.cornerRadius);
    face.rectTransform().setSizeDelta({600.0f, look.controlHeight});
    Dropdown& dropdown = face.sceneObject().addComponent<Dropdown>();
    dropdown.setTargetGraphic(&face);
    Text& caption = createText("Label", face.rectTransform(), "", look.bodySize, look.text, true);
    caption.setAlignment(H::Left, V::Middle);
    // The additional 60 is the arrow's width. With a padding of 30 and a spacing of 16 the arrow
    // covers 16 to 76 from the right edge and the caption stops at 90. The caption clears the
    // arrow as long as padding is not below spacing.
    stretch(caption.rectTransform(), look.padding, look.padding + 60.0f);
    Text& arrow = createText("Arrow", face.rectTransform(), "\u25BC", look.captionSize, look.accent);
    place(arrow.rectTransform(), {1.0f, 0.5f}, {60.0f, look.controlHeight}, {-look.spacing, 0.0f});
    dropdown.setCaptionText(&caption);
    dropdown.setOptions(std::move(options));
    return dropdown;
}

InputField& UIBuilder::createInputField(const std::string& name, RectTransform& parent, std::string_view placeholder)
{
    const UILook& look = lookOf(parent);
    Image& face = createImage(name, parent, look.field, look.smallCornerRadius);
    face.rectTransform().setSizeDelta({600.0f, look.controlHeight});
    InputField& field = face.sceneObject().addComponent<InputField>();
    field.setTargetGraphic(&face);

    // The hint and the typed text use the same inset and alignment, so both start at the same
    // place.
    const float inset = look.padding * 0.8f;
    Text& hint = createText("Placeholder", face.rectTransform(), placeholder, look.bodySize, look.fieldHint);
    hint.setAlignment(H::Left, V::Middle);
    stretch(hint.rectTransform(), inset, inset);
    Text& label = createText("Text", face.rectTransform(), "", look.bodySize, look.fieldText, true);
    label.setAlignment(H::Left, V::Middle);
    stretch(label.rectTransform(), inset, inset);

    // The caret is a child of the label, so its position is relative to the text's rect and not to
    // the field's face.
    Image& caret = createImage("Caret", label.rectTransform(), look.fieldText);
    caret.setRaycastTarget(false);
    caret.rectTransform().setSizeDelta({5.0f, look.bodySize});
    field.setTextComponent(&label);
    field.setPlaceholder(&hint);
    field.setCaret(&caret.rectTransform());
    return field;
}

ScrollRect& UIBuilder::createScrollView(const std::string& name, RectTransform& parent, bool horizontal, bool vertical)
{
    SceneObject& o = child(name, parent);
    RectTransform& view = o.addComponent<RectTransform>();
    view.setSizeDelta({600.0f, 600.0f});
    // A clear raycast target, so drags between the items still reach the view.
    o.addComponent<Image>().setColor(Color::clear());
    // Keeps the content inside the view for drawing and for hits, however far it is scrolled.
    o.addComponent<RectMask>();
    ScrollRect& scroll = o.addComponent<ScrollRect>();
    RectTransform& content = createRect("Content", view);
    // The content hangs from the view's top edge: anchors and pivot are both at the top, so a
    // greater height extends it downwards. A width delta of 0 keeps it as wide as the view.
    content.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content.setPivot({0.5f, 1.0f});
    content.setSizeDelta({0.0f, 600.0f});
    content.setAnchoredPosition({});
    scroll.setContent(&content);
    scroll.setHorizontal(horizontal);
    scroll.setVertical(vertical);
    return scroll;
}

void UIBuilder::stretch(RectTransform& rect, float left, float right, float top, float bottom)
{
    rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The arguments are insets, while offsets are measured from the anchors with y up, so right
    // and top change sign. Insets of 10 left and 20 right in a parent 600 wide give a rect from 10
    // to 580; a negative inset reaches past the parent's edge.
    rect.setOffsets({left, bottom}, {-right, -top});
}

void UIBuilder::place(RectTransform& rect, Vector2 anchor, Vector2 size, Vector2 offset)
{
    // The same point serves as anchor and pivot, so that point of the rect sits on the matching
    // point of its parent, moved by the offset. Anchor {1, 0.5} with offset {-16, 0} puts the
    // right edge 16 inside the parent's right edge, centred vertically.
    rect.setAnchors(anchor, anchor);
    rect.setPivot(anchor);
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(offset);
}
