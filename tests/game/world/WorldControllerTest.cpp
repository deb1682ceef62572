/*
 * Drives the loaded game scene by whole frames and by direct calls on the world, then compares
 * countdown, level progress, object lists and HUD text with values worked out by hand. Each test
 * loads the scene first; tests that need a live countdown go on to startPlaying, while others call
 * StartGame themselves to begin a fresh run. The HUD is read through scene objects found by name,
 * so a value counts only once it has reached the screen's own components. Level, score and coins
 * sit in shared saved data, which must be written before the call that reads it.
 */
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/world/BreakablePlatform.h"
#include "game/world/Platform.h"
#include "game/world/UIText.h"
#include "tests/game/world/GameSceneFixture.h"

#include <gtest/gtest.h>

namespace {

class WorldControllerTest : public GameSceneTest {
protected:
    // The Text has to sit on the named object itself. Labels held by a child, such as those of the
    // level badges, are reached through the transform instead.
    const std::string& hudText(const char* name)
    {
        SceneObject* object = engine.scene().find(name);
        EXPECT_NE(object, nullptr) << name;
        return object->getComponent<Text>()->text();
    }
    // The bar's fill as a fraction: the level test expects 0.1 for one broken platform and 0 once
    // the level is complete.
    float progress() { return engine.scene().find("Fill")->getComponent<Image>()->fillAmount(); }
};

TEST_F(WorldControllerTest, RunStartsWithFullCountdownHeldThroughTheStartAnimation)
{
    load();
    EXPECT_FALSE(world().GamePlaying());
    EXPECT_FLOAT_EQ(world().countdownTimer(), 15.0f);
    EXPECT_EQ(hudText("Countdown"), "15");
    EXPECT_EQ(player().state(), PlayerController::PlayerStateType::Animating);
    // At 60 frames a second this is about 0.92 s, with the countdown still held. The 7 frames
    // further down bring it to 1.03 s, past the start delay.
    frames(55);
    EXPECT_FALSE(world().countdownRunning());
    EXPECT_FLOAT_EQ(world().countdownTimer(), 15.0f);
    frames(7);
    EXPECT_TRUE(world().GamePlaying());
    EXPECT_TRUE(world().countdownRunning());
    EXPECT_FALSE(player().body().isKinematic());
    // The countdown has now run for 20 to 27 frames, at most 0.45 s, so at least 14.55 s are left
    // and still round to 15.
    frames(20);
    EXPECT_LT(world().countdownTimer(), 15.0f);
    EXPECT_EQ(hudText("Countdown"), "15");  // the nearest whole number
    // That makes 40 to 47 frames, up to 0.78 s, leaving between 14.2 and 14.4 s.
    frames(20);
    EXPECT_EQ(hudText("Countdown"), "14");
}

TEST_F(WorldControllerTest, TimeGivenBackNeverPassesTheMaximum)
{
    // A decrease takes 1 s; an increase and a break each give 2.5 s, capped at 15. In the third
    // row 15 - 5 + 2.5 is 12.5, and the break lands exactly on the cap.
    struct Case {
        int decreases;
        int increases;
        float afterBreak;
    };
    const Case cases[] = {
        {0, 0, 15.0f},   // full stays full
        {1, 0, 15.0f},   // 14 s left gives 15, not 16.5
        {5, 1, 15.0f},   // exactly 12.5 s left gives 15
        {3, 0, 14.5f},   // 12 s left gains the whole 2.5
        {15, 0, 2.5f},   // from 0
    };
    load();
    for (const Case& c : cases) {
        // Each row begins a new run and is worked from the full 15 s. No frames pass inside the
        // loop, so only these calls move the timer.
        world().StartGame();
        for (int i = 0; i < c.decreases; ++i)
            world().DecreaseTimer();
        for (int i = 0; i < c.increases; ++i)
            world().IncreaseTimer();
        world().BreakPlatform({0.0f, 0.0f});
        EXPECT_FLOAT_EQ(world().countdownTimer(), c.afterBreak) << c.decreases << " decreases, " << c.increases << " increases";
    }
}

TEST_F(WorldControllerTest, EnemyTouchWithLittleTimeLeftEndsTheRunNextFrame)
{
    load();
    startPlaying();
    for (int i = 0; i < 14; ++i)
        world().DecreaseTimer();
    frames(24);  // 1 s minus 0.4 s: 0.6 s left
    ASSERT_TRUE(world().countdownRunning());
    // With less than 1 s left, the next decrease would give about -0.4 if the timer were not held
    // at 0.
    ASSERT_GT(world().countdownTimer(), 0.5f);
    ASSERT_LT(world().countdownTimer(), 1.0f);
    world().DecreaseTimer();
    EXPECT_FLOAT_EQ(world().countdownTimer(), 0.0f);
    // The end of the run is looked for one frame after the timer is emptied. That frame may leave
    // the timer slightly under 0, hence the LE, while the HUD has to read a plain 0.
    frames(1);
    EXPECT_LE(world().countdownTimer(), 0.0f);
    EXPECT_FALSE(world().countdownRunning());
    EXPECT_FALSE(world().GamePlaying());
    EXPECT_EQ(hudText("Countdown"), "0");
    // The stopped value need not be exactly 0, so it is kept and compared with itself after ten
    // more frames.
    const float stopped = world().countdownTimer();
    frames(10);
    EXPECT_FLOAT_EQ(world().countdownTimer(), stopped);
}

TEST_F(WorldControllerTest, TenBreaksCompleteALevel)
{
    load();
    // This has to come before StartGame, which takes the run's level from the saved data.
    SavedRecord::data().Level = 3;
    world().StartGame();
    ASSERT_EQ(world().level(), 3);
    // Nine only, because the tenth break moves to the next level and clears the count and the bar.
    // The fourth break fills 0.4 of the bar and reads 40%.
    for (int broken = 1; broken <= 9; ++broken) {
        world().BreakPlatform({0.0f, 0.0f});
        EXPECT_EQ(world().platformsBroken(), broken);
        EXPECT_FLOAT_EQ(progress(), broken / 10.0f);
        if (broken == 4) {
            EXPECT_EQ(hudText("Percent Complete"), "LEVEL 3\n40% completed");
        }
    }
    EXPECT_EQ(hudText("Number"), "3");
    world().BreakPlatform({0.0f, 0.0f});
    EXPECT_EQ(world().level(), 4);
    EXPECT_EQ(world().platformsBroken(), 0);
    EXPECT_FLOAT_EQ(progress(), 0.0f);
    EXPECT_FLOAT_EQ(world().percentComplete(), 0.0f);
    EXPECT_EQ(hudText("Percent Complete"), "LEVEL 4\n0% completed");
    EXPECT_EQ(SavedRecord::data().Level, 4);
    EXPECT_EQ(engine.scene().find("Current Level")->transform().child(0)->sceneObject().getComponent<Text>()->text(), "4");
    EXPECT_EQ(engine.scene().find("Next Level")->transform().child(0)->sceneObject().getComponent<Text>()->text(), "5");
}

TEST_F(WorldControllerTest, ANewRunShowsItsEmptyProgressUnderTheEmptyBar)
{
    load();
    startPlaying();
    for (int i = 0; i < 4; ++i)
        world().BreakPlatform({0.0f, 0.0f});
    ASSERT_EQ(hudText("Percent Complete"), "LEVEL 1\n40% completed");
    // No frame and no further break follows, so StartGame itself has to refresh both the bar and
    // the label.
    world().StartGame();
    EXPECT_FLOAT_EQ(progress(), 0.0f);
    EXPECT_EQ(hudText("Percent Complete"), "LEVEL 1\n0% completed");
}

TEST_F(WorldControllerTest, ContinueRestoresTheFullCountdownAndKeepsProgress)
{
    load();
    startPlaying();
    for (int i = 0; i < 3; ++i)
        world().BreakPlatform({0.0f, 0.0f});
    // The timer cannot hold more than 15 s, so fifteen decreases empty it whatever the breaks gave
    // back. The frame after them lets the world stop the run.
    for (int i = 0; i < 15; ++i)
        world().DecreaseTimer();
    frames(1);
    ASSERT_FALSE(world().countdownRunning());
    // Continuing keeps the three breaks, where StartGame would have cleared them.
    world().GameContinue();
    EXPECT_TRUE(world().countdownRunning());
    EXPECT_FLOAT_EQ(world().countdownTimer(), 15.0f);
    EXPECT_EQ(world().platformsBroken(), 3);
    EXPECT_EQ(player().state(), PlayerController::PlayerStateType::Moving);
    EXPECT_TRUE(player().isGrounded());
}

TEST_F(WorldControllerTest, BrokenPiecesScoreAndCoinsReachTheHud)
{
    load();
    startPlaying();
    EXPECT_EQ(SavedRecord::data().Score, 0) << "a run starts at score 0";
    // The first platform whose left piece is switched on will do, since a platform may have that
    // piece inactive.
    for (SceneObject* object : world().platformObjects()) {
        BreakablePlatform& piece = object->getComponent<Platform>()->leftPiece();
        if (piece.sceneObject().activeSelf()) {
            piece.Break();
            break;
        }
    }
    EXPECT_EQ(SavedRecord::data().Score, 1);
    // 15 frames are 0.25 s, just longer than the count.
    frames(15);  // the score counts up over 0.2 s
    EXPECT_EQ(hudText("Score"), "1");
    // One coin short of 1000, so a single pickup checks both the saved amount and the thousands
    // separator.
    SavedRecord::data().Coin = 999;
    world().SpawnCoin(GameCoin::CoinType::Default, {0.0f, 1.6f});
    // The coin just spawned is the last in the list. Its overlap callback is called directly, so
    // no physics step has to bring coin and player together.
    world().gameCoinObjects().back()->getComponent<GameCoin>()->onOverlapBegin(*player().getComponent<BoxCollider2D>());
    EXPECT_EQ(SavedRecord::data().Coin, 1000);
    frames(1);
    EXPECT_EQ(hudText("Coin Count"), "1,000");
}

TEST_F(WorldControllerTest, ClearGameTidiesCoinsAndEnemiesButKeepsPlatforms)
{
    load();
    startPlaying();
    world().SpawnCoin(GameCoin::CoinType::Default, {0.0f, -1.0f});
    world().SpawnEnemy(Enemy::EnemyType::Idle, {1.0f, -1.0f});
    const size_t platforms = world().platformObjects().size();
    world().ClearGame();
    EXPECT_TRUE(world().gameCoinObjects().empty());
    EXPECT_TRUE(world().enemyObjects().empty());
    EXPECT_EQ(world().platformObjects().size(), platforms);
    EXPECT_FALSE(world().countdownRunning());
    EXPECT_EQ(Camera::main()->transform().position(), Vector3(0.0f, 0.0f, -10.0f));
}

TEST_F(WorldControllerTest, PlatformsLeavingTheViewAreRefilledOnePatternPerTick)
{
    load();
    ASSERT_EQ(world().platformObjects().size(), 6u);
    auto moveCameraBelow = [&](const SceneObject& platform) {
        Camera::main()->transform().setPosition({0.0f, platform.transform().position().y - 6.6f, -10.0f});
    };
    // One leaves: five live, nothing spawned.
    SceneObject& top = *world().platformObjects()[0];
    moveCameraBelow(top);
    frames(1);
    // The reference still works after the platform has left the list, because the object is
    // switched off and not destroyed.
    EXPECT_FALSE(top.activeSelf());
    EXPECT_EQ(world().platformObjects().size(), 5u);
    // The next one brings the count to four: the world's next tick spawns one pattern.
    moveCameraBelow(*world().platformObjects()[0]);
    // Removal and refill fall in different frames: this one drops the count to four, the next adds
    // a pattern of two and makes six.
    frames(1);
    EXPECT_EQ(world().platformObjects().size(), 4u);
    frames(1);
    EXPECT_EQ(world().platformObjects().size(), 6u);
    // Three leave at once: the next tick spawns one pattern only, and the one after none.
    moveCameraBelow(*world().platformObjects()[2]);
    // The camera passes the third platform and so the two above it as well: 6 - 3 leaves 3, one
    // pattern makes 5, and 5 is too many to trigger another.
    frames(1);
    EXPECT_EQ(world().platformObjects().size(), 3u);
    frames(1);
    EXPECT_EQ(world().platformObjects().size(), 5u);
    frames(1);
    EXPECT_EQ(world().platformObjects().size(), 5u);
}

TEST_F(WorldControllerTest, ResetPlatformsRebuildsTheWorldFromTheTop)
{
    load();
    startPlaying();
    // Four seconds of play, so that the camera, the player and the platforms have moved on before
    // the reset.
    frames(240);
    world().SpawnCoin(GameCoin::CoinType::Default, {0.0f, -1.0f});
    world().SpawnUIText(UIText::TextType::Timer, {0.0f, 0.0f, 0.0f}, "+ 2.5");
    SavedRecord::data().Level = 1;
    world().ResetPlatforms();
    EXPECT_EQ(Camera::main()->transform().position(), Vector3(0.0f, 0.0f, -10.0f));
    EXPECT_EQ(player().transform().position(), Vector3(0.0f, 0.5f, 0.0f));
    EXPECT_EQ(player().state(), PlayerController::PlayerStateType::Jumping);
    ASSERT_EQ(world().platformObjects().size(), 6u);
    EXPECT_NEAR(world().platformObjects()[0]->transform().position().y, 3.08f, 1e-4f);
    // Six steps of 3.08 below the first platform: 3.08 - 18.48 = -15.4.
    EXPECT_NEAR(world().platformPositionY(), -15.4f, 1e-4f);
    EXPECT_TRUE(world().gameCoinObjects().empty());
    // The text spawned above has to be back in its pool to reach this count.
    EXPECT_EQ(pools().freeCount(PoolController::PoolType::Text), 8);
    EXPECT_EQ(world().level(), 1);
}

TEST_F(WorldControllerTest, WithoutAStartDelayPlayBeginsAtOnceAndTheCountdownWithTheFirstSlam)
{
    load();
    startPlaying();
    // The same world with a start delay of 0.
    WorldController::SceneSettings settings;
    settings.startGameAnimationDelay = 0.0f;
    settings.platformContainerTransform = &engine.scene().find("Platforms")->transform();
    settings.coinContainerTransform = &engine.scene().find("Coins")->transform();
    settings.enemyContainerTransform = &engine.scene().find("Enemies")->transform();
    settings.particleBurstTransformContainer = &engine.scene().find("Particle Bursts")->transform();
    settings.playerController = &player();
    // The old world returns its platforms while it still exists. The frame after destroy() lets
    // the removal take effect, and Instance has to be null before a second world is added.
    world().PoolAllPlatforms();
    world().sceneObject().destroy();
    frames(1);
    ASSERT_EQ(WorldController::Instance, nullptr);
    engine.scene().createObject("Undelayed World").addComponent<WorldController>(settings);
    frames(1);

    // The player was already playing under the old world, so it is reset, released and placed
    // before the new run begins.
    player().ResetPlayer();
    player().ResumeMovement();
    player().body().setPosition({0.0f, 1.6f});
    world().StartGame();
    EXPECT_TRUE(world().GamePlaying());
    EXPECT_NE(player().state(), PlayerController::PlayerStateType::Animating);
    // Half a second of play leaves the countdown at 15, so playing alone does not start it here.
    frames(30);
    EXPECT_FALSE(world().countdownRunning());
    EXPECT_FLOAT_EQ(world().countdownTimer(), 15.0f);
    tap();  // jump
    tap();  // slam: the charge holds the countdown, its release starts it
    // After 29 frames, 0.48 s, the charge still holds; by frame 31, 0.52 s, it has been released.
    frames(29);
    EXPECT_FALSE(world().countdownRunning());
    frames(2);
    EXPECT_TRUE(world().countdownRunning());
}

}  // namespace
