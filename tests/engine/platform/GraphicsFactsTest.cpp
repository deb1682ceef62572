/*
 * Checks how a shading-language version string becomes a two-digit level, and what a headless
 * window reports about its renderer.
 */
#include "engine/platform/GraphicsFacts.h"
#include "engine/platform/Window.h"

#include <gtest/gtest.h>

namespace {

TEST(GraphicsFactsTest, ShaderLevelsFromShadingLanguageVersions)
{
    struct Case {
        const char* version;
        int level;
    };
    // The level is ten times the major number plus the first minor digit, found after any leading
    // words: 3.20 gives 3 * 10 + 2 = 32. A missing minor digit, a two-digit major or a zero major
    // gives 0.
    const Case cases[] = {
        {"4.60 NVIDIA", 46}, {"4.50", 45},     {"OpenGL ES GLSL ES 3.20", 32}, {"1.10 Mesa", 11},
        {"", 0},            {"none", 0},      {"4", 0},                       {"4.", 0},
        {"10.5", 0},        {"0.9", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GraphicsFacts::shaderLevelOf(c.version), c.level) << c.version;
}

TEST(GraphicsFactsTest, TheSoftwareRendererNamesItselfAndSDL)
{
    EXPECT_EQ(GraphicsFacts::of(nullptr).deviceName, "none");
    Window window;
    std::string error;
    ASSERT_TRUE(window.open({.headless = true}, error)) << error;
    const Application::Graphics facts = window.graphicsFacts();
    EXPECT_EQ(facts.deviceName, "software");
    EXPECT_EQ(facts.deviceType, "software");
    EXPECT_TRUE(facts.deviceVersion.starts_with("SDL 2.")) << facts.deviceVersion;
    EXPECT_EQ(facts.shaderLevel, 0);
}

}  // namespace
