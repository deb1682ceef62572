/*
 * Runs particle bursts on the render fixture and checks them by count and by the pixels they
 * light. Activating the object, or calling play, starts a burst; the particles leave in the next
 * frame from wherever the object then is, and stay in world space until their lifetime has passed
 * on scaled time. The tests adjust the burst's settings while its object is inactive, then step
 * frames, and call render before reading pixels.
 */
#include "RenderFixture.h"

#include "engine/render/ParticleSystem.h"

namespace {
class ParticleSystemTest : public RenderTest {
protected:
    ParticleSystemTest() { addCamera(); }

    // A pooled burst: made inactive, then activated when needed, like the game's pool does.
    ParticleSystem& pooledBurst()
    {
        SceneObject& object = engine.scene().createObject("Burst");
        // Inactive before the component is added, so no burst can start until the settings are in
        // place.
        object.setActive(false);
        ParticleSystem& burst = object.addComponent<ParticleSystem>(16);
        ParticleSystem::Settings& s = burst.settings();
        s.count = 10;
        s.lifetime = 0.5f;
        s.minSpeed = 2.0f;
        // Equal limits fix the speed at 2 units a second, so positions can be worked out in
        // advance.
        s.maxSpeed = 2.0f;
        s.gravity = {0.0f, 0.0f};
        s.startSize = 0.5f;
        s.endSize = 0.5f;
        s.startColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
        return burst;
    }
    int litPixels()
    {
        // Looks at one pixel in four and at red alone, the burst's colour: enough to tell
        // something from nothing, not to measure an area.
        int lit = 0;
        for (int y = 0; y < Height; y += 2)
            for (int x = 0; x < Width; x += 2)
                lit += pixel(x, y).r > 0 ? 1 : 0;
        return lit;
    }
};

TEST_F(ParticleSystemTest, PlaysWhenActivatedAndEndsAfterItsLifetime)
{
    ParticleSystem& burst = pooledBurst();
    frames(3);
    EXPECT_FALSE(burst.isPlaying());

    burst.sceneObject().setActive(true);
    // Playing is true from the activation itself, while the count is read only after a frame has
    // run.
    EXPECT_TRUE(burst.isPlaying());
    frames(1);
    EXPECT_EQ(burst.aliveCount(), 10);
    system->render();
    EXPECT_GT(litPixels(), 0);

    frames(31);  // a little over 0.5 s at 60 Hz
    EXPECT_FALSE(burst.isPlaying());
    EXPECT_EQ(burst.aliveCount(), 0);
    system->render();
    EXPECT_EQ(litPixels(), 0);

    // Deactivated and activated again: it plays again.
    burst.sceneObject().setActive(false);
    burst.sceneObject().setActive(true);
    frames(1);
    EXPECT_EQ(burst.aliveCount(), 10);
}

TEST_F(ParticleSystemTest, LeavesFromWhereItIsMovedToInTheFrameItIsActivated)
{
    ParticleSystem& burst = pooledBurst();
    // With no speed and no gravity all ten particles stay stacked where they leave from, so a
    // single pixel shows the place.
    burst.settings().minSpeed = burst.settings().maxSpeed = 0.0f;
    burst.transform().setPosition({-2.0f, 4.0f, 0.0f});
    burst.sceneObject().setActive(true);
    burst.transform().setPosition({1.0f, -2.0f, 0.0f});  // the spawner places it after activation
    frames(1);
    system->render();
    EXPECT_EQ(worldPixel(1.0f, -2.0f), Pixel(255, 0, 0));
    EXPECT_EQ(worldPixel(-2.0f, 4.0f), Pixel(0, 0, 0));
    // Particles live in the world: moving the object afterwards leaves them where they are.
    burst.transform().setPosition({0.0f, 0.0f, 0.0f});
    system->render();
    EXPECT_EQ(worldPixel(1.0f, -2.0f), Pixel(255, 0, 0));
}

TEST_F(ParticleSystemTest, MovesFadesAndFallsOnScaledTime)
{
    ParticleSystem& burst = pooledBurst();
    ParticleSystem::Settings& s = burst.settings();
    s.count = 1;
    s.directionDegrees = 0.0f;
    s.spreadDegrees = 0.0f;  // straight right at 2 units/s
    s.gravity = {0.0f, -4.0f};
    s.lifetime = 1.0f;
    burst.sceneObject().setActive(true);
    frames(1);
    frames(30);  // half a second: x = 1, y = -0.5 * 4 * 0.25 = -0.5, alpha one half
    system->render();
    const Pixel p = worldPixel(1.0f, -0.5f);
    // Half of 255 over black is 128. One frame of fading is 255 / 60, about 4, which the tolerance
    // of 6 covers.
    EXPECT_NEAR(p.r, 128, 6);

    Time::setTimeScale(0.0f);  // paused: frozen in place
    frames(120);
    EXPECT_TRUE(burst.isPlaying());
    system->render();
    EXPECT_EQ(worldPixel(1.0f, -0.5f), p);
    Time::setTimeScale(1.0f);
    // 1 + 30 + 31 = 62 frames on running time exceed the 60 of the lifetime; the 120 paused ones
    // add nothing.
    frames(31);
    EXPECT_FALSE(burst.isPlaying());
}

TEST_F(ParticleSystemTest, CountIsBoundedByCapacityAndDeactivationClears)
{
    ParticleSystem& burst = pooledBurst();
    burst.settings().count = 1000;
    burst.sceneObject().setActive(true);
    frames(1);
    // Of the 1000 asked for, only as many as the pool holds are made, and the rest are dropped.
    EXPECT_EQ(burst.aliveCount(), burst.capacity());
    burst.sceneObject().setActive(false);
    EXPECT_EQ(burst.aliveCount(), 0);
    EXPECT_FALSE(burst.isPlaying());
}

TEST_F(ParticleSystemTest, WithPlayOnActivateOffItWaitsForPlay)
{
    ParticleSystem& burst = pooledBurst();
    // Set before activation, which is the moment this setting decides about.
    burst.settings().playOnActivate = false;
    burst.sceneObject().setActive(true);
    frames(2);
    EXPECT_FALSE(burst.isPlaying());
    burst.play();
    frames(1);
    EXPECT_EQ(burst.aliveCount(), 10);
    burst.stop();
    // Stopping takes effect at once, without waiting for a frame.
    EXPECT_FALSE(burst.isPlaying());
}
}  // namespace
