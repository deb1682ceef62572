/*
 * Puts the player of a running game scene into a known state and checks what follows: movement
 * state, body velocity, countdown, broken pieces and floating texts. SetUp() leaves the scene
 * playing, and helpers such as walk() and keyboardSlam() bring the player to the wanted start.
 * From there a test either runs frames with taps and keys, or calls the player's contact and
 * overlap handlers directly with hand-made arguments, without waiting for a physics step.
 * Countdown, pools and the static Input carry over between the steps of a test, so loops with
 * several cases set up what they need again.
 */
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/world/BreakablePlatform.h"
#include "game/world/Enemy.h"
#include "game/world/Platform.h"
#include "tests/game/world/GameSceneFixture.h"

#include <gtest/gtest.h>

namespace {

using State = PlayerController::PlayerStateType;

class PlayerControllerTest : public GameSceneTest {
protected:
    void SetUp() override
    {
        load();
        startPlaying();
    }
    // Walking on the ground, as after a continue.
    void walk()
    {
        // ResetPlayer() alone leaves the player airborne, which is how keyboardSlam() uses it;
        // ResumeMovement() is needed on top to get to Moving.
        player().ResetPlayer();
        player().ResumeMovement();
        // A fatal assertion leaves just this helper, so the calling test still runs on after a
        // failure here.
        ASSERT_EQ(player().state(), State::Moving);
    }
    // Slamming without the hover: the keyboard's slam from a jump.
    void keyboardSlam()
    {
        // In the open between the first rows, touching nothing.
        player().body().setPosition({0.0f, 1.6f});
        // The reset takes the player out of walking or an earlier slam, so the key press below is
        // read as a slam and not as a jump from the ground.
        player().ResetPlayer();
        Input::beginFrame();
        Input::pressKey(Input::KeyCode::LeftControl);
        frames(1);
        // The key goes up in a fresh input frame, so that a test calling this helper several times
        // gets a new press on the next call.
        Input::beginFrame();
        Input::releaseKey(Input::KeyCode::LeftControl);
        ASSERT_EQ(player().state(), State::Slamming);
    }
    BreakablePlatform& liveLeftPiece()
    {
        // Takes the first platform whose left piece is switched on; a platform may have that piece
        // inactive, so the first platform is not enough.
        for (SceneObject* object : world().platformObjects()) {
            BreakablePlatform& piece = object->getComponent<Platform>()->leftPiece();
            if (piece.sceneObject().activeSelf())
                return piece;
        }
        // The helper returns a reference and has no null to give back; the exception fails the
        // running test instead.
        throw std::logic_error("no left piece");
    }
    Collider2D& triggerOf(BreakablePlatform& piece) { return *piece.getComponent<BoxCollider2D>(); }
    // A piece has two box colliders: the trigger on its own object, used for overlaps, and the
    // solid one on its "Ground" child, used for contacts. Passing the wrong one to a handler would
    // exercise a different path.
    Collider2D& groundOf(BreakablePlatform& piece) { return *piece.sceneObject().findChild("Ground")->getComponent<BoxCollider2D>(); }
    // The texts floating right now.
    std::vector<std::string> floatingTexts()
    {
        std::vector<std::string> texts;
        // The list holds free objects as well as those in use, hence the check for active ones.
        // The result follows the order of the pool list, not the order in which the texts
        // appeared.
        for (SceneObject* object : pools().poolData(PoolController::PoolType::Text)->PooledObjectList)
            if (object->activeInHierarchy())
                texts.push_back(object->getComponent<Text>()->text());
        return texts;
    }
    Collision2D contactWith(Collider2D& other, Vector2 normal, Vector2 point = {})
    {
        Collision2D collision;
        collision.collider = &other;
        collision.contactCount = 1;
        // The normal points from the other collider towards the player: {0, 1} means the player is
        // on top of it.
        collision.contacts[0].normal = normal;
        collision.contacts[0].point = point;
        return collision;
    }
};

TEST_F(PlayerControllerTest, TapJumpsThenHoversThenSlams)
{
    walk();
    tap();
    EXPECT_EQ(player().state(), State::Jumping);
    EXPECT_FALSE(player().isGrounded());
    EXPECT_GT(player().body().velocity().y, 4.0f);

    tap();
    EXPECT_EQ(player().state(), State::Slamming);
    EXPECT_TRUE(player().hovering());
    EXPECT_TRUE(player().body().isKinematic());
    EXPECT_EQ(player().body().velocity(), Vector2::zero());
    EXPECT_FALSE(world().countdownRunning());
    // Read once the hover has stopped the countdown, so the comparison after the wait shows that
    // no time was lost meanwhile.
    const float frozen = world().countdownTimer();
    const Vector3 hoverAt = player().transform().position();

    tap();  // a tap while hovering does nothing
    frames(26);
    EXPECT_TRUE(player().hovering());
    EXPECT_FLOAT_EQ(world().countdownTimer(), frozen);
    EXPECT_NEAR(player().transform().position().y, hoverAt.y, 1e-4f);

    frames(4);  // 0.5 s after the slam began
    EXPECT_FALSE(player().hovering());
    EXPECT_EQ(player().state(), State::Slamming);
    EXPECT_FALSE(player().body().isKinematic());
    EXPECT_TRUE(world().countdownRunning());
    // This is a faster drop than the keyboard's slam, which starts between 4 and 6 downwards.
    EXPECT_LT(player().body().velocity().y, -9.0f);
}

TEST_F(PlayerControllerTest, TapsDoNothingWhileAnimating)
{
    player().AnimatePlayer(1.0f);
    EXPECT_EQ(player().state(), State::Animating);
    EXPECT_TRUE(player().body().isKinematic());
    // The player was Jumping before the animation, and a tap in that state starts a slam. A tap
    // that got through, now or delayed, would show up as Slamming here or after the animation.
    tap();
    EXPECT_EQ(player().state(), State::Animating);
    // Enough frames to use up the 1 s given to AnimatePlayer().
    frames(60);
    EXPECT_EQ(player().state(), State::Jumping) << "back to the state before the animation";
    EXPECT_TRUE(player().body().isKinematic()) << "kinematic until RemoveKinematic";
    player().RemoveKinematic();
    EXPECT_FALSE(player().body().isKinematic());
}

TEST_F(PlayerControllerTest, OneSidedSlamDoesNotBreakASquareOneDoes)
{
    BreakablePlatform& piece = liveLeftPiece();
    keyboardSlam();
    // The side flags are set by hand here, in place of the two side triggers reporting a touch.
    player().TriggerHasTouchedPlatform(PlayerController::LeftTriggerName, true);
    player().TriggerHasTouchedPlatform(PlayerController::RightTriggerName, false);
    player().onOverlapBegin(triggerOf(piece));
    EXPECT_FALSE(piece.isBroken());
    EXPECT_EQ(world().platformsBroken(), 0);
    // The failed landing leaves the slam going, so the next overlap can still break the piece.
    EXPECT_EQ(player().state(), State::Slamming);

    // The left flag is still set from before, so this one call completes the pair.
    player().TriggerHasTouchedPlatform(PlayerController::RightTriggerName, true);
    player().onOverlapBegin(triggerOf(piece));
    EXPECT_TRUE(piece.isBroken());
    EXPECT_EQ(world().platformsBroken(), 1);
    // Exactly one text is expected, which also shows that the one-sided try floated nothing.
    EXPECT_EQ(floatingTexts(), std::vector<std::string>{"+ 2.5<size=5> SEC</size>"});
    // The body's own overlap of the same landing does not count it twice.
    player().onOverlapBegin(triggerOf(piece));
    EXPECT_EQ(world().platformsBroken(), 1);
}

TEST_F(PlayerControllerTest, LandingOnAPieceWithoutSlammingWalks)
{
    BreakablePlatform& piece = liveLeftPiece();
    player().ResetPlayer();
    // Outside a slam the same overlap just grounds the player, and this test sets neither side
    // flag for it.
    player().onOverlapBegin(triggerOf(piece));
    EXPECT_EQ(player().state(), State::Moving);
    EXPECT_TRUE(player().isGrounded());
    EXPECT_FALSE(piece.isBroken());
}

TEST_F(PlayerControllerTest, SlamContactBreaksOnlyWhenBothSidesAreOverThePiece)
{
    BreakablePlatform& piece = liveLeftPiece();
    const Vector3 anchor = piece.transform().position();
    // The piece's position is its left end, and its length is the scale times the shaft width.
    // Half that length to the right is therefore its middle.
    const float length = piece.currentScale() * Platform::ShaftWidth;
    struct Case {
        float x;
        bool breaks;
    };
    // The order matters: both cases use the same piece, and once it is broken the case that must
    // leave it whole could not be checked.
    const Case cases[] = {{anchor.x - 0.1f, false}, {anchor.x + length * 0.5f, true}};
    for (const Case& c : cases) {
        // The slam is started anew for each case because the first one ends with the player
        // walking.
        keyboardSlam();
        player().body().setVelocity({0.0f, -1.0f});
        // The body is placed after keyboardSlam(), which moves it to the middle itself. No frame
        // runs before the contact, so x is what separates the two cases.
        player().body().setPosition({c.x, anchor.y + 0.4f});
        player().onContactBegin(contactWith(groundOf(piece), {0.0f, 1.0f}));
        EXPECT_EQ(piece.isBroken(), c.breaks) << "at x " << c.x;
        // Breaking a piece does not end the slam, the player falls on through it; a piece that
        // holds turns the slam into a landing.
        EXPECT_EQ(player().state(), c.breaks ? State::Slamming : State::Moving);
    }
    // A contact with the piece's ground after it broke is stale: the player keeps falling.
    player().onContactBegin(contactWith(groundOf(piece), {0.0f, 1.0f}));
    EXPECT_EQ(player().state(), State::Slamming);
}

TEST_F(PlayerControllerTest, PlatformContactGroundsOnlyFromAboveWhileNotRising)
{
    BreakablePlatform& piece = liveLeftPiece();
    struct Case {
        Vector2 normal;
        float vy;
        bool grounds;
    };
    // A vertical speed of 0 still counts as not rising, so it grounds. Moving up at 2 does not,
    // even with the normal pointing up; nor do a hit from below, {0, -1}, or one from the side,
    // {1, 0}.
    const Case cases[] = {{{0, 1}, -1.0f, true}, {{0, 1}, 0.0f, true}, {{0, 1}, 2.0f, false}, {{0, -1}, -1.0f, false}, {{1, 0}, -1.0f, false}};
    for (const Case& c : cases) {
        // Clears the grounded flag left by the case before; otherwise the third case would still
        // see the true of the second.
        player().ResetPlayer();
        player().body().setVelocity({0.0f, c.vy});
        player().onContactBegin(contactWith(groundOf(piece), c.normal));
        EXPECT_EQ(player().isGrounded(), c.grounds) << "normal " << c.normal.x << "," << c.normal.y << " vy " << c.vy;
    }
}

TEST_F(PlayerControllerTest, EnemyTouchCostsASecondWalkingAndGivesTimeSlamming)
{
    struct Case {
        bool slamming;
        float countdownBefore;
        float countdownAfter;
        const char* text;
    };
    // Walking takes 12 to 11 and slamming takes 12 to 14.5. From 14 the award would reach 16.5 but
    // stops at the 15 s limit, while the text still shows the full 2.5.
    const Case cases[] = {{false, 12.0f, 11.0f, "- 1<size=5> SEC</size>"}, {true, 12.0f, 14.5f, "+ 2.5<size=5> SEC</size>"},
                          {true, 14.0f, 15.0f, "+ 2.5<size=5> SEC</size>"}};
    for (const Case& c : cases) {
        // Texts from the case before would otherwise still be floating and be counted in the list
        // below.
        pools().ReturnAllPooledObjects(PoolController::PoolType::Text);
        world().GameContinue();  // 15 s
        // Stops the clock from running during the frames in the helpers, so the exact comparison
        // below sees just the change made by the enemy.
        world().EnableCountdownTimer(false);
        // Takes off a second at a time: three calls from 15 down to 12, one down to 14.
        for (float t = 15.0f; t > c.countdownBefore; t -= 1.0f)
            world().DecreaseTimer();
        if (c.slamming)
            keyboardSlam();
        else
            walk();
        world().SpawnEnemy(Enemy::EnemyType::Idle, {2.0f, player().transform().position().y});
        SceneObject& enemy = *world().enemyObjects().back();
        // The overlap is handed over directly and no frame runs after it, so the enemy is met just
        // once.
        player().onOverlapBegin(*enemy.getComponent<CircleCollider2D>());
        EXPECT_FLOAT_EQ(world().countdownTimer(), c.countdownAfter);
        // The enemy has left the world's list by now, but its object still exists and the
        // reference can be read.
        EXPECT_FALSE(enemy.activeSelf());
        EXPECT_TRUE(world().enemyObjects().empty());
        EXPECT_EQ(floatingTexts(), std::vector<std::string>{c.text});
    }
}

TEST_F(PlayerControllerTest, EnemyMetByTheBodyAndBothSidesInOneStepCostsOneSecond)
{
    walk();
    // With the clock stopped, the difference of exactly one second can come from the enemy alone.
    world().EnableCountdownTimer(false);
    const float before = world().countdownTimer();
    // At the player's feet: the body and both side triggers overlap it in the same physics step.
    const Vector3 p = player().transform().position();
    world().SpawnEnemy(Enemy::EnemyType::Idle, {p.x, p.y - 0.2f});
    SceneObject& enemy = *world().enemyObjects().back();
    // More than one step is run, so a second charge arriving a step later would be noticed too.
    frames(3);
    EXPECT_FALSE(enemy.activeSelf());
    EXPECT_FLOAT_EQ(world().countdownTimer(), before - 1.0f);
    EXPECT_EQ(floatingTexts(), std::vector<std::string>{"- 1<size=5> SEC</size>"});
}

TEST_F(PlayerControllerTest, KilledTwiceCountsOnce)
{
    world().SpawnEnemy(Enemy::EnemyType::Idle, {1.0f, 0.0f});
    Enemy& enemy = *world().enemyObjects().back()->getComponent<Enemy>();
    world().EnableCountdownTimer(false);
    // Six seconds off the clock leave room below the 15 s limit for two awards: from 15 down to 9,
    // then 11.5 and 14. Without it the limit could hide a double count.
    for (int i = 0; i < 6; ++i)
        world().DecreaseTimer();
    const float before = world().countdownTimer();
    enemy.Killed(player().transform().position());
    enemy.Killed(player().transform().position());
    EXPECT_FLOAT_EQ(world().countdownTimer(), before + 2.5f);
    EXPECT_EQ(floatingTexts().size(), 1u);
    // Setup() clears the killed mark, so an enemy put to use again can be killed and counted once
    // more: 5 s over the start in total.
    enemy.Setup(Enemy::EnemyType::Idle, {1.0f, 0.0f});
    EXPECT_FALSE(enemy.hasBeenKilled());
    enemy.Killed(player().transform().position());
    EXPECT_FLOAT_EQ(world().countdownTimer(), std::min(before + 5.0f, 15.0f));
}

// The player walks its row at one height, over the open ends beside the pieces and back onto them,
// turning at the walls; it never stands pressed against the side of a piece.
TEST_F(PlayerControllerTest, WalkingKeepsItsHeightOverGapsAndNeverSticks)
{
    player().transform().setPosition({0.0f, 0.5f, 0.0f});
    player().ResetPlayer();
    // Time to fall from the starting height and land, so the height taken below is the walking
    // height.
    frames(40);
    ASSERT_EQ(player().state(), State::Moving) << "landed on the first row";
    const float height = player().transform().position().y;
    float lastX = player().transform().position().x;
    int still = 0;
    int longestStill = 0;
    // Eight seconds at 60 frames each, long enough to cross gaps and turn at walls.
    for (int frame = 0; frame < 8 * 60; ++frame) {
        frames(1);
        ASSERT_EQ(player().state(), State::Moving);
        const Vector3 at = player().transform().position();
        ASSERT_NEAR(at.y, height, 1e-4f) << "frame " << frame << " at x " << at.x;
        // Counts frames in a row with exactly the same x; any movement sets it back to 0. A short
        // stop is tolerated, half a second is not.
        still = at.x == lastX ? still + 1 : 0;
        longestStill = std::max(longestStill, still);
        lastX = at.x;
    }
    EXPECT_LT(longestStill, 30) << "frames without moving sideways";
}

TEST_F(PlayerControllerTest, FastFallsAreClamped)
{
    struct Case {
        Vector2 velocity;
        float expectedSpeed;
    };
    // The vertical speed decides whether to clamp, but the whole vector is what gets limited. {6,
    // -12} is about 13.4 long and ends at length 10, where cutting y alone to -10 would leave
    // about 11.7. {20, -5} is about 20.6 long yet falls at just 5, so it stays as it is.
    const Case cases[] = {{{0, -14}, 10.0f}, {{0, -9}, 9.0f}, {{6, -12}, 10.0f}, {{20, -5}, std::sqrt(425.0f)}};
    for (const Case& c : cases) {
        player().body().setVelocity(c.velocity);
        player().ClampVelocity();
        EXPECT_NEAR(player().body().velocity().length(), c.expectedSpeed, 1e-4f);
    }
}

TEST_F(PlayerControllerTest, SkinsTintTheBody)
{
    SpriteRenderer& body = *player().sceneObject().findChild("Body")->getComponent<SpriteRenderer>();
    EXPECT_EQ(body.color(), Color::fromBytes(93, 143, 181));
    player().TempChangeItem(3);
    EXPECT_EQ(body.color(), Color::fromBytes(255, 235, 4));
    // Skin 11 changes nothing: the colour of skin 3 is still there.
    player().TempChangeItem(11);
    EXPECT_EQ(body.color(), Color::fromBytes(255, 235, 4));
    SavedRecord::data().CurrentEquippedShopItem = 4;
    // Takes the skin from the saved record, while TempChangeItem() is given the number directly.
    player().SetShopItem();
    EXPECT_EQ(body.color(), Color(0.5f, 0.5f, 0.5f, 1.0f));
}

// White eyes on the white skin would not show: only there do they get a rim, and it goes again
// with the next skin.
TEST_F(PlayerControllerTest, OnlyTheWhiteSkinRimsTheEyes)
{
    const Transform& body = player().sceneObject().findChild("Body")->transform();
    const SpriteRenderer* eyes[] = {body.find("Eye Left")->sceneObject().getComponent<SpriteRenderer>(),
                                    body.find("Eye Right")->sceneObject().getComponent<SpriteRenderer>()};
    constexpr int Ghost = 10;
    // The last 0 comes right after the rimmed skin, so the loop also checks that the rim is taken
    // away.
    for (int skin : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, Ghost, 0}) {
        player().TempChangeItem(skin);
        for (const SpriteRenderer* eye : eyes) {
            EXPECT_EQ(eye->outlineWidth() > 0.0f, skin == Ghost) << "skin " << skin;
            EXPECT_EQ(eye->color(), Color::white()) << "the whites stay white";
        }
    }
}

TEST_F(PlayerControllerTest, WallBouncesBackWithABurst)
{
    SceneObject& wall = *engine.scene().find("Left Wall");
    for (bool movingRight : {false, true}) {
        walk();
        // A bounce is used to turn the player the wanted way. It leaves the player Jumping, so
        // walk() follows once more.
        if (player().movingRight() != movingRight)
            player().onContactBegin(contactWith(*wall.getComponent<BoxCollider2D>(), {1, 0}));
        walk();
        ASSERT_EQ(player().movingRight(), movingRight);
        // Counted after the preparing bounce, so a burst taken by that one does not disturb the
        // difference.
        const int freeBursts = pools().freeCount(PoolController::PoolType::ParticleBurst);
        // The normal is {1, 0} for both directions, and the player turns either way: the new
        // direction is the opposite of movingRight(), not the one the normal points in.
        player().onContactBegin(contactWith(*wall.getComponent<BoxCollider2D>(), {1, 0}, {-2.5f, 0.3f}));
        EXPECT_EQ(player().state(), State::Jumping);
        EXPECT_NE(player().movingRight(), movingRight);
        EXPECT_EQ(player().body().velocity(), Vector2(movingRight ? -3.0f : 3.0f, 3.0f));
        EXPECT_EQ(pools().freeCount(PoolController::PoolType::ParticleBurst), freeBursts - 1);
        frames(1);
        EXPECT_EQ(player().state(), State::Moving) << "still grounded: it walks back the other way";
    }
}

// Desktop players try the space bar and the up arrow as well.
TEST_F(PlayerControllerTest, LeftControlSpaceAndUpJumpAndSlamWithoutTheHover)
{
    for (const Input::KeyCode key : {Input::KeyCode::LeftControl, Input::KeyCode::Space, Input::KeyCode::Up}) {
        SCOPED_TRACE(Input::keyName(key));
        walk();
        // Moved into the open while still in the walking state, so the press is a jump from the
        // ground but no platform interferes with the slam after it.
        player().body().setPosition({0.0f, 1.6f});
        Input::beginFrame();
        Input::pressKey(key);
        frames(1);
        Input::beginFrame();
        EXPECT_EQ(player().state(), State::Jumping);
        EXPECT_GT(player().body().velocity().y, 4.0f);
        // The key has to go up first, so that the second press is a new one and not the first
        // still held.
        Input::releaseKey(key);
        Input::pressKey(key);
        frames(1);
        Input::beginFrame();
        Input::releaseKey(key);
        EXPECT_EQ(player().state(), State::Slamming);
        EXPECT_FALSE(player().hovering());
        EXPECT_FALSE(player().body().isKinematic());
        EXPECT_LT(player().body().velocity().y, -4.0f);
        EXPECT_GT(player().body().velocity().y, -6.0f);
        EXPECT_TRUE(world().countdownRunning()) << "the keyboard slam does not pause the countdown";
    }
}

TEST_F(PlayerControllerTest, KeepingContactWithAWallPushesOrBounces)
{
    Collider2D& wall = *engine.scene().find("Right Wall")->getComponent<BoxCollider2D>();
    walk();
    const bool right = player().movingRight();
    // Stands for a player stuck at the wall, so the velocity checked below comes from the handler
    // alone.
    player().body().setVelocity(Vector2::zero());
    player().onContactStay(contactWith(wall, {-1, 0}));
    EXPECT_EQ(player().state(), State::Moving);
    EXPECT_EQ(player().movingRight(), right) << "walking: pushed off without turning";
    // The push goes 3 along the walking direction and 3 up.
    EXPECT_EQ(player().body().velocity(), Vector2(right ? 3.0f : -3.0f, 3.0f));

    keyboardSlam();
    const bool before = player().movingRight();
    player().onContactStay(contactWith(wall, {-1, 0}));
    EXPECT_EQ(player().state(), State::Jumping);
    EXPECT_NE(player().movingRight(), before);
    // In a slam, staying in contact acts like a new wall contact: the player turns and leaves at 3
    // sideways and 3 up.
    EXPECT_EQ(player().body().velocity(), Vector2(before ? -3.0f : 3.0f, 3.0f));

    player().onContactStay(contactWith(wall, {-1, 0}));
    EXPECT_EQ(player().state(), State::Jumping) << "jumping: nothing";
}

}  // namespace
