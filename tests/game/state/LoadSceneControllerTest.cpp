#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/LoadSceneController.h"
#include "tests/engine/core/EngineFixture.h"

namespace {

// A loading scene over a target scene whose preparation takes a given number of frames.
class LoadSceneControllerTest : public EngineTest {
protected:
    LoadSceneControllerTest()
    {
        engine.addModule(tweens);
        Engine::registerScene(
            "Target", [](Scene& scene) { scene.createObject("Target Object"); },
            [this] {
                ++_slices;
                return std::min(1.0f, static_cast<float>(_slices) / static_cast<float>(preparationFrames));
            });
        SceneObject& logoObject = engine.scene().createObject("Logo");
        logo = &logoObject.addComponent<Image>();
        wordmark = &engine.scene().createObject("Wordmark", &logoObject.transform()).addComponent<Text>();
        LoadSceneController::SceneSettings settings;
        settings.venmarkLogoImage = logo;
        settings.sceneToLoad = "Target";
        controller = &engine.scene().createObject("Load Scene Controller").addComponent<LoadSceneController>(settings);
    }
    ~LoadSceneControllerTest() override
    {
        engine.scene().destroyAll();
        engine.removeModule(tweens);
    }

    // Frames until the target scene is active; -1 if it is not within the limit.
    int framesUntilSwitch(int limit = 900)
    {
        for (int frame = 1; frame <= limit; ++frame) {
            frames(1);
            if (engine.scene().name() == "Target")
                return frame;
        }
        return -1;
    }

    TweenManager tweens;
    int preparationFrames = 60;
    int _slices = 0;
    Image* logo = nullptr;
    Text* wordmark = nullptr;
    LoadSceneController* controller = nullptr;
};

TEST_F(LoadSceneControllerTest, TheLogoFadesInOverItsTimeWithEverythingUnderIt)
{
    EXPECT_EQ(logo->alpha(), 0.0f);
    EXPECT_EQ(wordmark->alpha(), 0.0f);
    frames(34);  // half of 1.1 s, counted from the first frame
    EXPECT_GT(logo->alpha(), 0.4f);
    EXPECT_LT(logo->alpha(), 0.9f);
    EXPECT_EQ(wordmark->alpha(), logo->alpha());
    frames(26);  // a second in
    EXPECT_LT(logo->alpha(), 1.0f);
    frames(8);
    EXPECT_EQ(logo->alpha(), 1.0f);
    EXPECT_EQ(wordmark->alpha(), 1.0f);
}

TEST_F(LoadSceneControllerTest, AQuickLoadStillShowsTheLogoForItsMinimumTime)
{
    preparationFrames = 60;  // loaded after a second
    const int frame = framesUntilSwitch();
    // The timer starts on the first frame and needs 4.1 s; the switch follows at that frame's end.
    EXPECT_GE(frame * (1.0 / 60.0), 4.1);
    EXPECT_LE(frame, 248);
    EXPECT_EQ(_slices, 60) << "a finished preparation is not asked again";
}

TEST_F(LoadSceneControllerTest, ASlowLoadSwitchesAsSoonAsItIsReady)
{
    preparationFrames = 360;  // six seconds of loading
    const int frame = framesUntilSwitch();
    EXPECT_GE(frame, 360);
    EXPECT_LE(frame, 362);
}

TEST_F(LoadSceneControllerTest, TheControllerGoesOnceTheSceneIsActive)
{
    preparationFrames = 1;
    ASSERT_GT(framesUntilSwitch(), 0);
    EXPECT_EQ(LoadSceneController::Instance, controller) << "it survives the switch";
    EXPECT_EQ(engine.scene().find("Logo"), nullptr) << "the loading scene's objects do not";
    frames(2);
    EXPECT_EQ(LoadSceneController::Instance, nullptr);
    EXPECT_EQ(engine.scene().find("Load Scene Controller"), nullptr);
    EXPECT_NE(engine.scene().find("Target Object"), nullptr);
}

}  // namespace
