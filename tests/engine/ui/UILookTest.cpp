/*
 * Checks that widgets made by UIBuilder take their colours and sizes from the look of the canvas
 * they are built under, and that colours passed by the caller win over it. The tests put a look on
 * the fixture's canvas, or hand one to createCanvas, then build widgets and read the values back
 * from their components. Expected values are read from the look itself, so the defaults can change
 * without breaking a test.
 */
#include "UIFixture.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UILook.h"

namespace {

// A look unlike the defaults in every value the checks below read.
UILook customLook()
{
    // The sizes and the colours also differ from one another, so a widget that reads the wrong
    // field is caught: a button of height 64 would have taken controlHeight.
    UILook look;
    look.referenceResolution = {720.0f, 1280.0f};
    look.matchWidthOrHeight = 1.0f;
    look.bodySize = 30.0f;
    look.text = Color::fromBytes(0x10, 0x20, 0x30);
    look.accent = Color::fromBytes(0xAA, 0x11, 0x22);
    look.textOnAccent = Color::fromBytes(0x01, 0x02, 0x03);
    look.surface = Color::fromBytes(0x44, 0x55, 0x66);
    look.off = Color::fromBytes(0x77, 0x00, 0x77);
    look.cornerRadius = 5.0f;
    look.buttonHeight = 99.0f;
    look.controlHeight = 64.0f;
    look.sliderHandleSize = 50.0f;
    return look;
}

// Adds nothing to UITest; it gives these tests a suite name of their own.
class UILookTest : public UITest {};

TEST_F(UILookTest, WidgetsTakeTheLookOfTheirCanvasAndTheCallersArguments)
{
    const UILook look = customLook();
    // Set before the first widget is built. Whether a later change reaches widgets that already
    // exist is not tested here.
    canvas->setLook(look);

    Button& button = UIBuilder::createButton("Button", canvasRect(), "OK");
    // The face is on the button's own object, while the label is looked up among its children.
    const Image& face = *button.getComponent<Image>();
    const Text& label = *button.getComponentInChildren<Text>();
    EXPECT_EQ(face.color(), look.accent);
    EXPECT_EQ(face.cornerRadius(), look.cornerRadius);
    EXPECT_EQ(button.rectTransform().sizeDelta().y, look.buttonHeight);
    EXPECT_EQ(label.color(), look.textOnAccent);
    EXPECT_EQ(label.fontSize(), look.bodySize);

    // The first colour is for the face, the second for the label; the custom look uses neither
    // white nor black for them.
    const Button& own = UIBuilder::createButton("Own", canvasRect(), "OK", Color::white(), Color::black());
    EXPECT_EQ(own.getComponent<Image>()->color(), Color::white());
    EXPECT_EQ(own.getComponentInChildren<Text>()->color(), Color::black());

    const Text& text = UIBuilder::createText("Text", canvasRect(), "hello");
    EXPECT_EQ(text.color(), look.text);
    EXPECT_EQ(text.fontSize(), look.bodySize);
    // Built switched off, so it must show the off colour and not the accent.
    EXPECT_EQ(UIBuilder::createToggle("Toggle", canvasRect(), false).getComponent<Image>()->color(), look.off);
    Slider& slider = UIBuilder::createSlider("Slider", canvasRect(), 0.5f);
    // The handle decides the slider's height: 50, not the controlHeight of 64.
    EXPECT_EQ(slider.rectTransform().sizeDelta().y, look.sliderHandleSize);
}

TEST_F(UILookTest, ACanvasWithoutALookOfItsOwnBuildsInTheDefaults)
{
    // The fixture never sets a look, so its canvas must behave like a freshly made UILook.
    const UILook defaults;
    Button& button = UIBuilder::createButton("Button", canvasRect(), "OK");
    EXPECT_EQ(button.getComponent<Image>()->color(), defaults.accent);
    EXPECT_EQ(button.rectTransform().sizeDelta().y, defaults.buttonHeight);
}

TEST_F(UILookTest, ABuiltCanvasScalesToItsLooksReference)
{
    const UILook look = customLook();
    // Makes a second canvas beside the fixture's, with 3 as its sort order; its scaler must take
    // the reference size and match value from the look.
    SceneObject& root = UIBuilder::createCanvas(engine.scene(), "Looked", 3, look);
    const CanvasScaler& scaler = *root.getComponent<CanvasScaler>();
    EXPECT_EQ(scaler.referenceResolution(), look.referenceResolution);
    EXPECT_EQ(scaler.matchWidthOrHeight(), look.matchWidthOrHeight);
    EXPECT_EQ(root.getComponent<Canvas>()->look().accent, look.accent);
    EXPECT_EQ(root.getComponent<Canvas>()->sortOrder(), 3);
}

TEST_F(UILookTest, ADropdownsListLooksLikeItsControl)
{
    const UILook look = customLook();
    canvas->setLook(look);
    Dropdown& dropdown = UIBuilder::createDropdown("Month", canvasRect(), {"January", "February"});
    // The tap also runs a frame, so the list is open and laid out before it is read.
    tap(dropdown.rectTransform());
    // Stops the test here on failure, because the items below are there to read only while the
    // list is open.
    ASSERT_TRUE(dropdown.isExpanded());
    const RectTransform& item = *dropdown.items()[1]->getComponent<RectTransform>();
    EXPECT_EQ(item.rect().height, look.controlHeight);
    EXPECT_EQ(item.getComponent<Image>()->color(), look.surface);
    // Whichever canvas the list hangs under must carry the same look as the control's.
    EXPECT_EQ(item.canvas()->look().accent, look.accent);
}

}  // namespace
