/*
 * Switches scenes with loadScene() and loadSceneAsync() and checks when the new one is built, what
 * the load handle reports until then and what survives. Scenes are registered under a name with a
 * builder and, if wanted, a preparation function that returns its progress from 0 to 1. A load
 * asked for outside a frame is done when the call returns, one asked for inside a frame happens at
 * that frame's end, and a background load advances as frames run.
 */
#include "EngineFixture.h"

#include "engine/core/Scene.h"

#include <algorithm>

namespace {

class SceneLoadTest : public EngineTest {
protected:
    SceneLoadTest()
    {
        Engine::registerScene("LoadTarget", [](Scene& scene) { scene.createObject("built"); });
    }
};

TEST_F(SceneLoadTest, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed)
{
    engine.scene().createObject("old");
    auto load = engine.loadSceneAsync("LoadTarget");
    // Has to be set before the first frame: with activation allowed, a scene without preparation
    // is built in that frame.
    load->allowSceneActivation = false;
    float last = 0.0f;
    for (int i = 0; i < 20; ++i) {
        frames(1);
        EXPECT_GE(load->progress, last);
        last = load->progress;
    }
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_NE(engine.scene().find("old"), nullptr);

    load->allowSceneActivation = true;
    frames(1);
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    EXPECT_EQ(engine.scene().name(), "LoadTarget");
    EXPECT_EQ(engine.scene().find("old"), nullptr);
    EXPECT_NE(engine.scene().find("built"), nullptr);
}

// A scene whose preparation takes four slices, counting them and whether the scene was built before.
class PreparedSceneLoadTest : public SceneLoadTest {
protected:
    PreparedSceneLoadTest()
    {
        // Both functions capture this fixture, so the scene can be loaded only while the fixture
        // lives.
        Engine::registerScene(
            "Prepared", [this](Scene& scene) {
                builtAfterSlices = slices;
                scene.createObject("built");
            },
            [this] {
                // Each call does one slice. The cap keeps the result at 1 at most, and the test
                // would not notice a fifth call by the count alone.
                slices = std::min(slices + 1, 4);
                return slices / 4.0f;
            });
    }
    int slices = 0;
    // Stays at -1 until the builder runs, which tells a scene not yet built from one built before
    // any slice.
    int builtAfterSlices = -1;
};

TEST_F(PreparedSceneLoadTest, ABackgroundLoadPreparesASliceAFrameThenBuildsWhenAllowed)
{
    auto load = engine.loadSceneAsync("Prepared");
    load->allowSceneActivation = false;
    for (int frame = 1; frame <= 4; ++frame) {
        frames(1);
        EXPECT_EQ(slices, frame);
        // Preparation fills the first nine tenths of the progress: the four slices give 0.225,
        // 0.45, 0.675 and 0.9. The rest comes with the build.
        EXPECT_FLOAT_EQ(load->progress, 0.9f * frame / 4.0f);
    }
    frames(3);
    EXPECT_EQ(slices, 4) << "a finished preparation is not asked again";
    EXPECT_EQ(builtAfterSlices, -1);
    load->allowSceneActivation = true;
    frames(1);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(builtAfterSlices, 4);
    EXPECT_NE(engine.scene().find("built"), nullptr);
}

TEST_F(PreparedSceneLoadTest, ALoadAtOncePreparesEverythingFirst)
{
    // No frame is stepped, so the four slices and the build happen within this call.
    EXPECT_TRUE(engine.loadScene("Prepared"));
    EXPECT_EQ(builtAfterSlices, 4);
}

TEST_F(SceneLoadTest, TheFrameThatBuildsASceneSaysSoAndTheNextDoesNot)
{
    auto load = engine.loadSceneAsync("LoadTarget");
    frames(1);
    EXPECT_TRUE(load->isDone);
    EXPECT_TRUE(engine.sceneBuiltThisFrame()) << "the host leaves the new scene undrawn this frame";
    frames(1);
    EXPECT_FALSE(engine.sceneBuiltThisFrame());
    // A load outside a frame is over before the next frame, which is the scene's first.
    engine.loadScene("LoadTarget");
    frames(1);
    EXPECT_FALSE(engine.sceneBuiltThisFrame());
}

TEST_F(SceneLoadTest, TheTimeSinceTheLoadCountsFromTheScenesFirstFrame)
{
    // Lets the overall time move away from zero first, so that the zeros below can come only from
    // the load.
    frames(30);
    engine.loadScene("LoadTarget");
    EXPECT_EQ(Time::timeSinceLevelLoad(), 0.0);
    frames(1);
    EXPECT_EQ(Time::timeSinceLevelLoad(), 0.0) << "the first frame's hooks see a fresh scene";
    frames(1);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 1.0 / 60.0, 1e-6);
}

TEST_F(SceneLoadTest, ObjectsMarkedToSurviveKeepTheirWholeTree)
{
    SceneObject& keeper = engine.scene().createObject("keeper");
    SceneObject& child = engine.scene().createObject("child", &keeper.transform());
    child.dontDestroyOnLoad();  // marks the root: only whole trees survive
    engine.scene().createObject("temporary");
    ASSERT_TRUE(engine.loadScene("LoadTarget"));
    // The address is compared, not just the name: the object itself is carried over, so references
    // to it stay good across the load.
    EXPECT_EQ(engine.scene().find("keeper"), &keeper);
    EXPECT_EQ(keeper.transform().child(0), &child.transform());
    EXPECT_EQ(engine.scene().find("temporary"), nullptr);
    EXPECT_NE(engine.scene().find("built"), nullptr);
}

TEST_F(SceneLoadTest, LoadRequestedDuringAFrameHappensAtItsEnd)
{
    class Loader : public Component {
    public:
        void tick() override
        {
            if (!_asked)
                Engine::instance()->loadScene("LoadTarget");
            _asked = true;
            // Counts from the asking tick on, since the flag is set just before; a result of 1 is
            // that tick alone.
            ticksAfterAsking += _asked;
        }
        int ticksAfterAsking = 0;

    private:
        bool _asked = false;
    };
    SceneObject& o = engine.scene().createObject("loader");
    // The loader has to survive the switch it asks for, because its counter is read afterwards.
    o.dontDestroyOnLoad();
    Loader& loader = o.addComponent<Loader>();
    frames(1);
    EXPECT_EQ(loader.ticksAfterAsking, 1);  // the frame ran to its end before the switch
    EXPECT_NE(engine.scene().find("built"), nullptr);
}

TEST_F(SceneLoadTest, UnknownSceneIsRefusedQuietly)
{
    EXPECT_FALSE(engine.loadScene("NoSuchScene"));
    auto load = engine.loadSceneAsync("NoSuchScene");
    // A refused background load comes back already done, so code that waits for isDone does not
    // wait for ever.
    EXPECT_TRUE(load->isDone);
    frames(2);
    EXPECT_NE(engine.scene().name(), "NoSuchScene");
}

}  // namespace
