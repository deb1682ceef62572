#include "engine/platform/Window.h"

#include <gtest/gtest.h>

namespace {

constexpr float Narrowest = 9.0f / 21.0f;
constexpr float Widest = 3.0f / 4.0f;

// Outputs of every shape: those within the limits are the view whole, the others give a centred
// view of the nearest limit in whole pixels.
TEST(WindowViewTest, TheViewIsTheLargestCentredAreaWithinTheShapes)
{
    struct Case {
        Vector2 output;
        Rect view;
    };
    const Case cases[] = {
        {{1080, 1920}, {0, 0, 1080, 1920}},  {{1080, 2520}, {0, 0, 1080, 2520}},  {{768, 1024}, {0, 0, 768, 1024}},
        {{1280, 720}, {370, 0, 540, 720}},   {{1000, 1000}, {125, 0, 750, 1000}}, {{300, 1000}, {0, 150, 300, 700}},
        {{201, 150}, {44, 0, 113, 150}},     {{0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Window::fitView(c.output, Narrowest, Widest), c.view) << c.output.x << "x" << c.output.y;
    EXPECT_EQ(Window::fitView({1280, 720}, 0.0f, 0.0f), Rect(0, 0, 1280, 720)) << "no limits";
}

// A landscape window: points map into the view's space (origin at its bottom-left), the screen
// facts give the view's size and place, and only points in the window count as in it.
TEST(WindowViewTest, PointsAndFactsFollowTheView)
{
    Window window;
    std::string error;
    Window::Settings settings;
    settings.headless = true;
    settings.width = 1280;
    settings.height = 720;
    settings.narrowestAspect = Narrowest;
    settings.widestAspect = Widest;
    ASSERT_TRUE(window.open(settings, error)) << error;
    EXPECT_EQ(window.viewRect(), Rect(370, 0, 540, 720));
    EXPECT_EQ(window.toScreen(370, 720), Vector2(0, 0));
    EXPECT_EQ(window.toScreen(640, 360), Vector2(270, 360));
    EXPECT_EQ(window.toScreen(100, 0), Vector2(-270, 720)) << "beside the view, outside its space";

    const Application::Screen facts = window.screenFacts();
    EXPECT_EQ(facts.width, 540);
    EXPECT_EQ(facts.height, 720);
    EXPECT_EQ(facts.view, Rect(370, 0, 540, 720));
    EXPECT_EQ(facts.display.width, 1280);

    EXPECT_TRUE(window.contains(0, 0));
    EXPECT_TRUE(window.contains(1279, 719));
    EXPECT_FALSE(window.contains(1280, 10));
    EXPECT_FALSE(window.contains(10, -1));
}

}  // namespace
