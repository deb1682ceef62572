/*
 * Builds small pools in an otherwise bare scene and follows objects out of their containers and
 * back. A pool hands out an object that is still under its container, and it is the taker who
 * moves it away and switches it on; until then the same object is offered again. Returning puts it
 * back under the container, inactive. The last test goes through DisplayText(), which takes,
 * places and later returns a text by itself.
 */
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/GameScene.h"
#include "game/world/PoolController.h"
#include "game/world/UITextMiscAnimateAndPool.h"
#include "tests/engine/core/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using PoolType = PoolController::PoolType;

class PoolControllerTest : public EngineTest {
protected:
    PoolController& makePools(int amount, bool canGrow)
    {
        PoolController::PoolTable table;
        // Two pools with equal settings let a test change one and check that the other is
        // untouched. GameCoin is left out, which makes it the unknown type further down.
        for (PoolType type : {PoolType::Enemy, PoolType::Platform}) {
            PoolController::PoolData data;
            data.ObjectTemplate = Template("Pooled", [](SceneObject& root) { root.setTag("Pooled"); });
            data.Amount = amount;
            data.CanGrow = canGrow;
            // The order of the table is the order of the containers: Enemy becomes the first
            // child, Platform the second.
            table.emplace_back(type, std::move(data));
        }
        return engine.scene().createObject("Pools").addComponent<PoolController>(std::move(table));
    }
    // Takes an object the way the world does: re-parent out of the container, then activate.
    SceneObject* take(PoolController& pools, PoolType type)
    {
        SceneObject* object = pools.GetPooledObject(type);
        // A pool that is used up and may not grow gives null, and it is passed on to the caller.
        if (object) {
            // Leaving the container is what takes the object out of the free ones.
            object->transform().setParent(&_inUse.transform());
            object->setActive(true);
        }
        return object;
    }

    // Initialised after the base class is constructed, so the engine's scene is already there.
    SceneObject& _inUse = engine.scene().createObject("In use");
};

TEST_F(PoolControllerTest, FillsEachPoolUnderANamedContainer)
{
    PoolController& pools = makePools(3, true);
    const PoolController::PoolData* enemies = pools.poolData(PoolType::Enemy);
    ASSERT_NE(enemies, nullptr);
    EXPECT_EQ(enemies->ContainerTransform->sceneObject().name(), "Enemy Container");
    EXPECT_EQ(enemies->ContainerTransform->parent(), &pools.transform());
    ASSERT_EQ(enemies->PooledObjectList.size(), 3u);
    for (int n = 0; n < 3; ++n) {
        const SceneObject& object = *enemies->PooledObjectList[static_cast<size_t>(n)];
        // Numbering starts at 0, so three objects are (0), (1) and (2).
        EXPECT_EQ(object.name(), "Pool Enemy (" + std::to_string(n) + ")");
        EXPECT_FALSE(object.activeSelf());
        EXPECT_EQ(object.transform().parent(), enemies->ContainerTransform);
    }
    EXPECT_EQ(pools.transform().child(1)->sceneObject().name(), "Platform Container");
    EXPECT_EQ(pools.freeCount(PoolType::Platform), 3);
}

TEST_F(PoolControllerTest, GrowsByOneNamedObjectWhenAllAreInUse)
{
    PoolController& pools = makePools(3, true);
    for (int i = 0; i < 3; ++i)
        take(pools, PoolType::Enemy);
    SceneObject* fourth = take(pools, PoolType::Enemy);
    ASSERT_NE(fourth, nullptr);
    // The new object takes the next number: with (0) to (2) in use it is (3). It is also added to
    // the list, so it belongs to the pool from then on.
    EXPECT_EQ(fourth->name(), "Pool Enemy (3)");
    EXPECT_EQ(pools.poolData(PoolType::Enemy)->PooledObjectList.size(), 4u);
    // Growing one pool leaves the other at its first size.
    EXPECT_EQ(pools.poolData(PoolType::Platform)->PooledObjectList.size(), 3u);
}

TEST_F(PoolControllerTest, FixedPoolGivesNothingWhenExhausted)
{
    PoolController& pools = makePools(2, false);
    take(pools, PoolType::Enemy);
    take(pools, PoolType::Enemy);
    // Growth is off, so the third request gets null and the list stays at two.
    EXPECT_EQ(pools.GetPooledObject(PoolType::Enemy), nullptr);
    EXPECT_EQ(pools.poolData(PoolType::Enemy)->PooledObjectList.size(), 2u);
}

TEST_F(PoolControllerTest, TakingWithoutReparentingGivesTheSameObject)
{
    PoolController& pools = makePools(2, true);
    SceneObject* first = pools.GetPooledObject(PoolType::Enemy);
    // Asking is not taking: the first object was neither moved nor activated, so it is still the
    // next free one.
    EXPECT_EQ(pools.GetPooledObject(PoolType::Enemy), first);
    EXPECT_FALSE(first->activeSelf());
}

TEST_F(PoolControllerTest, ReturningTwiceLeavesOneFreeObject)
{
    PoolController& pools = makePools(1, true);
    SceneObject* object = take(pools, PoolType::Enemy);
    EXPECT_EQ(pools.freeCount(PoolType::Enemy), 0);
    pools.ReturnPooledObject(PoolType::Enemy, *object);
    // The second return finds the object already back and must not make it count as two free ones.
    pools.ReturnPooledObject(PoolType::Enemy, *object);
    EXPECT_EQ(pools.freeCount(PoolType::Enemy), 1);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(take(pools, PoolType::Enemy), object);
    // With its one object out again, the pool has to grow. A duplicate entry would have handed out
    // the same object here instead of "(1)".
    EXPECT_EQ(take(pools, PoolType::Enemy)->name(), "Pool Enemy (1)");
}

TEST_F(PoolControllerTest, ReturnAllTakesBackOnlyObjectsInUse)
{
    PoolController& pools = makePools(3, true);
    SceneObject* a = take(pools, PoolType::Platform);
    SceneObject* b = take(pools, PoolType::Platform);
    SceneObject* enemy = take(pools, PoolType::Enemy);
    Transform* container = pools.poolData(PoolType::Platform)->ContainerTransform;
    // Two of the three have been moved away, so the child left in the container is the free one.
    SceneObject* stillFree = &container->child(0)->sceneObject();
    pools.ReturnAllPooledObjects(PoolType::Platform);
    EXPECT_EQ(pools.freeCount(PoolType::Platform), 3);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    // The free one was not moved: it is still the first child, the returned ones follow it.
    EXPECT_EQ(&container->child(0)->sceneObject(), stillFree);
    // Giving a type limits the return to that pool; the call without one below covers the enemies
    // as well.
    EXPECT_TRUE(enemy->activeSelf());

    pools.ReturnAllPooledObjects();
    EXPECT_FALSE(enemy->activeSelf());
    EXPECT_EQ(pools.freeCount(PoolType::Enemy), 3);
}

TEST_F(PoolControllerTest, UnknownTypeIsAQuietConfigurationError)
{
    PoolController& pools = makePools(1, true);
    EXPECT_EQ(pools.GetPooledObject(PoolType::GameCoin), nullptr);
    SceneObject& stray = engine.scene().createObject("Stray");
    // Without a pool for the type there is no container to go to, so the object is left as it is,
    // still active.
    pools.ReturnPooledObject(PoolType::GameCoin, stray);
    EXPECT_TRUE(stray.activeSelf());
}

TEST_F(PoolControllerTest, SecondControllerDestroysItself)
{
    PoolController& first = makePools(1, true);
    PoolController& second = makePools(1, true);
    // The controller made first keeps the static Instance; the later one gives way by destroying
    // its own object.
    EXPECT_EQ(PoolController::Instance, &first);
    EXPECT_TRUE(second.sceneObject().isDestroyed());
}

TEST_F(PoolControllerTest, DisplayTextPlacesATextAtTheWorldPointsScreenPlace)
{
    SceneObject& cameraObject = engine.scene().createObject("Main Camera");
    cameraObject.transform().setPosition({0.0f, 0.0f, -10.0f});
    Camera& camera = cameraObject.addComponent<Camera>();
    // Half the view height: 2.5 * 800 / 450 is about 4.44, which at 450 by 800 makes the view 5
    // units wide.
    camera.setOrthographicSize(2.5f * 800.0f / 450.0f);
    SceneObject& canvasObject = engine.scene().createObject("Canvas");
    RectTransform& canvasRect = canvasObject.addComponent<RectTransform>();
    canvasObject.addComponent<Canvas>().setScreenSize({450.0f, 800.0f});
    PoolController::PoolTable table;
    PoolController::PoolData texts;
    texts.ObjectTemplate = GameScene::floatingTextTemplate();
    texts.Amount = 1;
    table.emplace_back(PoolType::Text, std::move(texts));
    PoolController& pools = engine.scene().createObject("Pools").addComponent<PoolController>(std::move(table), &canvasRect);
    // Runs one frame with everything in place before the canvas size and the camera's view are
    // read.
    frames(1);

    const Vector2 size = canvasRect.size();
    const Rect view = camera.worldViewRect();
    struct Case {
        Vector2 world;
        Vector2 anchored;
    };
    // Anchored positions count from the middle of the canvas. The view's centre gives 0, 0 and its
    // top right corner half the size. A quarter in from the left at the bottom gives -0.5 + 0.25 =
    // -0.25 of the width and -0.5 of the height; on a 450 by 800 canvas that is -112.5, -400.
    const Case cases[] = {{{0.0f, 0.0f}, {0.0f, 0.0f}}, {{view.xMax(), view.yMax()}, {size.x * 0.5f, size.y * 0.5f}},
                          {{view.x + view.width * 0.25f, view.y}, {-size.x * 0.25f, -size.y * 0.5f}}};
    for (const Case& c : cases) {
        pools.DisplayText("+10", 40, Color(1.0f, 0.8f, 0.0f, 0.5f), canvasObject.transform(), c.world,
                          UITextMiscAnimateAndPool::AnimationType::PositionToRandomUp);
        // The pool was filled with one text, so the first entry is the one shown in each round.
        SceneObject& object = *pools.poolData(PoolType::Text)->PooledObjectList[0];
        ASSERT_TRUE(object.activeSelf());
        EXPECT_EQ(object.transform().parent(), &canvasObject.transform());
        const Text& text = *object.getComponent<Text>();
        EXPECT_EQ(text.text(), "+10");
        EXPECT_FLOAT_EQ(text.fontSize(), 40.0f);
        EXPECT_EQ(text.color(), Color(1.0f, 0.8f, 0.0f, 0.5f)) << "the colour's own alpha stays";
        // Read before any frame runs, so the rise has not moved the text away from its starting
        // place.
        const Vector2 at = object.getComponent<RectTransform>()->anchoredPosition();
        EXPECT_NEAR(at.x, c.anchored.x, 0.5f);
        EXPECT_NEAR(at.y, c.anchored.y, 0.5f);
        frames(31);  // the random rise lasts 0.5 s, then the text is back in its pool
        EXPECT_FALSE(object.activeSelf());
        // The text must be free again here, since the next round takes the same object.
        EXPECT_EQ(pools.freeCount(PoolType::Text), 1);
    }
}

}  // namespace
