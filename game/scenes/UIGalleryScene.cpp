/*
 * Lays out a scene that shows the UI widgets in their various states, on two pages that swap
 * places. A short-lived Gallery object does the building: it stacks cards down a page with a
 * running offset, fills the area of each card, and connects the widgets' events to a status line.
 * Two small components carry on after it is gone: one prints what a joystick reads in each frame,
 * the other sets the pressed and focused looks once the scene runs.
 */
#include "game/scenes/UIGalleryScene.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/ui/UIStyle.h"
#include "game/scenes/JoystickBuilder.h"
#include "game/world/JoystickController.h"

#include <fmt/format.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

using H = Text::HorizontalAlignment;
using V = Text::VerticalAlignment;

constexpr float PageMargin = 48.0f;
constexpr float CardPadding = 24.0f;
constexpr float CardGap = 20.0f;
constexpr float CardTitleHeight = 48.0f;
constexpr float RowGap = 20.0f;
constexpr float ButtonHeight = 100.0f;
// Covers the toggle, a gap of 4 and the caption, which gets whatever height is left, so a taller
// toggle in UIStyle squeezes the caption.
constexpr float CaptionedToggleHeight = 132.0f;
constexpr float SliderRowHeight = 80.0f;
// 1080 - 2 * (48 + 24) = 936, the inner width of a card that takes the whole page. The rows of
// buttons, toggles, sliders and input fields are divided from it, so they fit only a one-column
// card.
constexpr float AreaWidth = 1080.0f - 2.0f * (PageMargin + CardPadding);
// Below the title and each page's status row.
constexpr float CardsTop = 124.0f + 48.0f + CardGap;
constexpr float PageSwitchWidth = 260.0f;
constexpr float PageSwitchHeight = 64.0f;

constexpr float JoystickRuleSize = 28.0f;
// Two rows of cards fill the page below the status row.
constexpr float JoystickCardHeight = (1920.0f - CardsTop - CardGap - PageMargin * 0.5f) * 0.5f;

using JoystickType = JoystickController::JoystickType;
using JoystickDirection = JoystickController::JoystickDirection;

// Prints a joystick's axes and direction under it and lights the arrow of the direction it reads.
class JoystickReadout final : public Component {
public:
    using Arrow = JoystickBuilder::Arrow;

    // Keeps references and plain pointers, so the joystick and the texts must live as long as this
    // component. Gallery puts it on the card area that holds them all.
    JoystickReadout(const JoystickController& joystick, Text& axes, Text& direction, std::vector<Arrow> arrows)
        : _joystick(joystick), _axes(axes), _direction(direction), _arrows(std::move(arrows))
    {
    }

    // After the joystick's tick, so the readout is of this frame.
    void lateTick() override
    {
        // Adding 0 turns a negative zero into the plain zero it means.
        _buffer.clear();
        // The sign is always printed, so the text keeps its length when an axis changes sides: 0.5
        // and -0.25 give "X +0.50    Y -0.25".
        fmt::format_to(std::back_inserter(_buffer), "X {:+.2f}    Y {:+.2f}", _joystick.GetXAxis() + 0.0f,
                       _joystick.GetYAxis() + 0.0f);
        _axes.setText(_buffer);
        const JoystickDirection direction = _joystick.GetJoystickDirection();
        _buffer.clear();
        fmt::format_to(std::back_inserter(_buffer), "{}", JoystickController::DirectionName(direction));
        _direction.setText(_buffer);
        _direction.setColor(direction == JoystickDirection::None ? UIStyle::TextMuted : UIStyle::Primary);
        // Each arrow gets its colour anew in every frame, so the one lit before goes dim without
        // being remembered. An arrow lights only while there is input. The colours carry no
        // opacity of their own, which suits joysticks built with the default of 1. A Basic
        // joystick has no arrows, and the loop does nothing.
        for (const Arrow& arrow : _arrows)
            arrow.text->setColor(arrow.direction == direction && _joystick.HasInput() ? UIStyle::Primary
                                                                                      : UIStyle::TextMuted);
    }

private:
    const JoystickController& _joystick;
    Text& _axes;
    Text& _direction;
    std::vector<Arrow> _arrows;
    // Shared by both lines and kept between frames, so the text does not need a new string each
    // time.
    std::string _buffer;
};

// Puts the frozen looks in place once the scene is live: widgets set their own state looks when
// they activate, and a field cannot take the keyboard before its components exist.
class GalleryStates final : public Component {
public:
    GalleryStates(Graphic& pressed, InputField& focused) : _pressed(pressed), _focused(focused) {}
    void onBegin() override
    {
        _pressed.setStateTint(Selectable::DefaultColors.pressed);
        // Without a current event system the field simply stays unfocused; the pressed tint is
        // already set.
        if (EventSystem* events = EventSystem::current())
            events->setSelected(&_focused.sceneObject());
    }

private:
    Graphic& _pressed;
    InputField& _focused;
};

// Needed only while the scene is being built. Its members are a cursor over the page and a few
// widgets that later steps refer to. The listeners it adds capture widgets and copied strings but
// never this object, because they run long after it is gone.
class Gallery {
public:
    explicit Gallery(Scene& scene) : _scene(scene) {}

    // The order matters: _page is needed by all that follows, _status must be set before any card
    // copies it into a listener, and buttons() must run before entry(), which uses the image it
    // stores in _pressedLook.
    void build()
    {
        SceneObject& camera = _scene.createObject("Main Camera");
        camera.transform().setPosition({0.0f, 0.0f, -10.0f});
        camera.addComponent<Camera>().setBackgroundColor(UIStyle::Background);

        SceneObject& canvas = UIBuilder::createCanvas(_scene, "Gallery Canvas", 0, UIStyle::Look);
        _page = canvas.getComponent<RectTransform>();
        header();
        // Two pages under the title, each with a button to the other.
        RectTransform& widgets = page("Widgets Page");
        // Both pages exist before either gets its bar, because each bar's button needs the other
        // page.
        RectTransform& joysticks = page("Joysticks Page");
        _status = &pageBar(widgets, "Joysticks", "JOYSTICKS", joysticks);
        report(_status, "none yet");
        pageBar(joysticks, "Widgets", "WIDGETS", widgets).setText("Drag a knob with the mouse or a finger");
        // Hidden before its cards are built, so the gallery opens on the widgets page alone.
        joysticks.sceneObject().setActive(false);

        startCards(widgets);
        buttons(card("BUTTONS", 2 * ButtonHeight + RowGap));
        switches(card("TOGGLES AND SLIDERS", CaptionedToggleHeight + RowGap + SliderRowHeight));
        entry(card("DROPDOWN AND TEXT INPUT", UIStyle::ControlHeight));
        images(card("IMAGES AND FILLS", 140.0f));
        richText(card("RICH TEXT", 130.0f));
        scrollList(card("SCROLL VIEW WITH A LAYOUT GROUP", 190.0f));

        // Moves the cursor to the top of the second page; without it the joystick cards would go
        // below the scroll list on the first.
        startCards(joysticks);
        joystickCards();
        // Goes on the canvas, like the title, and not on a page, so it stays visible whichever
        // page is shown.
        overlayPanel();
    }

private:
    // Widgets outlive this builder: their actions write to the status label directly.
    static void report(Text* status, const std::string& what) { status->setText("Last event: <b>" + what + "</b>"); }

    void header()
    {
        // The title is 984 wide, the 1080 of the page less a margin of 48 on either side.
        Text& title = UIBuilder::createText("Title", *_page, "UI GALLERY", UIStyle::TitleSize * 0.85f, UIStyle::TextLight, true);
        UIBuilder::place(title.rectTransform(), {0.5f, 1.0f}, {984.0f, 100.0f}, {0.0f, -24.0f});
    }

    RectTransform& page(const char* name)
    {
        RectTransform& r = UIBuilder::createRect(name, *_page);
        UIBuilder::stretch(r);
        return r;
    }

    // A page's status line with, at its right, the button that swaps this page for `other`.
    Text& pageBar(RectTransform& page, const char* buttonName, const char* label, RectTransform& other)
    {
        // Starts empty; build() writes the text of both pages. Its width is what the button
        // leaves: 984 - 260 - 20 = 704.
        Text& status = UIBuilder::createText("Status", page, "", UIStyle::CaptionSize, UIStyle::TextMuted);
        status.setAlignment(H::Left, V::Middle);
        UIBuilder::place(status.rectTransform(), {0.0f, 1.0f}, {984.0f - PageSwitchWidth - RowGap, 48.0f},
                         {PageMargin, -124.0f});
        Button& swap = UIBuilder::createButton(buttonName, page, label, UIStyle::SurfaceRaised, UIStyle::TextLight);
        UIBuilder::place(swap.rectTransform(), {1.0f, 1.0f}, {PageSwitchWidth, PageSwitchHeight},
                         {-PageMargin, -124.0f + (PageSwitchHeight - 48.0f) * 0.5f});
        Text& caption = *swap.getComponentInChildren<Text>();
        caption.setFontSize(UIStyle::CaptionSize);
        // The references are to rects owned by the scene, so they stay valid after this function
        // returns. One page goes off as the other comes on, which keeps exactly one visible
        // because build() leaves only one active.
        swap.onClick().addListener([&page, &other] {
            page.sceneObject().setActive(false);
            other.sceneObject().setActive(true);
        });
        return status;
    }

    // Call before the first card of a page: card() puts its cards on _cards, starting at _top.
    void startCards(RectTransform& page)
    {
        _cards = &page;
        _top = CardsTop;
    }

    // A rounded card with a caption, in one of `columns` equal columns of the page; the row ends
    // with its last column. Returns the area below the caption.
    RectTransform& card(const char* caption, float contentHeight, int column = 0, int columns = 1)
    {
        // The area's insets, 24 + 48 above and 24 below, are just what is added here, so the area
        // comes out contentHeight high. The buttons need 220, which makes a card of 316.
        const float height = CardPadding * 2.0f + CardTitleHeight + contentHeight;
        Image& card = UIBuilder::createImage(caption, *_cards, UIStyle::Surface, UIStyle::CornerRadius);
        RectTransform& r = card.rectTransform();
        const float share = 1.0f / static_cast<float>(columns);
        // The anchors cut the page into equal shares: column 1 of 2 runs from 0.5 to 1.
        r.setAnchors({share * static_cast<float>(column), 1.0f}, {share * static_cast<float>(column + 1), 1.0f});
        r.setPivot({0.5f, 1.0f});
        // The page's margin applies at the outer edges and half the gap at the inner ones, so two
        // neighbours stand 10 + 10 = 20 apart.
        const float left = column == 0 ? PageMargin : CardGap * 0.5f;
        const float right = column == columns - 1 ? PageMargin : CardGap * 0.5f;
        // The card hangs from the top edge of the page, so offsets downwards are negative. The
        // first card, 316 high at a top of 192, reaches from -192 to -508.
        r.setOffsets({left, -_top - height}, {-right, -_top});
        card.setRaycastTarget(false);
        // Cards of one row share _top, which moves only with the last column: from 192 past a card
        // of 316 to 528. Add the columns from left to right and with equal heights, since only the
        // last one's height counts.
        if (column == columns - 1)
            _top += height + CardGap;

        Text& label = UIBuilder::createText("Caption", r, caption, UIStyle::CaptionSize, UIStyle::TextMuted, true);
        label.setAlignment(H::Left, V::Middle);
        UIBuilder::place(label.rectTransform(), {0.0f, 1.0f}, {800.0f, CardTitleHeight}, {CardPadding, -CardPadding * 0.6f});
        RectTransform& area = UIBuilder::createRect("Area", r);
        UIBuilder::stretch(area, CardPadding, CardPadding, CardPadding + CardTitleHeight, CardPadding);
        return area;
    }

    // Places a rect in a card area: `x` from the area's left edge, `y` down from its top.
    static void at(RectTransform& r, float x, float y, Vector2 size)
    {
        // Callers count y downwards, while the UI's y axis points up, hence the changed sign.
        UIBuilder::place(r, {0.0f, 1.0f}, size, {x, -y});
    }

    // The text also becomes the object's name, so a widget beside it needs a different one to be
    // found by name.
    Text& label(RectTransform& area, const std::string& text, float x, float y, Vector2 size)
    {
        Text& t = UIBuilder::createText(text, area, text, UIStyle::BodySize, UIStyle::TextLight, true);
        t.setAlignment(H::Left, V::Middle);
        at(t.rectTransform(), x, y, size);
        return t;
    }

    void buttons(RectTransform& area)
    {
        // Three columns with two gaps between them: (936 - 40) / 3 is about 298.7.
        const float w = (AreaWidth - 2.0f * RowGap) / 3.0f;
        const float h = ButtonHeight;
        struct Look {
            const char* text;
            Color fill;
            Color label;
        };
        // The texts are also the objects' names, and the lookups below go by "LOCKED" and
        // "PRESSED", so rename them in both places.
        const Look looks[] = {
            {"PLAY", UIStyle::Primary, UIStyle::TextDark},       {"PRESSED", UIStyle::Primary, UIStyle::TextDark},
            {"LOCKED", UIStyle::Primary, UIStyle::TextDark},     {"OPTIONS", UIStyle::Secondary, UIStyle::TextDark},
            {"RESET", UIStyle::Danger, UIStyle::TextLight},     {"SHOP", UIStyle::Success, UIStyle::TextDark},
        };
        for (int i = 0; i < 6; ++i) {
            const Look& look = looks[i];
            Button& b = UIBuilder::createButton(look.text, area, look.text, look.fill, look.label);
            // The remainder gives the column and the quotient the row: button 4 is in column 1 of
            // row 1, at about (318.7, 120).
            at(b.rectTransform(), static_cast<float>(i % 3) * (w + RowGap), static_cast<float>(i / 3) * (h + RowGap), {w, h});
            const std::string name = look.text;
            b.onClick().addListener([status = _status, name] { report(status, name + " clicked"); });
        }
        // A button that cannot be used; the pressed look is frozen once the scene runs.
        area.sceneObject().findChild("LOCKED")->getComponent<Button>()->setInteractable(false);
        // Only stored here; entry() hands it to GalleryStates, which tints it once the scene runs.
        _pressedLook = area.sceneObject().findChild("PRESSED")->getComponent<Image>();
    }

    void switches(RectTransform& area)
    {
        // Three switches, each captioned underneath, then two sliders with their names.
        const Vector2 toggleSize = UIStyle::ToggleSize;
        // Each toggle is centred in a column of 936 / 3 = 312, and its caption takes the full
        // width of the column.
        const float column = AreaWidth / 3.0f;
        struct Switch {
            const char* name;
            bool on;
            bool interactable;
        };
        const Switch toggles[] = {{"Vibration", true, true}, {"Tutorial", false, true}, {"Locked", true, false}};
        for (int i = 0; i < 3; ++i) {
            const float x = static_cast<float>(i) * column;
            // The suffix sets the toggle's name apart from that of its caption, which is the bare
            // word; the sliders below do the same.
            Toggle& t = UIBuilder::createToggle(std::string(toggles[i].name) + " Toggle", area, toggles[i].on);
            at(t.rectTransform(), x + (column - toggleSize.x) * 0.5f, 0.0f, toggleSize);
            // The third toggle shows the state that is on but cannot be changed, with its caption
            // greyed to match.
            t.setInteractable(toggles[i].interactable);
            Text& caption = UIBuilder::createText(toggles[i].name, area, toggles[i].name, UIStyle::CaptionSize,
                                                  toggles[i].interactable ? UIStyle::TextLight : UIStyle::Disabled, true);
            at(caption.rectTransform(), x, toggleSize.y + 4.0f, {column, CaptionedToggleHeight - toggleSize.y - 4.0f});
            const std::string name = toggles[i].name;
            t.onValueChanged().addListener([status = _status, name](bool on) { report(status, name + (on ? " on" : " off")); });
        }
        struct Level {
            const char* name;
            float value;
            bool interactable;
        };
        const Level sliders[] = {{"Music", 0.75f, true}, {"Sound", 0.3f, false}};
        // Two halves of (936 - 20) / 2 = 458, the second starting at 478. In each, 140 go to the
        // name and the other 318 to the slider.
        const float half = (AreaWidth - RowGap) * 0.5f;
        for (int i = 0; i < 2; ++i) {
            const float x = static_cast<float>(i) * (half + RowGap);
            const float y = CaptionedToggleHeight + RowGap;
            constexpr float nameWidth = 140.0f;
            Text& name = label(area, sliders[i].name, x, y, {nameWidth, SliderRowHeight});
            name.setFontSize(UIStyle::CaptionSize);
            Slider& s = UIBuilder::createSlider(std::string(sliders[i].name) + " Slider", area, sliders[i].value);
            // The slider is only as high as its handle, so half of the remaining row height goes
            // above it to centre it beside its name.
            at(s.rectTransform(), x + nameWidth, y + (SliderRowHeight - UIStyle::SliderHandleSize) * 0.5f,
               {half - nameWidth, UIStyle::SliderHandleSize});
            s.setInteractable(sliders[i].interactable);
            const std::string what = sliders[i].name;
            // The value is shown as a whole percentage: 0.75 reads "Music 75%".
            s.onValueChanged().addListener([status = _status, what](float v) { report(status, fmt::format("{} {:.0f}%", what, v * 100.0f)); });
        }
    }

    void entry(RectTransform& area)
    {
        Dropdown& month = UIBuilder::createDropdown(
            "Month", area,
            {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
             "November", "December"});
        // The row is filled from the right: 240 for the year, 200 for the day and a gap of 20
        // before each, which leaves 936 - 40 - 440 = 456 for the month. The offsets of the two
        // fields, 476 and 696, repeat this sum, so change the widths together.
        at(month.rectTransform(), 0.0f, 0.0f, {AreaWidth - 2.0f * RowGap - 200.0f - 240.0f, UIStyle::ControlHeight});
        // A prompt written over the caption alone; it is not among the options, which are just the
        // twelve months.
        month.captionText()->setText("Month");
        // The value is an index into the options, so 1 reports February. It must not be negative,
        // as the cast would turn it into a huge index.
        month.onValueChanged().addListener([status = _status, &month](int v) {
            report(status, month.options()[static_cast<size_t>(v)]);
        });

        InputField& day = UIBuilder::createInputField("Day", area, "Day");
        at(day.rectTransform(), AreaWidth - RowGap - 200.0f - 240.0f, 0.0f, {200.0f, UIStyle::ControlHeight});
        day.setContentType(InputField::ContentType::IntegerNumber);
        day.setCharacterLimit(2);

        InputField& year = UIBuilder::createInputField("Year", area, "Year");
        at(year.rectTransform(), AreaWidth - 240.0f, 0.0f, {240.0f, UIStyle::ControlHeight});
        year.setContentType(InputField::ContentType::IntegerNumber);
        year.setCharacterLimit(4);
        year.setTextWithoutNotify("2006");
        // Both fields report when editing ends, not at each key. The status pointer is copied into
        // each listener, so nothing refers back to the builder.
        for (InputField* field : {&day, &year})
            field->onEndEdit().addListener([status = _status](const std::string& text) { report(status, "typed " + text); });
        // _pressedLook is null until buttons() has run, so this card must come after that one.
        area.sceneObject().addComponent<GalleryStates>(*_pressedLook, year);
    }

    // Null when there is no current render system. The callers pass the result on without a check.
    const Sprite* coin() const
    {
        RenderSystem* system = RenderSystem::current();
        return system ? system->sprites().sprite(UIStyle::CoinIcon) : nullptr;
    }

    void images(RectTransform& area)
    {
        // A level bar: a pill track with a pill fill at 65%.
        Text& level = label(area, "LEVEL 7", 0.0f, 0.0f, {400.0f, 60.0f});
        level.setFontSize(UIStyle::CaptionSize);
        Image& track = UIBuilder::createImage("Level Track", area, UIStyle::Track, 22.0f);
        at(track.rectTransform(), 0.0f, 76.0f, {400.0f, 44.0f});
        Image& fill = UIBuilder::createImage("Level Fill", track.rectTransform(), UIStyle::Primary, 22.0f);
        // The fill covers the whole track, and the fill amount decides how much of it shows: 0.65
        // of 400 is 260 units. To change the level, set the amount and leave the rect alone.
        UIBuilder::stretch(fill.rectTransform());
        fill.setType(Image::Type::Filled);
        fill.setFillMethod(Image::FillMethod::Horizontal);
        fill.setFillAmount(0.65f);

        // A countdown dial: a radial fill over a dim disc, the seconds in the middle.
        Image& dial = UIBuilder::createImage("Timer Back", area, UIStyle::Track, 75.0f);
        at(dial.rectTransform(), 440.0f, 0.0f, {150.0f, 150.0f});
        Image& sweep = UIBuilder::createImage("Timer Fill", dial.rectTransform(), UIStyle::Secondary, 75.0f);
        UIBuilder::stretch(sweep.rectTransform());
        sweep.setType(Image::Type::Filled);
        sweep.setFillMethod(Image::FillMethod::Radial360);
        sweep.setFillOrigin(2);
        sweep.setFillAmount(0.7f);
        Image& hole = UIBuilder::createImage("Timer Hole", dial.rectTransform(), UIStyle::Surface, 55.0f);
        // A disc of 110 in the card's own colour over the dial of 150 leaves a band (150 - 110) /
        // 2 = 20 wide. The sweep and the number are set separately, so neither follows the other.
        hole.rectTransform().setSizeDelta({110.0f, 110.0f});
        Text& seconds = UIBuilder::createText("Timer Text", hole.rectTransform(), "11", UIStyle::HeadingSize, UIStyle::TextLight, true);
        UIBuilder::stretch(seconds.rectTransform());

        Image& icon = UIBuilder::createImage("Coin Icon", area, Color::white());
        icon.setSprite(coin());
        at(icon.rectTransform(), 630.0f, 15.0f, {120.0f, 120.0f});

        const Color swatches[] = {UIStyle::Primary, UIStyle::Secondary, UIStyle::Success, UIStyle::Danger};
        for (int i = 0; i < 4; ++i) {
            Image& s = UIBuilder::createImage("Swatch", area, swatches[i], 28.0f);
            // Two by two at steps of 72, so squares of 56 stand 16 apart. The last one, at (862,
            // 80), ends at 918, inside the 936 of the area.
            at(s.rectTransform(), 790.0f + static_cast<float>(i % 2) * 72.0f, 8.0f + static_cast<float>(i / 2) * 72.0f,
               {56.0f, 56.0f});
        }
    }

    void richText(RectTransform& area)
    {
        const char* lines[] = {
            "<b>Bold</b>, <#57FF6DFF>green</color>, <size=30>small</size>, <i>unknown</i>",
            "Coins <sprite index=0> <b><#FFD23FFF>12,345</color></b>   <#FF5A5FFF>- 1</color><size=28> SEC</size>",
        };
        for (int i = 0; i < 2; ++i) {
            Text& t = UIBuilder::createText("Rich Text", area, lines[i], UIStyle::BodySize);
            t.setAlignment(H::Left, V::Middle);
            // The sprite tag's index counts in this list, so index 0 is the coin. The first line
            // gets the list too, though it has no sprite tag.
            t.setSprites({coin()});
            at(t.rectTransform(), 0.0f, static_cast<float>(i) * 78.0f, {920.0f, 72.0f});
        }
    }

    void scrollList(RectTransform& area)
    {
        ScrollRect& scroll = UIBuilder::createScrollView("Missions", area, false, true);
        UIBuilder::stretch(scroll.rectTransform());
        RectTransform& content = *scroll.content();
        VerticalLayoutGroup& group = content.sceneObject().addComponent<VerticalLayoutGroup>();
        group.setSpacing(16.0f);
        ContentSizeFitter& fitter = content.sceneObject().addComponent<ContentSizeFitter>();
        // The content takes its height from its rows: eight of 96 with seven gaps of 16 make 880,
        // far more than the 190 of the card, so there is something to scroll.
        fitter.setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        const char* missions[] = {"Break 10 pieces",   "Collect 50 coins", "Slam 5 enemies", "Reach level 5",
                                  "Play 3 runs",       "Buy a skin",       "Break 100 pieces", "Reach level 10"};
        for (int i = 0; i < 8; ++i) {
            // The button is created with an empty label and its text is set below, so the object
            // is named after the mission alone while the row shows it with a number. The first two
            // rows look available, the others dimmed.
            Button& row = UIBuilder::createButton(missions[i], content, "", i < 2 ? UIStyle::SurfaceRaised : UIStyle::Track,
                                                  UIStyle::TextDark);
            row.rectTransform().setSizeDelta({0.0f, 96.0f});
            Text& name = *row.getComponentInChildren<Text>();
            name.setText(fmt::format("{}. {}", i + 1, missions[i]));
            name.setAlignment(H::Left, V::Middle);
            name.setColor(i < 2 ? UIStyle::TextLight : UIStyle::TextMuted);
            name.setFontSize(UIStyle::CaptionSize + 4.0f);
            // Rewards rise by 25 a row, from 25 to 200. The text is stretched over the row and
            // aligned right, with the mission's name at the left of the same row.
            Text& reward = UIBuilder::createText("Reward", row.rectTransform(), fmt::format("{} <sprite index=0>", (i + 1) * 25),
                                                 UIStyle::CaptionSize + 4.0f, UIStyle::Coin, true);
            reward.setSprites({coin()});
            reward.setAlignment(H::Right, V::Middle);
            UIBuilder::stretch(reward.rectTransform(), 0.0f, UIStyle::Spacing);
            const std::string what = missions[i];
            row.onClick().addListener([status = _status, what] { report(status, what); });
        }
        // Reports only the vertical position, to two decimals.
        scroll.onValueChanged().addListener([status = _status](Vector2 p) { report(status, fmt::format("scrolled to {:.2f}", p.y)); });
    }

    // The four shapes a player is most likely to want, each with its own rule for taking a touch.
    void joystickCards()
    {
        struct Pad {
            const char* caption;
            JoystickType type;
            bool restrictInputStartToBase;
            bool boundlessJoystick;
            // Plain text for the reader, not derived from the flags beside it, so a changed type
            // or flag needs its sentence changed too.
            const char* rule;
        };
        const Pad pads[] = {
            {"BASIC", JoystickType::Basic, true, false, "Start on the base, keep it within the ring"},
            {"HORIZONTAL", JoystickType::Horizontal, true, true, "Start on the base, keep it at any distance"},
            {"DPAD", JoystickType::DPad, false, false, "Any press within the ring takes it"},
            {"DPAD AND XPAD", JoystickType::DPadAndXPad, true, false, "Diagonal once both axes pass 0.2"},
        };
        // The card's fixed parts come off its height: 842 - 48 - 48 = 746. The two rows then end
        // at 192 + 842 + 20 + 842 = 1896, which leaves 24 below them on a page of 1920.
        const float contentHeight = JoystickCardHeight - CardPadding * 2.0f - CardTitleHeight;
        // Cards 0 and 1 fill the first row, 2 and 3 the second. Going in this order matters,
        // because card() moves down only after the right column.
        for (int i = 0; i < 4; ++i)
            joystick(card(pads[i].caption, contentHeight, i % 2, 2), pads[i].type, pads[i].restrictInputStartToBase,
                     pads[i].boundlessJoystick, pads[i].rule, i == 0);
    }

    void joystick(RectTransform& area, JoystickType type, bool restrictToBase, bool boundless, const char* rule,
                  bool first)
    {
        Text& ruleText = UIBuilder::createText("Rule", area, rule, JoystickRuleSize, UIStyle::TextMuted);
        ruleText.setWrap(true);
        UIBuilder::place(ruleText.rectTransform(), {0.5f, 1.0f}, {420.0f, 80.0f});
        // Only the type and the touch rules are chosen here; JoystickBuilder fills in the sizes
        // and the knob.
        JoystickController::SceneSettings settings;
        settings.joystickType = type;
        settings.boundlessJoystick = boundless;
        settings.restrictInputStartToBase = restrictToBase;
        // The first is the gallery's joystick for the state dump; the others sit beside it.
        settings.singleInstance = first;
        // In the middle of the room between the rule and the readout.
        JoystickBuilder::Joystick joystick = JoystickBuilder::build(area, settings);

        // The axes stand 52 above the bottom edge and the direction, 48 high, right at it, so 4
        // units lie between them. Both start empty and are written by the readout.
        Text& axes = UIBuilder::createText("Axes", area, "", UIStyle::CaptionSize, UIStyle::TextLight, true);
        UIBuilder::place(axes.rectTransform(), {0.5f, 0.0f}, {440.0f, 48.0f}, {0.0f, 52.0f});
        Text& direction = UIBuilder::createText("Direction", area, "", UIStyle::CaptionSize, UIStyle::TextMuted, true);
        UIBuilder::place(direction.rectTransform(), {0.5f, 0.0f}, {440.0f, 48.0f});
        // The arrows are moved into the readout, so joystick.arrows must not be used after this
        // line.
        area.sceneObject().addComponent<JoystickReadout>(*joystick.controller, axes, direction,
                                                         std::move(joystick.arrows));
    }

    // A corner panel sized to its lines, as the debug overlays build theirs.
    void overlayPanel()
    {
        Image& panel = UIBuilder::createImage("Top Left", *_page, Color(0.0f, 0.0f, 0.0f, 0.55f), UIStyle::SmallCornerRadius);
        panel.setRaycastTarget(false);
        // Placed with no size at all: the fitter below sets both width and height from the lines
        // and the padding, and the panel grows from the corner.
        UIBuilder::place(panel.rectTransform(), {0.0f, 1.0f}, {0.0f, 0.0f});
        VerticalLayoutGroup& group = panel.sceneObject().addComponent<VerticalLayoutGroup>();
        group.setPadding({12.0f, 12.0f, 8.0f, 8.0f});
        group.setSpacing(2.0f);
        group.setStretchHeight(true);
        ContentSizeFitter& fitter = panel.sceneObject().addComponent<ContentSizeFitter>();
        fitter.setHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
        fitter.setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        for (const char* line : {"<#5BF96FFF>FPS: 60 [16.67 MS]", "<#C3C3C3FF><size=18>overlay, fitted</size>"}) {
            Text& t = UIBuilder::createText("Line", panel.rectTransform(), line, 22.0f, UIStyle::TextLight, true);
            t.setAlignment(H::Left, V::Top);
            t.setOverlay(true);
        }
    }

    Scene& _scene;
    // The canvas itself, which holds the title, both pages and the corner panel.
    RectTransform* _page = nullptr;
    RectTransform* _cards = nullptr;  // the page the cards go on
    // The status line of the widgets page. Listeners copy the pointer when they are added, so
    // setting it later would not reach them.
    Text* _status = nullptr;
    Image* _pressedLook = nullptr;
    // How far below the top of the page the next row of cards starts.
    float _top = 0.0f;
};

}  // namespace

void UIGalleryScene::build(Scene& scene)
{
    // The builder is gone when this statement ends; the objects and components it created stay
    // with the scene.
    Gallery(scene).build();
}
