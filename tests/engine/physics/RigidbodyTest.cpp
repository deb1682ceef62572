/*
 * Checks how Rigidbody2D turns settings and commands into motion, from kinematic mode and impulses
 * to poses written directly by code. Several tests switch gravity off, so the expected position is
 * simply start plus velocity times time, at 0.02 s a step unless the test changes the rate. Tests
 * that keep gravity use bounds or a resting height instead. The last test builds the engine and
 * world by hand, because it has to choose which one is destroyed first.
 */
#include "PhysicsFixture.h"

#include <memory>

namespace {

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, KinematicBodyHoversUnderGravityAndFallsAgainWhenMadeDynamic)
{
    SceneObject& player = object("Player", {0.0f, 5.0f});
    auto& body = player.addComponent<Rigidbody2D>();
    box(player, {0.5f, 0.5f});
    steps(10);
    // Shows that gravity was pulling before the switch; without this the hover below would also
    // pass for a body that never falls.
    ASSERT_LT(body.velocity().y, -1.0f);

    // Cleared so that the hover check sees gravity alone and not speed left over from the fall.
    body.setVelocity(Vector2::zero());
    body.setAngularVelocity(0.0f);
    body.setKinematic(true);
    const Vector3 hover = player.transform().position();
    steps(50);
    EXPECT_TRUE(body.isKinematic());
    // Compared exactly: a body that nothing moves must not drift at all over 50 steps.
    EXPECT_EQ(player.transform().position().y, hover.y);
    EXPECT_EQ(body.velocity(), Vector2::zero());
    body.addImpulse({0.0f, -10.0f});  // ignored while kinematic
    EXPECT_EQ(body.velocity(), Vector2::zero());

    body.setKinematic(false);
    steps(10);
    EXPECT_LT(player.transform().position().y, hover.y - 0.1f);
    // The same bound as before the switch, since ten steps from rest are again enough to pass it.
    EXPECT_LT(body.velocity().y, -1.0f);
}

TEST_F(RigidbodyTest, KinematicBodyIsNotPushedByContacts)
{
    SceneObject& platform = object("Platform", {0.0f, 0.0f});
    platform.addComponent<Rigidbody2D>().setKinematic(true);
    box(platform, {4.0f, 0.5f});
    SceneObject& crate = object("Crate", {0.0f, 2.0f});
    // The large mass makes the landing a hard test: a platform that reacted to contacts would be
    // driven down by it.
    crate.addComponent<Rigidbody2D>().setMass(50.0f);
    box(crate, {1.0f, 1.0f});
    HookLog& log = crate.addComponent<HookLog>();

    steps(100);

    EXPECT_EQ(platform.transform().position().y, 0.0f);
    // Resting height is the sum of the half heights, 0.25 + 0.5 = 0.75. The tolerance leaves room
    // for a small gap or overlap between the shapes.
    EXPECT_NEAR(crate.transform().position().y, 0.75f, 0.05f);
    // Lying on the platform must count as one lasting contact. A crate that lost touch and landed
    // again would log a second begin.
    EXPECT_EQ(log.count("contactBegin", "Platform"), 1);
}

// The two flags vary what could disturb the mass: colliders added after setMass(), and a trigger
// on a child object. Neither may change the mass that the impulse is divided by.
struct ImpulseCase {
    const char* name;
    float mass;
    Vector2 impulse;
    bool massBeforeColliders;
    bool withTriggerChild;
};
// GoogleTest finds this function by argument type and prints the case name in its messages instead
// of raw bytes.
void PrintTo(const ImpulseCase& c, std::ostream* os) { *os << c.name; }

class Impulse : public PhysicsTest, public ::testing::WithParamInterface<ImpulseCase> {};

TEST_P(Impulse, ChangesVelocityByImpulseOverMass)
{
    const ImpulseCase& c = GetParam();
    world.setGravity(Vector2::zero());
    SceneObject& player = object("Player", {0.0f, 0.0f});
    auto& body = player.addComponent<Rigidbody2D>();
    if (c.massBeforeColliders)
        body.setMass(c.mass);
    // With the offset the shape is not centred on the body's origin, and the result must still be
    // impulse over mass.
    box(player, {0.4f, 0.6f}).setOffset({0.1f, 0.0f});
    if (c.withTriggerChild)
        box(object("Side", {0.5f, 0.0f}, &player.transform()), {0.2f, 0.2f}, true);
    if (!c.massBeforeColliders)
        body.setMass(c.mass);
    // A starting velocity shows that the impulse adds to the motion instead of replacing it.
    body.setVelocity({1.0f, 0.0f});

    body.addImpulse(c.impulse);

    // For "Light", (-3, 3) / 0.25 = (-12, 12), and adding the start (1, 0) gives (-11, 12).
    const Vector2 expected = Vector2{1.0f, 0.0f} + c.impulse / c.mass;
    EXPECT_NEAR(body.velocity().x, expected.x, 1e-4f);
    EXPECT_NEAR(body.velocity().y, expected.y, 1e-4f);
    steps(1);  // no gravity, nothing to hit: the velocity holds
    EXPECT_NEAR(body.velocity().y, expected.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Masses, Impulse,
                         ::testing::Values(ImpulseCase{"Unit", 1.0f, {0.0f, 5.0f}, false, false},
                                           ImpulseCase{"Light", 0.25f, {-3.0f, 3.0f}, true, false},
                                           ImpulseCase{"HeavyWithTrigger", 4.0f, {0.0f, -10.0f}, false, true},
                                           ImpulseCase{"SetFirstWithTrigger", 2.5f, {3.0f, 3.0f}, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, PoseAndVelocitySetFromCodeTakeEffectAtOnce)
{
    world.setGravity(Vector2::zero());
    SceneObject& crate = object("Crate", {0.0f, 0.0f});
    auto& body = crate.addComponent<Rigidbody2D>();
    auto& collider = box(crate, {1.0f, 1.0f});
    steps(1);

    body.setPosition({5.0f, 3.0f});
    // Read with no step in between: the transform, the body and the collider must all have moved
    // already.
    EXPECT_EQ(crate.transform().position().x, 5.0f);
    EXPECT_EQ(body.position(), (Vector2{5.0f, 3.0f}));
    // The box now covers x 4.5 to 5.5 and y 2.5 to 3.5, so this point is just inside a corner and
    // the old centre is outside.
    EXPECT_TRUE(collider.overlapPoint({5.4f, 3.4f}));
    EXPECT_FALSE(collider.overlapPoint({0.0f, 0.0f}));

    body.setVelocity({2.0f, 0.0f});
    EXPECT_EQ(body.velocity(), (Vector2{2.0f, 0.0f}));
    steps(10);  // 0.2 s at 2 units/s
    EXPECT_NEAR(crate.transform().position().x, 5.4f, 1e-4f);

    // Moving the transform from code is what game code mostly does: the body continues from there.
    crate.transform().setPosition({-2.0f, 1.0f, 0.0f});
    EXPECT_EQ(body.position(), (Vector2{-2.0f, 1.0f}));
    steps(5);
    // The velocity set earlier survives the move: -2 + 5 steps x 0.02 s x 2 = -1.8.
    EXPECT_NEAR(crate.transform().position().x, -1.8f, 1e-4f);
    EXPECT_NEAR(crate.transform().position().y, 1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, FreezeRotationKeepsTheAngle)
{
    world.setGravity(Vector2::zero());
    struct Case {
        bool freeze;
        float expectedDegrees;
    };
    for (const Case c : {Case{false, 18.0f}, Case{true, 0.0f}}) {
        SceneObject& wheel = object("Wheel", {0.0f, 0.0f});
        auto& body = wheel.addComponent<Rigidbody2D>();
        box(wheel, {1.0f, 1.0f});
        body.setFreezeRotation(c.freeze);
        // In degrees per second: 90 x 0.2 s = 18 for the free wheel, while the frozen one must
        // stay at 0.
        body.setAngularVelocity(90.0f);
        steps(10);  // 0.2 s
        EXPECT_NEAR(wheel.transform().rotation(), c.expectedDegrees, 0.01f) << "freeze " << c.freeze;
        // The next wheel is built on the same spot, where two overlapping boxes could push each
        // other and spoil the angle. The extra frame lies between the removal and the new wheel.
        wheel.destroy();
        steps(1);
    }
}

TEST_F(RigidbodyTest, GravityScaleZeroFloats)
{
    SceneObject& enemy = object("Enemy", {0.0f, 0.0f});
    auto& body = enemy.addComponent<Rigidbody2D>();
    circle(enemy, 0.2f, true);
    // World gravity stays on here, so an unchanged y shows that the scale works for the single
    // body.
    body.setGravityScale(0.0f);
    body.setVelocity({0.5f, 0.0f});
    steps(50);  // 1 s
    EXPECT_NEAR(enemy.transform().position().x, 0.5f, 1e-4f);
    EXPECT_EQ(enemy.transform().position().y, 0.0f);
}

TEST_F(RigidbodyTest, FixedStepRateSetsStepsPerSecond)
{
    struct StepCounter : Component {
        void physicsStep() override { ++steps; }
        int steps = 0;
    };
    // At 100 steps a second a 0.02 s frame holds two steps, so the 50 frames below make 100 steps.
    world.setFixedStepRate(100.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
    SceneObject& ball = object("Ball", {0.0f, 0.0f});
    auto& body = ball.addComponent<Rigidbody2D>();
    body.setGravityScale(0.0f);
    circle(ball, 0.2f);
    auto& counter = ball.addComponent<StepCounter>();
    frames(1, 0.02f);  // components begin after this frame's steps
    // The counter is cleared and the velocity set only after the warm-up frame, so both the step
    // count and the distance cover exactly the measured second.
    counter.steps = 0;
    body.setVelocity({1.0f, 0.0f});
    frames(50, 0.02f);  // one second
    EXPECT_EQ(counter.steps, 100);
    EXPECT_NEAR(ball.transform().position().x, 1.0f, 1e-4f);
}

// The world and the scene can be torn down in either order (the host owns both).
TEST(PhysicsTeardown, WorldAndEngineGoInEitherOrder)
{
    for (bool worldFirst : {true, false}) {
        // The fixture is not used here, so the clock is cleared by hand for each round.
        Time::reset();
        auto engine = std::make_unique<Engine>();
        auto world = std::make_unique<PhysicsWorld>();
        engine->addModule(*world);
        SceneObject& crate = engine->scene().createObject("Crate");
        crate.addComponent<Rigidbody2D>();
        crate.addComponent<BoxCollider2D>();
        SceneObject& floorObject = engine->scene().createObject("Floor");
        floorObject.transform().setLocalPosition({0.0f, -1.0f, 0.0f});
        floorObject.addComponent<BoxCollider2D>().setSize({5.0f, 1.0f});
        for (int i = 0; i < 30; ++i)
            engine->runFrame(0.02f, 0.02 * i);
        if (worldFirst) {
            world.reset();
            engine->runFrame(0.02f, 1.0);  // the world took itself out of the frame
            // The body has outlived its world, and the call must cope with that without reaching
            // into the destroyed one.
            crate.getComponent<Rigidbody2D>()->setVelocity({1.0f, 0.0f});
            engine.reset();
        } else {
            engine.reset();
            world.reset();
        }
    }
}

}  // namespace
