/*
 * Shows the options in a canvas of their own and turns a click on one into the control's value.
 * The list is built anew at each opening; _list marks it as open, and hide destroys it and drops
 * the pointers into it. The value is kept as an index into the options, or 0 when there are none.
 * Callbacks in the list hold a pointer to this control, so deactivating or destroying the control
 * closes the list.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"

#include <algorithm>

namespace {

constexpr float Gap = 12.0f;
constexpr float ListPadding = 12.0f;

}  // namespace

// With three options 7 becomes 2 and -1 becomes 0. The empty case returns early because std::clamp
// must not get an upper bound below the lower one.
int Dropdown::clamped(int value) const
{
    if (_options.empty())
        return 0;
    return std::clamp(value, 0, static_cast<int>(_options.size()) - 1);
}

void Dropdown::setOptions(std::vector<std::string> options)
{
    _options = std::move(options);
    // A shorter list pulls the value in without telling listeners: 4 becomes 1 when two options
    // remain.
    _value = clamped(_value);
    refreshCaption();
}

void Dropdown::setValue(int value)
{
    value = clamped(value);
    // Compares after clamping, so a value beyond the end does not notify when the last option is
    // already chosen.
    if (value == _value)
        return;
    _value = value;
    refreshCaption();
    // Comes last, so listeners find the new value and caption in place.
    _onValueChanged.invoke(_value);
}

void Dropdown::setValueWithoutNotify(int value)
{
    _value = clamped(value);
    refreshCaption();
}

// With no options the caption keeps its old text.
void Dropdown::refreshCaption()
{
    if (_caption && !_options.empty())
        _caption->setText(_options[static_cast<size_t>(_value)]);
}

void Dropdown::pick(int index)
{
    index = clamped(index);
    // The caption may show a text other than the current option. With value 0 and a caption
    // reading "Choose", picking option 0 still updates the caption and notifies.
    const bool shownChanged = _caption && !_options.empty() && _caption->text() != _options[static_cast<size_t>(index)];
    // Closed before listeners run, so a listener that opens the list again does not have it closed
    // by this call.
    hide();
    if (index == _value && !shownChanged)
        return;
    _value = index;
    refreshCaption();
    _onValueChanged.invoke(_value);
}

void Dropdown::onPointerClick(const PointerEvent&)
{
    if (isInteractable())
        show();
}

void Dropdown::onDeactivate()
{
    Selectable::onDeactivate();
    hide();
}

void Dropdown::onDestroy()
{
    hide();
}

void Dropdown::show()
{
    Canvas* source = rectTransform().canvas();
    // Also keeps a second call from building another list while one is open.
    if (_list || !source || _options.empty())
        return;
    Canvas& canvas = createListCanvas(*source);
    RectTransform& rootRect = canvas.rectTransform();
    const UILook& look = canvas.look();

    // A catcher over the whole screen: a press outside the list closes it.
    Image& catcher = UIBuilder::createImage("Blocker", rootRect, Color(0.0f, 0.0f, 0.0f, 0.25f));
    UIBuilder::stretch(catcher.rectTransform());
    catcher.sceneObject().addComponent<Button>().onClick().addListener([this] { hide(); });

    // Created after the catcher, which makes it the later sibling: it draws above the catcher and
    // takes presses first.
    Image& panel = UIBuilder::createImage("List", rootRect, look.surface, look.cornerRadius);
    placePanel(panel.rectTransform(), canvas);
    ScrollRect& scroll = UIBuilder::createScrollView("Scroll", panel.rectTransform(), false, true);
    UIBuilder::stretch(scroll.rectTransform(), 0.0f, 0.0f, ListPadding, ListPadding);
    RectTransform& content = *scroll.content();
    // Tall enough for every row: five options at a control height of 80 make 400.
    content.setSizeDelta({0.0f, static_cast<float>(_options.size()) * look.controlHeight});
    _items.clear();
    for (size_t i = 0; i < _options.size(); ++i)
        _items.push_back(&createItem(content, static_cast<int>(i)).sceneObject());

    // Open on the chosen option.
    if (_options.size() > 1)
        scroll.setVerticalNormalizedPosition(1.0f - static_cast<float>(_value) / static_cast<float>(_options.size() - 1));
    // Lays out the new objects at once instead of waiting for the next tick.
    canvas.refresh();
}

Canvas& Dropdown::createListCanvas(const Canvas& source)
{
    // Its own canvas, above every other, with the source's scale and look, so the list covers
    // everything and looks like the control.
    SceneObject& root = UIBuilder::createCanvas(sceneObject().scene(), "Dropdown List",
                                                source.sortOrder() + ListSortOrderOffset, source.look());
    if (const CanvasScaler* from = source.getComponent<CanvasScaler>()) {
        CanvasScaler& to = *root.getComponent<CanvasScaler>();
        to.setScaleMode(from->scaleMode());
        to.setReferenceResolution(from->referenceResolution());
        to.setMatchWidthOrHeight(from->matchWidthOrHeight());
        to.setConstantScaleFactor(from->constantScaleFactor());
    }
    // A list of a control that outlives scene loads must outlive them too, or a load would take it.
    const Transform* top = &transform();
    // Survival is asked of the topmost object, so climb to it first.
    while (top->parent())
        top = top->parent();
    if (top->sceneObject().survivesSceneLoad())
        root.dontDestroyOnLoad();
    Canvas& canvas = *root.getComponent<Canvas>();
    // Set before the refresh, so placePanel reads a root size and scale that match the source's
    // screen.
    canvas.setScreenSize(source.fixedScreenSize());
    canvas.refresh();
    _list = &root;
    return canvas;
}

// Take a screen 1000 units high, rows of 80 and a control from 500 to 560. Five options want 424,
// which fits in the 488 below. Eight want 664, more than the 488 below or the 428 above, so the
// panel covers the control from 12 to 676. With the control at 300 to 360, five options go above
// it, starting at 372.
void Dropdown::placePanel(RectTransform& panel, Canvas& canvas)
{
    // Below the control when it fits, else above it; else over the control, as high as the whole
    // list needs, so no option hides behind a scroll. Only a list taller than the screen scrolls.
    const float scale = canvas.scaleFactor();
    const Rect at = rectTransform().screenRect();
    const Vector2 screen = canvas.rectTransform().rect().size();
    // Screen pixels divided by the scale give the units of the list's canvas.
    const Rect units{at.x / scale, at.y / scale, at.width / scale, at.height / scale};
    const float itemHeight = canvas.look().controlHeight;
    const float wanted = static_cast<float>(_options.size()) * itemHeight + 2.0f * ListPadding;
    const float below = units.y - Gap;
    const float above = screen.y - units.yMax() - Gap;
    panel.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    if (wanted > below && wanted <= above) {
        panel.setPivot({0.0f, 0.0f});
        panel.setSizeDelta({units.width, wanted});
        panel.setAnchoredPosition({units.x, units.yMax() + Gap});
        return;
    }
    const float top = wanted <= below ? below : std::min(wanted + Gap, screen.y - Gap);
    panel.setPivot({0.0f, 1.0f});
    // Keeps a gap at the bottom of the screen, but leaves at least one row of height however
    // little room there is.
    panel.setSizeDelta({units.width, std::min(wanted, std::max(top - Gap, itemHeight))});
    panel.setAnchoredPosition({units.x, top});
}

Button& Dropdown::createItem(RectTransform& content, int index)
{
    const UILook& look = UIBuilder::lookOf(content);
    const bool chosen = index == _value;
    const size_t i = static_cast<size_t>(index);
    const std::string name = _itemNamePrefix.empty() ? "Item " + std::to_string(i) : _itemNamePrefix + _options[i];
    Button& item = UIBuilder::createButton(name, content, _options[i],
                                           chosen ? look.surfaceRaised : look.surface,
                                           chosen ? look.accent : look.text);
    RectTransform& r = item.rectTransform();
    r.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    r.setPivot({0.5f, 1.0f});
    const float height = look.controlHeight;
    // Rows are measured down from the content's top: at height 80, index 2 runs from -160 to -240,
    // inset by the padding on both sides.
    r.setOffsets({ListPadding, -static_cast<float>(i + 1) * height}, {-ListPadding, -static_cast<float>(i) * height});
    if (Text* label = item.getComponentInChildren<Text>()) {
        label->setAlignment(Text::HorizontalAlignment::Left, Text::VerticalAlignment::Middle);
        label->setBold(chosen);
    }
    if (Image* face = item.getComponent<Image>())
        face->setCornerRadius(look.smallCornerRadius);
    // The index is captured by value, so each row reports its own option.
    item.onClick().addListener([this, index] { pick(index); });
    return item;
}

void Dropdown::hide()
{
    // Deactivating and destroying call this whether or not a list is open.
    if (!_list)
        return;
    _list->destroy();
    _list = nullptr;
    _items.clear();
}
