/*
 * Puts simulated pointer, wheel, key and text input through UI widgets and checks the callbacks
 * and state that come out. Each test builds its widgets with UIBuilder under the fixture's canvas,
 * adds listeners that write to local vectors or to the shared click counter, then sends input with
 * helpers such as tap, pointerDown and type. Listeners capture locals by reference, so those
 * locals have to live as long as input is being sent. Order matters in nearly every test, since
 * later expectations build on the counts and positions that earlier steps left behind.
 */
#include "UIFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollDragHandler.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIBuilder.h"

#include <string>
#include <vector>

namespace {

// Turns an offset from the middle of the 1080 x 1920 screen into a screen position, with y growing
// upwards. For example, at(30, -20) is (570, 940).
Vector2 at(float x, float y) { return {540.0f + x, 960.0f + y}; }

class WidgetEventTest : public UITest {
protected:
    // The default position puts the button in the middle of the canvas, which is why the tests tap
    // it at(0, 0). Its listener adds to the fixture's counter, so a second button made this way in
    // one test would share the count.
    Button& button(Vector2 position = {})
    {
        Button& b = UIBuilder::createButton("Button", canvasRect(), "OK");
        b.rectTransform().setAnchoredPosition(position);
        b.onClick().addListener([this] { ++clicks; });
        return b;
    }
    int clicks = 0;
};

TEST_F(WidgetEventTest, AButtonClicksOncePerTapWhetherTheTapTakesOneFrameOrSeveral)
{
    Button& b = button();
    tap(at(0, 0));
    EXPECT_EQ(clicks, 1);
    // The second click is split up: the count has to stay at 1 while the pointer is held and may
    // rise only on release.
    pointerDown(at(0, 0));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(b.isPressed());
    EXPECT_EQ(b.targetGraphic()->stateTint(), b.colors().pressed);
    idle(3);
    // The release is 10 units away from the press on both axes but still on the button, so it
    // counts as a click.
    pointerUp(at(10, 10));
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(b.isPressed());
    EXPECT_EQ(b.targetGraphic()->stateTint(), b.colors().normal);
}

TEST_F(WidgetEventTest, NoClickWhenReleasedElsewhereOrNotInteractable)
{
    Button& b = button();
    pointerDown(at(0, 0));
    // 500 units up is well off the button, so the press ends without a click.
    pointerUp(at(0, 500));
    EXPECT_EQ(clicks, 0);
    b.setInteractable(false);
    EXPECT_EQ(b.targetGraphic()->stateTint(), b.colors().disabled);
    tap(at(0, 0));
    EXPECT_EQ(clicks, 0);
    // Interactable is restored before the component is disabled, so each of the two switches is
    // shown to block clicks by itself.
    b.setInteractable(true);
    b.setEnabled(false);
    tap(at(0, 0));
    EXPECT_EQ(clicks, 0);
    b.setEnabled(true);
    tap(at(0, 0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetEventTest, PressHookGetsThePointerPosition)
{
    Button& b = button();
    std::vector<Vector2> presses;
    b.onPress().addListener([&](Vector2 p) { presses.push_back(p); });
    tap(at(30, -20));
    ASSERT_EQ(presses.size(), 1u);
    // The hook gets the screen position (570, 940), not an offset within the button.
    EXPECT_EQ(presses[0], at(30, -20));
    b.setInteractable(false);
    tap(at(0, 0));
    // The count stays at 1 because a button that is not interactable does not fire the press hook
    // either.
    EXPECT_EQ(presses.size(), 1u);
}

TEST_F(WidgetEventTest, ListenersAddedOrClearedDuringAClickWaitForTheNextOne)
{
    Button& b = button();
    // This listener empties the list it is being called from, itself included, and puts in one
    // that adds 100. The first tap still gives 1, because the new listener has to wait. The second
    // tap runs the new one alone, giving 1 + 100 = 101; had the counting listener survived, it
    // would be 102.
    b.onClick().addListener([&] {
        b.onClick().removeAllListeners();
        b.onClick().addListener([this] { clicks += 100; });
    });
    tap(at(0, 0));
    EXPECT_EQ(clicks, 1);
    tap(at(0, 0));
    EXPECT_EQ(clicks, 101);
}

TEST_F(WidgetEventTest, ATogglesFlipsOnceAndReportsTheNewState)
{
    Toggle& t = UIBuilder::createToggle("Toggle", canvasRect(), false);
    std::vector<bool> changes;
    t.onValueChanged().addListener([&](bool on) { changes.push_back(on); });
    tap(t.rectTransform());
    tap(t.rectTransform());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    t.setIsOn(false);  // no change, no report
    // The state changes while the list of reports stays at two entries, so the new state can only
    // be checked through isOn.
    t.setIsOnWithoutNotify(true);
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_TRUE(t.isOn());
}

TEST_F(WidgetEventTest, ASliderFollowsPressAndDragAndReportsEachChange)
{
    Slider& s = UIBuilder::createSlider("Slider", canvasRect(), 0.0f);
    s.rectTransform().setSizeDelta({472, 72});  // the handle travels 400 units, from x -200 to 200
    std::vector<float> values;
    s.onValueChanged().addListener([&](float v) { values.push_back(v); });
    // The value is (x + 200) / 400, so the press at -100 gives 0.25 at once, before any drag, and
    // the move to 100 gives 0.75.
    pointerDown(at(-100, 0));
    pointerMove(at(100, 10));
    // Repeating the same position leaves the value at 0.75 and adds no report.
    pointerMove(at(100, 10));
    pointerMove(at(900, 0));   // past the end: clamped
    pointerMove(at(950, 0));   // still 1: no report
    pointerUp(at(950, 0));
    // Six pointer calls give three reports: the press, the first move and the move that reaches
    // the end.
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[0], 0.25f, 1e-4f);
    EXPECT_NEAR(values[1], 0.75f, 1e-4f);
    EXPECT_FLOAT_EQ(values[2], 1.0f);
    s.setValue(0.3f);
    EXPECT_EQ(values.size(), 4u);
    // Setting the value it already has is no change, and the silent setter below moves the handle
    // value without a report, so the count stays at 4.
    s.setValue(0.3f);
    s.setValueWithoutNotify(0.6f);
    EXPECT_EQ(values.size(), 4u);
    EXPECT_FLOAT_EQ(s.value(), 0.6f);
}

// Listens to the drags of the scroll view on its own object and notes where the content stood at
// each call. It needs a ScrollRect with content on the same object, because record uses both
// without checking.
class PagerProbe : public Component, public ScrollDragHandler {
public:
    void onDragBegin(const PointerEvent&) override { record("begin"); }
    void onDragMove(const PointerEvent&) override { record("move"); }
    void onDragEnd(const PointerEvent&) override { record("end"); }
    // Adds one entry to both vectors per call, so the same index in calls and positions belongs to
    // the same event.
    void record(const char* what)
    {
        calls.push_back(what);
        positions.push_back(getComponent<ScrollRect>()->content()->anchoredPosition());
    }
    std::vector<std::string> calls;
    std::vector<Vector2> positions;
};

TEST_F(WidgetEventTest, ADragOverAButtonInAScrollViewScrollsInsteadOfClicking)
{
    ScrollRect& scroll = UIBuilder::createScrollView("List", canvasRect(), true, false);
    scroll.rectTransform().setSizeDelta({400, 400});
    // Without bounds or inertia the content moves exactly as far as the pointer, which lets the
    // test compare positions for equality.
    scroll.setMovementType(ScrollRect::MovementType::Unrestricted);
    scroll.setInertia(false);
    RectTransform& content = *scroll.content();
    content.setSizeDelta({1200, 400});
    PagerProbe& probe = scroll.sceneObject().addComponent<PagerProbe>();
    Button& inside = UIBuilder::createButton("Item", content, "item");
    inside.rectTransform().setSizeDelta({200, 200});
    inside.onClick().addListener([this] { ++clicks; });

    pointerDown(at(0, 0));
    pointerMove(at(-5, 0));  // under the drag threshold: still a press
    EXPECT_TRUE(inside.isPressed());
    // Crossing the threshold turns the press into a drag and takes the pressed state from the
    // button. The button travels with the content, so the pointer is still over it at the release;
    // it is the lost press that prevents the click.
    pointerMove(at(-60, 0));
    EXPECT_FALSE(inside.isPressed());
    pointerMove(at(-100, 0));
    pointerUp(at(-100, 0));
    EXPECT_EQ(clicks, 0);
    // The full 100 units count, measured from the press point. The distance covered before the
    // threshold is not lost.
    EXPECT_EQ(content.anchoredPosition(), Vector2(-100, 0));
    // The move to -60 causes both "begin" and the first "move": begin sees the content at 0, and
    // the move sees it at -60. The move to -100 adds the second "move", and the release adds "end"
    // at the same place.
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"begin", "move", "move", "end"}));
    ASSERT_EQ(probe.positions.size(), 4u);
    EXPECT_EQ(probe.positions[0], Vector2(0, 0));
    EXPECT_EQ(probe.positions[1], Vector2(-60, 0));  // the hooks see the content already moved
    EXPECT_EQ(probe.positions[3], Vector2(-100, 0));

    // A plain tap on the same button still clicks; a disabled view takes no drag at all.
    tap(inside.rectTransform());
    EXPECT_EQ(clicks, 1);
    scroll.setEnabled(false);
    pointerDown(at(-100, 0));
    pointerMove(at(-300, 0));
    pointerUp(at(-300, 0));
    EXPECT_EQ(content.anchoredPosition(), Vector2(-100, 0));
    // The probe hears nothing from the disabled view either, so it still has its four calls.
    EXPECT_EQ(probe.calls.size(), 4u);
}

TEST_F(WidgetEventTest, AScrollViewCoastsAndSpringsBackInsideItsBounds)
{
    ScrollRect& scroll = UIBuilder::createScrollView("List", canvasRect(), false, true);
    scroll.rectTransform().setSizeDelta({400, 400});
    RectTransform& content = *scroll.content();
    // Content 1200 high in a view 400 high leaves 800 units to scroll, so y runs from 0 at the top
    // to 800 at the bottom.
    content.setSizeDelta({0, 1200});
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f, 1e-4f);  // at the top
    pointerDown(at(0, 0));
    // Ten even steps of 20 units give the drag a speed that is still there at the release; the
    // coasting below depends on it.
    for (int y = 20; y <= 200; y += 20)
        pointerMove(at(0, static_cast<float>(y)));
    pointerUp(at(0, 200));
    const float released = content.anchoredPosition().y;
    EXPECT_GT(scroll.velocity().y, 0.0f);
    idle(30);
    EXPECT_GT(content.anchoredPosition().y, released);  // coasting
    idle(600);
    // The speed has to become exactly zero, so the coasting really ends and does not just fade to
    // ever smaller values.
    EXPECT_EQ(scroll.velocity(), Vector2{});
    EXPECT_LE(content.anchoredPosition().y, 800.0f + 0.5f);  // never left past the bottom
    // The normalized position runs against y: 0 is the bottom, at y 800, and 1 is the top, at y 0.
    scroll.setVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content.anchoredPosition().y, 800.0f, 1e-3f);
    scroll.setNormalizedPosition({0, 1});
    EXPECT_NEAR(content.anchoredPosition().y, 0.0f, 1e-3f);
    // Pulled past the top, it comes back.
    pointerDown(at(0, 0));
    pointerMove(at(0, -200));
    pointerUp(at(0, -200));
    EXPECT_LT(content.anchoredPosition().y, 0.0f);
    EXPECT_GT(content.anchoredPosition().y, -200.0f);  // rubber band: less than the pull
    idle(120);
    EXPECT_NEAR(content.anchoredPosition().y, 0.0f, 0.5f);
}

TEST_F(WidgetEventTest, TheWheelScrollsTheViewUnderThePointerWithinItsBounds)
{
    ScrollRect& scroll = UIBuilder::createScrollView("List", canvasRect(), false, true);
    scroll.rectTransform().setSizeDelta({400, 400});
    RectTransform& content = *scroll.content();
    content.setSizeDelta({0, 1200});
    // Moves the pointer and turns the wheel within one feed. The parameter hides the helper
    // function at inside the lambda, while the call sites still use the function to build the
    // argument.
    auto wheel = [&](Vector2 at, float notches) {
        feed([&] {
            Input::movePointer(at);
            Input::scroll({0, notches});
        });
    };
    wheel(at(0, 0), -2.0f);  // towards the user: further down the list
    EXPECT_NEAR(content.anchoredPosition().y, 2 * scroll.scrollSensitivity(), 1e-3f);
    // From two notches down, ten notches up would end eight notches above the top. The wheel stops
    // right at 0, with no rubber band as in a drag.
    wheel(at(0, 0), 10.0f);  // far past the top: stops there
    EXPECT_NEAR(content.anchoredPosition().y, 0.0f, 1e-3f);
    // The view reaches 200 units to each side, so 300 is outside it. The wheel turns downwards
    // because the content is already at the top, where an upward turn would show nothing.
    wheel(at(300, 0), -2.0f);  // not over the view
    EXPECT_NEAR(content.anchoredPosition().y, 0.0f, 1e-3f);
    scroll.setEnabled(false);
    wheel(at(0, 0), -2.0f);
    EXPECT_NEAR(content.anchoredPosition().y, 0.0f, 1e-3f);
}

TEST_F(WidgetEventTest, WithoutAProcessInputCallTheModuleHooksRouteTheInput)
{
    button();
    // A host that feeds Input but never calls processInput: the frame's hooks do it, once.
    Input::beginFrame();
    Input::pressPointer(at(0, 0));
    Input::releasePointer(at(0, 0));
    frames(1);
    // A count of 1 shows that the press and release were routed, and that no second hook in the
    // same frame routed them again.
    EXPECT_EQ(clicks, 1);
    Time::setTimeScale(0.0f);  // no physics steps: the later hook still runs
    Input::beginFrame();
    Input::pressPointer(at(0, 0));
    Input::releasePointer(at(0, 0));
    frames(1);
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetEventTest, ADropdownOpensOverEverythingAndPicksOnce)
{
    Dropdown& d = UIBuilder::createDropdown("Month", canvasRect(), {"January", "February", "March"});
    Text& caption = *d.captionText();
    caption.setText("Month");
    std::vector<int> picks;
    d.onValueChanged().addListener([&](int v) { picks.push_back(v); });
    // Something drawn later on the same canvas does not hide the list.
    Image& cover = UIBuilder::createImage("Cover", canvasRect(), Color::white());
    cover.rectTransform().setSizeDelta({1080, 1920});
    // The cover was created later and spans the whole screen, so as a raycast target it would take
    // the taps meant for the dropdown.
    cover.setRaycastTarget(false);

    tap(d.rectTransform());
    ASSERT_TRUE(d.isExpanded());
    ASSERT_EQ(d.items().size(), 3u);
    // Without a prefix the options are named by their index, counted from 0.
    EXPECT_EQ(d.items()[2]->name(), "Item 2");
    tap(*d.items()[2]->getComponent<RectTransform>());
    EXPECT_FALSE(d.isExpanded());
    EXPECT_EQ(picks, (std::vector<int>{2}));
    EXPECT_EQ(caption.text(), "March");
    idle(1);

    // A tap beside the list closes it without a pick.
    tap(d.rectTransform());
    ASSERT_TRUE(d.isExpanded());
    // The point is (1040, 1860), close to the top right corner and clear of both the control and
    // its list.
    tap(at(500, 900));
    EXPECT_FALSE(d.isExpanded());
    EXPECT_EQ(picks.size(), 1u);

    // Picking the first option while the caption shows a prompt still counts as a pick; with a
    // prefix the options are named after their texts.
    d.setValueWithoutNotify(0);
    caption.setText("Month");
    d.setItemNamePrefix("AgeMonth");
    tap(d.rectTransform());
    EXPECT_EQ(d.items()[1]->name(), "AgeMonthFebruary");
    tap(*d.items()[0]->getComponent<RectTransform>());
    EXPECT_EQ(picks, (std::vector<int>{2, 0}));
    EXPECT_EQ(caption.text(), "January");
}

// The list opens below the control when it fits there, above when only that fits, else over the
// control with every option on the screen; only a list taller than the screen scrolls.
TEST_F(WidgetEventTest, ADropdownListOpensWhereEveryOptionShows)
{
    enum class Where { Below, Above, Over, Scrolls };
    // The y is an offset from the middle of the screen: 700 leaves room below the control and -700
    // leaves room above it. Twelve options still fit on the screen as a whole, twenty do not.
    const struct {
        float y;
        int options;
        Where where;
    } cases[] = {
        {700.0f, 5, Where::Below}, {-700.0f, 5, Where::Above}, {0.0f, 12, Where::Over},
        {450.0f, 12, Where::Over}, {-450.0f, 12, Where::Over}, {0.0f, 20, Where::Scrolls},
    };
    for (const auto& c : cases) {
        std::vector<std::string> options;
        for (int i = 0; i < c.options; ++i)
            options.push_back("Option " + std::to_string(i));
        Dropdown& d = UIBuilder::createDropdown("Choice", canvasRect(), options);
        d.rectTransform().setAnchoredPosition({0.0f, c.y});
        d.show();
        ASSERT_EQ(d.items().size(), static_cast<size_t>(c.options));
        // In these screen rectangles y is the bottom edge and yMax the top edge. A list below the
        // control therefore has its yMax at or under the control's y.
        const Rect control = d.rectTransform().screenRect();
        const Rect view = d.items().front()->getComponentInParent<ScrollRect>()->viewport().screenRect();
        const Rect first = d.items().front()->getComponent<RectTransform>()->screenRect();
        const Rect last = d.items().back()->getComponent<RectTransform>()->screenRect();
        const std::string where = "at " + std::to_string(c.y) + " with " + std::to_string(c.options);
        EXPECT_GE(view.y, 0.0f) << where;
        EXPECT_LE(view.yMax(), 1920.0f) << where;
        EXPECT_LE(first.yMax(), view.yMax()) << where;
        // The last option's bottom edge lies inside the view in every case but the scrolling one,
        // where it has to be cut off. Comparing the two conditions checks both directions at once.
        EXPECT_EQ(last.y >= view.y, c.where != Where::Scrolls) << where;
        if (c.where == Where::Below) {
            EXPECT_LE(view.yMax(), control.y) << where;
        }
        if (c.where == Where::Above) {
            EXPECT_GE(view.y, control.yMax()) << where;
        }
        // The list is closed and the control destroyed before the next round, so no earlier
        // dropdown takes part in the next case.
        d.hide();
        d.sceneObject().destroy();
    }
}

TEST_F(WidgetEventTest, AnOpenListOfAControlThatSurvivesSceneLoadsSurvivesThemToo)
{
    // The dropdown sits under this canvas, so keeping the canvas object keeps the dropdown, and
    // the reference d stays usable after the load.
    canvas->sceneObject().dontDestroyOnLoad();
    Dropdown& d = UIBuilder::createDropdown("Month", canvasRect(), {"January", "February"});
    tap(d.rectTransform());
    ASSERT_TRUE(d.isExpanded());
    Engine::registerScene("Empty", [](Scene&) {});
    ASSERT_TRUE(engine.loadScene("Empty"));
    ASSERT_TRUE(d.isExpanded());
    // The list has to work as well as stay visible: a tap on its second option still sets the
    // value and closes it.
    tap(*d.items()[1]->getComponent<RectTransform>());
    EXPECT_EQ(d.value(), 1);
    EXPECT_FALSE(d.isExpanded());
}

// One round of typing: the text sent to the field and the text it should hold afterwards. A limit
// of 0 means no limit.
struct EntryCase {
    InputField::ContentType type;
    int limit;
    const char* typed;
    const char* text;
};

// A minus counts only at the start and a decimal point only once, so "-12a3-4" gives "-1234". The
// limit counts accepted characters, not typed ones: "-1+9a.9 09" with limit 4 keeps 1, 9, 9, 0 and
// drops the last 9. The last literal is in two pieces because a 7 right after \xA3 would be read
// as part of the hex escape.
const EntryCase entryCases[] = {
    {InputField::ContentType::Standard, 0, "Hello <b>", "Hello <b>"},
    {InputField::ContentType::Standard, 3, "abcdef", "abc"},
    {InputField::ContentType::Standard, 2, "\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9"},  // characters, not bytes
    {InputField::ContentType::IntegerNumber, 0, "-12a3-4", "-1234"},
    {InputField::ContentType::IntegerNumber, 4, "20066", "2006"},
    {InputField::ContentType::DecimalNumber, 0, "1.5.2x", "1.52"},
    {InputField::ContentType::Digits, 4, "-1+9a.9 09", "1990"},
    {InputField::ContentType::Digits, 2, "\xD9\xA3" "7", "7"},  // an Arabic-Indic digit is no digit here
};

TEST_F(WidgetEventTest, AnInputFieldTakesTypedTextThroughItsFilterAndLimit)
{
    for (const EntryCase& c : entryCases) {
        InputField& field = UIBuilder::createInputField("Field", canvasRect(), "Day");
        field.setContentType(c.type);
        field.setCharacterLimit(c.limit);
        tap(field.rectTransform());
        ASSERT_TRUE(field.isFocused());
        EXPECT_TRUE(Input::textInputActive());
        type(c.typed);
        EXPECT_EQ(field.text(), c.text) << c.typed;
        EXPECT_EQ(field.textComponent()->text(), c.text);
        // Every round builds its field in the same place, so the old one has to go, and a frame
        // has to pass, before the next tap.
        field.sceneObject().destroy();
        idle(1);
    }
}

TEST_F(WidgetEventTest, EditingReportsEachChangeAndEndsOnReturnOrAPressElsewhere)
{
    InputField& field = UIBuilder::createInputField("Field", canvasRect(), "Year");
    // Moved up so that the tap at -700 further down is clearly outside the field.
    field.rectTransform().setAnchoredPosition({0, 300});
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    field.onValueChanged().addListener([&](const std::string& s) { changes.push_back(s); });
    field.onEndEdit().addListener([&](const std::string& s) { ends.push_back(s); });
    EXPECT_TRUE(field.placeholder()->sceneObject().activeSelf());

    type("19");  // not focused yet: ignored
    tap(field.rectTransform());
    type("19");
    type("9");
    key(Input::KeyCode::Backspace);
    EXPECT_FALSE(field.placeholder()->sceneObject().activeSelf());
    key(Input::KeyCode::Return);
    EXPECT_FALSE(field.isFocused());
    EXPECT_FALSE(Input::textInputActive());
    type("5");
    // Each type call is one report, whatever its length: "19" arrives whole, then "199", then "19"
    // after the backspace. The "5" typed after Return is missing because the field had lost its
    // focus.
    EXPECT_EQ(changes, (std::vector<std::string>{"19", "199", "19"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"19"}));

    tap(field.rectTransform());
    EXPECT_TRUE(field.isFocused());
    tap(at(0, -700));
    EXPECT_FALSE(field.isFocused());
    // Losing the focus to a press elsewhere reports an end of editing even though no text changed
    // in between.
    EXPECT_EQ(ends.size(), 2u);
    field.setText("");
    EXPECT_TRUE(field.placeholder()->sceneObject().activeSelf());
}

}  // namespace
