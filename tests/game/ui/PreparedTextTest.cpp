#include "ScreenFixture.h"

#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderSystem.h"

#include <filesystem>
#include <memory>

namespace {

// Texts that arrive after the scene is built are drawn from glyphs made with it: a frame that first
// shows them rasterises nothing.
class PreparedTextTest : public ScreenTest {
protected:
    PreparedTextTest() : target(OffscreenTarget::create(450, 800)), rendering(target->renderer())
    {
        engine.addModule(rendering);
    }
    ~PreparedTextTest() override
    {
        engine.scene().destroyAll();
        engine.removeModule(rendering);
    }
    std::uint64_t glyphs() { return rendering.text().stats().glyphs; }
    void drawnFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            frames(1);
            rendering.render();
        }
    }

    std::unique_ptr<OffscreenTarget> target;
    RenderSystem rendering;
};

TEST_F(PreparedTextTest, TheAgeFormsNameAndTheFloatingTimeTextsShowWithoutRasterising)
{
    // A first launch of a published build: the age form comes first.
    std::filesystem::remove(data.file("GameData.dat"));
    std::ofstream(data.file("deployment.json")) << R"({"buildType": "PublishBuild"})";
    DeploymentSettings::load(data.file("deployment.json"));
    load(false);
    const std::uint64_t prepared = glyphs();
    drawnFrames(2);
    ASSERT_EQ(engine.state().snapshot()["privacy"]["formShown"], true);
    EXPECT_EQ(glyphs(), prepared) << "the product name in large type on the age form";
    world().SpawnUIText(UIText::TextType::Timer, {0.0f, 0.0f, 0.0f}, "+ 2.5");
    world().SpawnUIText(UIText::TextType::Timer, {1.0f, 0.0f, 0.0f}, "- 1");
    drawnFrames(2);
    EXPECT_EQ(glyphs(), prepared) << "the floating time texts";
}

}  // namespace
