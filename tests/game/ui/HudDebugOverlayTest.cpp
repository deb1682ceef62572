#include "tests/game/ui/ScreenFixture.h"

#include "engine/math/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/debug/DebugController.h"
#include "game/debug/DebugScreen.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

using Anchor = DebugController::AnchorType;

struct Shape {
    float width;
    float height;
};

void PrintTo(const Shape& shape, std::ostream* os)
{
    *os << shape.width << "x" << shape.height;
}

// The game's view at each shape it holds, in pixels.
class HudDebugOverlayTest : public ScreenTest, public ::testing::WithParamInterface<Shape> {
protected:
    // The readout at its fullest, in a run on a screen of this size.
    void runWithOverlays(Vector2 screen)
    {
        load();
        for (Canvas* canvas : Canvas::activeCanvases())
            canvas->setScreenSize(screen);
        DebugController::Instance->SetOverlaysShown(true);
        DebugScreen* log = DebugController::Instance->getComponent<DebugScreen>();
        for (int i = 0; i < 4; ++i)
            log->LogWarning("a line of the on-screen log");
        play();
        frames(60);  // the frame-rate readout fills after its first second
        Canvas::refreshAll();
    }
    // Every text the HUD shows: its own and the coin balance it shares with the menus.
    std::vector<const Text*> hudTexts()
    {
        std::vector<Text*> texts;
        for (const char* root : {"UIGame", "Coin Balance"})
            object(root).getComponentsInChildren<Text>(texts);
        std::vector<const Text*> shown;
        for (const Text* text : texts)
            if (!text->text().empty())
                shown.push_back(text);
        return shown;
    }
    static Rect rectOf(const Text& text) { return text.rectTransformIfAny()->screenRect(); }
};

TEST_P(HudDebugOverlayTest, TheReadoutHidesNoTextOfTheHud)
{
    const Vector2 screen{GetParam().width, GetParam().height};
    runWithOverlays(screen);
    ASSERT_EQ(ui().ActiveUI(), UIType::Game);
    const Rect readout = DebugController::Instance->PanelRect(Anchor::BottomLeft).screenRect();
    EXPECT_GT(readout.height, screen.y * 0.05f) << "the readout and the log lines are up";
    EXPECT_GE(readout.x, -0.5f);
    EXPECT_LE(readout.xMax(), screen.x + 0.5f) << "in the view";
    const std::vector<const Text*> texts = hudTexts();
    EXPECT_GE(texts.size(), 6u);
    for (const Text* text : texts)
        EXPECT_FALSE(readout.overlaps(rectOf(*text))) << text->sceneObject().name() << " \"" << text->text() << "\"";
}

// A tall phone, the reference phone, a tablet, and the portrait area of a landscape desktop window.
INSTANTIATE_TEST_SUITE_P(Shapes, HudDebugOverlayTest,
                         ::testing::Values(Shape{1080, 2520}, Shape{1080, 1920}, Shape{768, 1024}, Shape{540, 720}),
                         [](const auto& info) {
                             std::ostringstream name;
                             PrintTo(info.param, &name);
                             return name.str();
                         });

}  // namespace
