/*
 * Runs the real game scene and checks how the things in it behave over whole frames: pooling,
 * camera following, enemy patrol, coin pickup, bursts, floating texts and the backdrop. Each test
 * starts from a loaded scene with a run under way, spawns or moves objects through the world
 * controller, advances frames and then reads the objects back. Returned objects are inactive but
 * still readable, so the tests keep their pointers after the return. Frame counts stand for time
 * at 60 frames per second.
 */
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/world/Enemy.h"
#include "game/world/GameCoin.h"
#include "game/world/ParticleBurst.h"
#include "game/world/UIText.h"
#include "game/world/UITextMiscAnimateAndPool.h"
#include "tests/engine/files/WrittenFile.h"
#include "tests/game/world/GameSceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class ActorsTest : public GameSceneTest {
protected:
    void SetUp() override { load(); }  // the player is still growing in, kinematic, above the camera
    Transform& camera() { return Camera::main()->transform(); }
};

TEST_F(ActorsTest, EverythingExactlyOffViewAboveTheCameraGoesBackToItsPool)
{
    // The limit lies above 6.25 and no higher than 6.5 units over the camera; the rows stand on
    // both sides of it.
    struct Case {
        float above;
        bool returned;
    };
    for (const Case& c : {Case{6.5f, true}, Case{6.25f, false}, Case{8.0f, true}}) {
        camera().setPosition({0.0f, 0.0f, -10.0f});
        world().SpawnCoin(GameCoin::CoinType::Default, {1.0f, c.above});
        world().SpawnEnemy(Enemy::EnemyType::Idle, {-1.0f, c.above});
        SceneObject* coin = world().gameCoinObjects().back();
        SceneObject* enemy = world().enemyObjects().back();
        // Taken anew each round, because a returned platform leaves the list. The one used at 6.5
        // is gone by the next round, while the one at 6.25 stays listed and may be used again at
        // 8.
        SceneObject* platform = world().platformObjects().front();
        platform->transform().setPosition({0.0f, c.above, 0.0f});
        // The return happens during a tick, so nothing changes until a frame has run.
        frames(1);
        for (SceneObject* object : {coin, enemy, platform})
            EXPECT_EQ(!object->activeSelf(), c.returned) << object->name() << " at " << c.above;
        auto listed = [](const std::vector<SceneObject*>& list, SceneObject* o) {
            return std::find(list.begin(), list.end(), o) != list.end();
        };
        // Being inactive is not enough: a returned object must also leave the world's list, or the
        // world would go on treating it as in play.
        EXPECT_EQ(listed(world().gameCoinObjects(), coin), !c.returned);
        EXPECT_EQ(listed(world().enemyObjects(), enemy), !c.returned);
        EXPECT_EQ(listed(world().platformObjects(), platform), !c.returned);
        // In the 6.25 round the coin and the enemy stay in play; they are cleared here so that
        // each round starts with its own.
        world().PoolAllCoins();
        world().PoolAllEnemies();
    }
}

TEST_F(ActorsTest, CameraFollowsOnlyDownwards)
{
    Transform& player = world().playerController()->transform();
    // The rows build on each other: cameraY is the lowest playerY so far, so the order of the
    // steps matters. After -5.5, a player at 3 leaves the camera at -5.5.
    struct Step {
        float playerY;
        float cameraY;
    };
    // Below: followed; above or level: the camera stays.
    const Step steps[] = {{-2.0f, -2.0f}, {-1.0f, -2.0f}, {-2.0f, -2.0f}, {-5.5f, -5.5f}, {3.0f, -5.5f}};
    for (const Step& s : steps) {
        // The x of 1.3 shows that the camera does not follow sideways; its x is expected to stay
        // 0.
        player.setPosition({1.3f, s.playerY, 0.0f});
        frames(1);
        EXPECT_EQ(camera().position(), Vector3(0.0f, s.cameraY, -10.0f)) << "player at " << s.playerY;
    }
    // Put back to the top with the player far below: on the player again the next frame.
    player.setPosition({0.0f, -40.0f, 0.0f});
    // The gap of 40 units must close in a single frame, so the follow may not be smoothed or
    // limited in speed.
    camera().setPosition({0.0f, 0.0f, -10.0f});
    frames(1);
    EXPECT_EQ(camera().position(), Vector3(0.0f, -40.0f, -10.0f));
}

TEST_F(ActorsTest, EnemyPatrolsAtItsHeightAndTurnsAtWalls)
{
    // The facing differs from spawn to spawn, so the test tries up to eight enemies and runs its
    // checks on the first that faces left.
    for (int i = 0; i < 8; ++i) {
        world().SpawnEnemy(Enemy::EnemyType::Idle, {0.0f, 1.6f});
        Enemy& enemy = *world().enemyObjects().back()->getComponent<Enemy>();
        if (enemy.movingRight())
            continue;  // the first one facing left
        // 30 frames are half a second, and 0.5 units per second over that time gives 0.25 units.
        frames(30);
        const Vector3 p = enemy.transform().position();
        EXPECT_NEAR(p.x, -0.25f, 0.02f) << "0.5 units per second to the left";
        EXPECT_NEAR(p.y, 1.6f, 1e-3f);
        // The overlap is reported by hand, so the turn is tested without steering the enemy into a
        // real wall.
        enemy.onOverlapBegin(*engine.scene().find("Left Wall")->getComponent<BoxCollider2D>());
        EXPECT_TRUE(enemy.movingRight());
        frames(30);
        EXPECT_NEAR(enemy.transform().position().x, p.x + 0.25f, 0.02f);
        enemy.onOverlapBegin(*world().playerController()->getComponent<BoxCollider2D>());
        EXPECT_TRUE(enemy.movingRight()) << "only walls turn it";
        // Leaves after the first full check; the failure below is reached when every try faced
        // right.
        return;
    }
    FAIL() << "no enemy faced left in eight tries";
}

TEST_F(ActorsTest, CoinIsCollectedOnlyByThePlayer)
{
    // One below 1000, so a single pickup gives a total that is easy to find in the saved text.
    SavedRecord::data().Coin = 999;
    world().SpawnCoin(GameCoin::CoinType::Default, {1.0f, 1.6f});
    SceneObject& coinObject = *world().gameCoinObjects().back();
    GameCoin& coin = *coinObject.getComponent<GameCoin>();
    coin.onOverlapBegin(*engine.scene().find("Left Wall")->getComponent<BoxCollider2D>());
    EXPECT_TRUE(coinObject.activeSelf());
    coin.onOverlapBegin(*world().playerController()->getComponent<BoxCollider2D>());
    EXPECT_FALSE(coinObject.activeSelf());
    // This test spawned the one coin in play, so the list must be empty after the pickup.
    EXPECT_TRUE(world().gameCoinObjects().empty());
    EXPECT_EQ(SavedRecord::data().Coin, 1000);
    const auto saved = readWrittenFile(FileSystem::path("GameData.dat"));
    // Stops the test here if no file was written, since the next check reads through the optional.
    ASSERT_TRUE(saved.has_value());
    EXPECT_NE(saved->find("\"Coin\": 1000"), std::string::npos) << "saved at once";
}

TEST_F(ActorsTest, BurstGoesBackAfterHalfASecondOfGameTime)
{
    world().SpawnParticleBurst({1.0f, 1.0f, 0.0f});
    // The pool lists free bursts as well as used ones; the active one is the burst just spawned.
    SceneObject* burst = nullptr;
    for (SceneObject* o : pools().poolData(PoolController::PoolType::ParticleBurst)->PooledObjectList)
        if (o->activeSelf())
            burst = o;
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->transform().position(), Vector3(1.0f, 1.0f, 0.0f));
    // With the time scale at 0, a full second of frames adds nothing to the burst's half second.
    Time::setTimeScale(0.0f);
    frames(60);
    EXPECT_TRUE(burst->activeSelf()) << "a paused game holds it";
    Time::setTimeScale(1.0f);
    // 29 frames are about 0.483 s, just short of the half second. Two more make 31, about 0.517 s,
    // so rounding of the frame time cannot tip either check.
    frames(29);
    EXPECT_TRUE(burst->activeSelf());
    frames(2);
    EXPECT_FALSE(burst->activeSelf());
}

TEST_F(ActorsTest, FloatingTextsReadRiseFadeAndReturn)
{
    struct Case {
        UIText::TextType type;
        const char* given;
        const char* shown;
    };
    // The timer text keeps what it is given and adds a small SEC; the coin text ignores the empty
    // string and shows a sprite.
    const Case cases[] = {{UIText::TextType::Timer, "- 1", "- 1<size=5> SEC</size>"},
                          {UIText::TextType::Timer, "+ 2.5", "+ 2.5<size=5> SEC</size>"},
                          {UIText::TextType::Coin, "", "+ <sprite index=0>"}};
    for (const Case& c : cases) {
        world().SpawnUIText(c.type, {0.0f, 0.0f, 0.0f}, c.given);
        // The previous case must have returned its text by now, or two active texts would be found
        // here.
        SceneObject* object = nullptr;
        for (SceneObject* o : pools().poolData(PoolController::PoolType::Text)->PooledObjectList)
            if (o->activeSelf())
                object = o;
        ASSERT_NE(object, nullptr);
        Text& text = *object->getComponent<Text>();
        EXPECT_EQ(text.text(), c.shown);
        EXPECT_FLOAT_EQ(text.fontSize(), 12.0f);
        EXPECT_FLOAT_EQ(text.alpha(), 1.0f);
        EXPECT_EQ(object->getComponent<UIText>()->CurrentTextType(), c.type);
        // At the screen point of the world origin: the middle of the screen.
        const Vector3 start = object->transform().position();
        EXPECT_NEAR(start.x, Camera::main()->pixelWidth() * 0.5f, 0.5f);
        EXPECT_NEAR(start.y, Camera::main()->pixelHeight() * 0.5f, 0.5f);
        frames(30);
        EXPECT_GT(object->transform().position().y, start.y);
        EXPECT_LT(text.alpha(), 1.0f);
        // 61 frames in all, just over a second, after which the text must be back in its pool.
        frames(31);
        EXPECT_FALSE(object->activeSelf());
    }
}

TEST_F(ActorsTest, ReturningAllTextsStopsTheirAnimation)
{
    world().SpawnUIText(UIText::TextType::Timer, {0.0f, 0.0f, 0.0f}, "+ 2.5");
    // Ten frames leave the text in the middle of its animation, so the return has something to
    // stop.
    frames(10);
    pools().ReturnAllPooledObjects(PoolController::PoolType::Text);
    for (SceneObject* o : pools().poolData(PoolController::PoolType::Text)->PooledObjectList) {
        EXPECT_FALSE(o->activeSelf());
        // An animation still running on a pooled text would go on moving and fading it, and could
        // return it a second time.
        EXPECT_FALSE(o->getComponent<UITextMiscAnimateAndPool>()->animating());
    }
    EXPECT_EQ(pools().freeCount(PoolController::PoolType::Text), 8);
}

TEST_F(ActorsTest, BackdropStaysPutInTheWorldWhileTheCameraFalls)
{
    const Transform& backdrop = *camera().find("Backdrop");
    // The heights go down step by step, because the camera does not follow the player upwards.
    for (float y : {0.0f, -0.37f, -1.8f, -5.55f, -123.4f}) {
        world().playerController()->transform().setPosition({0.0f, y, 0.0f});
        frames(1);
        // The checks below mean nothing if the camera did not follow, so the test ends here in
        // that case.
        ASSERT_FLOAT_EQ(camera().position().y, y);
        // The bricks repeat every two rows (1.8 units): the backdrop always stands on that grid.
        const float offGrid = std::remainder(backdrop.position().y, 1.8f);
        // std::remainder measures to the nearest multiple, so a hair below a grid line gives a
        // small negative number and not almost 1.8.
        EXPECT_NEAR(offGrid, 0.0f, 1e-3f) << "camera at " << y;
        // The offset from the camera stays within one repeat, so the backdrop keeps up with it
        // however far it falls.
        EXPECT_LE(std::fabs(backdrop.localPosition().y), 1.8f);
    }
}

}  // namespace
