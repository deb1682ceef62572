/*
 * Tests punches, which swing a property and bring it back, and shakes, which add a fading random
 * offset. Each test starts an effect on the fixture's transform or on a local value, advances
 * fixed steps of 1/64 second, and checks both the path and the resting value. Shakes draw on the
 * global random generator, so tests that depend on the size of the offsets seed it first.
 */
#include "TweenFixture.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace {

class PunchShakeTest : public TweenTest {
protected:
    PunchShakeTest() { transform.setLocalScale({1, 1, 1}); }
    // Has to stay above transform, whose initializer uses it.
    SceneObject& object = engine.scene().createObject("o");
    Transform& transform = object.transform();
};

TEST_F(PunchShakeTest, PunchSwingsTowardThePunchAndEndsOnTheStart)
{
    struct Case {
        float elasticity;
        float lowestAllowed;  // how far below the start scale the swings may go
    };
    // Full elasticity lets the swings go as far below the start as the punch goes above it, to
    // 0.9. With zero elasticity the scale must not drop below 1.
    for (const Case c : {Case{1.0f, -0.1f}, Case{0.0f, 0.0f}}) {
        SCOPED_TRACE(c.elasticity);
        transform.setLocalScale({1, 1, 1});
        int completed = 0;
        Tween::punchScale(transform, {0.1f, 0.1f, 0.1f}, 1.0f, 5, c.elasticity)
            .setEase(Ease::Linear)
            .onComplete([&] { ++completed; });
        float highest = 1.0f, lowest = 1.0f;
        // 64 steps of 1/64 second are exactly the punch's duration of one second, so the checks
        // after the loop see the finished state.
        for (int i = 0; i < 64; ++i) {
            frames(1, Step);
            highest = std::max(highest, transform.localScale().x);
            lowest = std::min(lowest, transform.localScale().x);
        }
        EXPECT_GT(highest, 1.08f);
        EXPECT_LE(highest, 1.1f + 1e-5f);
        EXPECT_GE(lowest, 1.0f + c.lowestAllowed - 1e-5f);
        if (c.elasticity > 0.0f) {
            EXPECT_LT(lowest, 0.95f);  // swings past the start the other way
        }
        EXPECT_FLOAT_EQ(transform.localScale().x, 1.0f);
        EXPECT_FLOAT_EQ(transform.localScale().z, 1.0f);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(PunchShakeTest, PunchOfAVector2Property)
{
    Vector2 position{3, 4};
    // The lambdas hold position by reference, so it must live as long as the tween. The punch is
    // given three components, of which a Vector2 property can use only x and y.
    Tween::punch([&] { return position; }, [&](Vector2 p) { position = p; }, {0, 10, 0}, 0.5f, 4, 0.5f);
    seconds(0.125f);
    EXPECT_NE(position.y, 4.0f);
    EXPECT_FLOAT_EQ(position.x, 3.0f);
    // Together with the first 0.125 this makes the full 0.5 seconds.
    seconds(0.375f);
    EXPECT_EQ(position, (Vector2{3, 4}));
}

TEST_F(PunchShakeTest, ShakeStaysWithinItsStrengthFadesAndEndsOnTheStart)
{
    Random::seed(7);
    transform.setLocalPosition({0, -10, -10});
    bool done = false;
    Tween::shakePosition(transform, 1.0f, 0.5f, 20, 90.0f).onComplete([&] { done = true; });
    float firstQuarter = 0.0f, lastQuarter = 0.0f;  // largest offsets seen
    for (int i = 0; i < 64; ++i) {
        frames(1, Step);
        const Vector3 p = transform.localPosition();
        // Only x and y count here; z is checked separately, because this shake must leave it
        // alone.
        const float offset = Vector2::distance(p, Vector2{0, -10});
        EXPECT_LE(offset, 0.5f + 1e-4f);
        EXPECT_FLOAT_EQ(p.z, -10.0f);
        // The fade is judged by comparing the first 16 of the 64 frames with the last 16.
        if (i < 16)
            firstQuarter = std::max(firstQuarter, offset);
        if (i >= 48)
            lastQuarter = std::max(lastQuarter, offset);
    }
    EXPECT_GT(firstQuarter, 0.1f);
    EXPECT_LT(lastQuarter, firstQuarter);
    EXPECT_TRUE(done);
    EXPECT_NEAR(transform.localPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(transform.localPosition().y, -10.0f, 1e-4f);
}

TEST_F(PunchShakeTest, ShakeLetsOtherMotionOfThePropertyCarryOn)
{
    // A camera following the player moves down while it shakes.
    class Follow : public Component {
    public:
        void lateTick() override
        {
            // Reads the position with the shake's offset in it and writes it back. The shake
            // therefore has to swap its old offset for the new one each frame; writing start plus
            // offset would wipe out this motion.
            Vector3 p = transform().localPosition();
            p.y -= 0.01f;
            transform().setLocalPosition(p);
        }
    };
    object.addComponent<Follow>();
    Tween::shakePosition(transform, 0.5f, 1.0f, 10, 90.0f);
    seconds(1.0f);
    // 64 frames of 0.01 each, with nothing left over from the shake.
    EXPECT_NEAR(transform.localPosition().y, -0.64f, 1e-3f);
    EXPECT_NEAR(transform.localPosition().x, 0.0f, 1e-3f);
}

TEST_F(PunchShakeTest, KilledShakeLeavesItsOffsetAndCompletedOneRemovesIt)
{
    struct Case {
        bool complete;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.complete);
        Random::seed(3);
        // Needed for the second case, since the killed shake of the first leaves the object
        // displaced.
        transform.setLocalPosition({0, 0, 0});
        Tween shake = Tween::shakePosition(transform, 1.0f, 1.0f, 10, 45.0f).setEase(Ease::Linear);
        seconds(0.125f);
        c.complete ? shake.complete() : shake.kill();
        const float offset = Vector2::distance(transform.localPosition(), Vector2{});
        if (c.complete)
            EXPECT_NEAR(offset, 0.0f, 1e-5f);
        else
            EXPECT_GT(offset, 0.05f);
    }
}

}  // namespace
