/*
 * Plays clips on a parent and child and checks their poses after a given number of frames. A clip
 * holds keyed tracks addressed by child name, the empty name being the object that carries the
 * Animator. A trigger starts the clip bound to it in the next frame, and when the clip ends the
 * animated values return to what they were before. Frames run at 60 a second, so 15 of them are
 * 0.25 s. The last test samples a track directly, without a scene.
 */
#include "RenderFixture.h"

#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// The player's slam effect: a child "Effect" that swells and fades out, and the body squashing.
AnimationClip slamClip()
{
    // Half a second is 30 frames. The keys all differ from the rest pose set by the fixture, so a
    // key's value left behind cannot pass for a restored one.
    AnimationClip clip("Slam", 0.5f);
    clip.scale("Effect", {{0.0f, {0.0f, 0.0f, 1.0f}}, {0.25f, {2.0f, 2.0f, 1.0f}}, {0.5f, {1.0f, 1.0f, 1.0f}}})
        .alpha("Effect", {{0.0f, 1.0f}, {0.5f, 0.0f}})
        .scale("", {{0.0f, {1.0f, 0.5f, 1.0f}}, {0.5f, {1.0f, 1.0f, 1.0f}}});
    return clip;
}

class AnimatorTest : public RenderTest {
protected:
    AnimatorTest()
        : player(engine.scene().createObject("Player")), effect(engine.scene().createObject("Effect", &player.transform()))
    {
        player.transform().setLocalScale({0.75f, 0.75f, 1.0f});
        effect.transform().setLocalScale({0.3f, 0.3f, 1.0f});
        effectRenderer = &effect.addComponent<SpriteRenderer>();
        effectRenderer->setColor(Color(0.2f, 0.4f, 0.6f, 0.8f));
        animator = &player.addComponent<Animator>();
        animator->addClip(slamClip());
        // The trigger's name comes first, then the clip's; here they happen to be equal.
        animator->addTrigger("Slam", "Slam");
    }

    // Declared before effect and so constructed first, which effect needs because it takes this
    // object's transform as its parent.
    SceneObject& player;
    SceneObject& effect;
    SpriteRenderer* effectRenderer;
    Animator* animator;
};

TEST_F(AnimatorTest, ATriggerPlaysItsClipAndThenReturnsToTheRestPose)
{
    frames(2);
    EXPECT_TRUE(animator->isIdle());
    EXPECT_EQ(effect.transform().localScale(), Vector3(0.3f, 0.3f, 1.0f));

    animator->setTrigger("Slam");
    frames(1);  // consumed in this frame: the clip's first key is showing
    EXPECT_TRUE(animator->isPlaying("Slam"));
    EXPECT_EQ(animator->currentClip(), "Slam");
    EXPECT_EQ(effect.transform().localScale(), Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(player.transform().localScale().y, 0.5f);

    frames(15);  // 0.25 s: the swell's peak, alpha half-way
    // Track values replace the object's own and are not multiplied with them: the scale is 2, not
    // 0.3 * 2, and the alpha 0.5, not 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(effect.transform().localScale().x, 2.0f, 1e-3f);
    EXPECT_NEAR(effectRenderer->color().a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(effectRenderer->color().r, 0.2f);  // an alpha track leaves the colour alone

    frames(20);  // past the end
    EXPECT_TRUE(animator->isIdle());
    EXPECT_EQ(effect.transform().localScale(), Vector3(0.3f, 0.3f, 1.0f));
    EXPECT_EQ(player.transform().localScale(), Vector3(0.75f, 0.75f, 1.0f));
    EXPECT_EQ(effectRenderer->color(), Color(0.2f, 0.4f, 0.6f, 0.8f));
}

TEST_F(AnimatorTest, ATriggerDuringItsClipRestartsItWithTheSameRestPose)
{
    animator->setTrigger("Slam");
    frames(10);
    // The first of the ten frames shows time 0, so the clip is at 9 / 60 = 0.15 s and the effect's
    // scale near 1.2. Taking the rest pose anew at this point would end the clip at that size
    // instead of 0.3.
    animator->setTrigger("Slam");
    frames(1);
    EXPECT_EQ(effect.transform().localScale(), Vector3(0.0f, 0.0f, 1.0f));
    frames(40);
    EXPECT_TRUE(animator->isIdle());
    EXPECT_EQ(effect.transform().localScale(), Vector3(0.3f, 0.3f, 1.0f));  // not a mid-clip value
}

TEST_F(AnimatorTest, DeactivationReturnsToIdleAndDropsPendingTriggers)
{
    animator->setTrigger("Slam");
    frames(5);
    player.setActive(false);
    // The pose and the idle state are back at once, with no frame run in between.
    EXPECT_TRUE(animator->isIdle());
    EXPECT_EQ(effect.transform().localScale(), Vector3(0.3f, 0.3f, 1.0f));
    animator->setTrigger("Slam");
    player.setActive(true);
    // Withdraws the trigger before any frame could consume it, so reactivating must not start the
    // clip.
    animator->resetTrigger("Slam");
    frames(2);
    EXPECT_TRUE(animator->isIdle());
}

TEST_F(AnimatorTest, AnIdleClipLoopsAndAClipPausesWithScaledTime)
{
    AnimationClip bob("Bob", 1.0f, true);
    // The first and last keys are equal, so the loop joins without a jump. Thirty frames reach the
    // peak at 0.5 s; one frame moves y by 2 / 60 = 0.033, which the 0.05 tolerance covers.
    bob.position("Effect", {{0.0f, {0.0f, 0.0f, 0.0f}}, {0.5f, {0.0f, 1.0f, 0.0f}}, {1.0f, {0.0f, 0.0f, 0.0f}}});
    animator->addClip(bob);
    animator->setIdleClip("Bob");
    frames(30);
    EXPECT_EQ(animator->currentClip(), "Bob");
    EXPECT_NEAR(effect.transform().localPosition().y, 1.0f, 0.05f);
    frames(60);  // a full loop later: the same place
    EXPECT_NEAR(effect.transform().localPosition().y, 1.0f, 0.05f);

    animator->setTrigger("Slam");
    frames(3);
    Time::setTimeScale(0.0f);
    const Vector3 frozen = effect.transform().localScale();
    frames(60);
    EXPECT_EQ(effect.transform().localScale(), frozen);
    EXPECT_TRUE(animator->isPlaying("Slam"));
}

TEST_F(AnimatorTest, UnknownNamesAreReportedAndIgnored)
{
    // The binding is refused, so "Jump" stays as unknown as "Dance" and setting it warns too.
    animator->addTrigger("Jump", "NoSuchClip");
    animator->setTrigger("Jump");
    animator->setTrigger("Dance");
    frames(2);
    EXPECT_TRUE(animator->isIdle());
    EXPECT_EQ(warnings.size(), 3u);  // the bad binding, then each unknown trigger
}

TEST(AnimationClipSample, InterpolatesBetweenKeysAndHoldsBeyondThem)
{
    AnimationClip clip("c", 2.0f);
    clip.alpha("", {{1.5f, 0.0f}, {0.5f, 1.0f}});  // out of order on purpose
    const AnimationClip::Track& track = clip.tracks().front();
    // At 1.25 the time is 0.75 of the way from the key at 0.5 to the one at 1.5, so the value is 1
    // - 0.75 = 0.25. Times outside the keys hold the nearest key's value.
    const struct {
        float time;
        float expected;
    } cases[] = {{-1.0f, 1.0f}, {0.5f, 1.0f}, {1.0f, 0.5f}, {1.25f, 0.25f}, {1.5f, 0.0f}, {9.0f, 0.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(AnimationClip::sample(track, c.time).v[0], c.expected) << "at " << c.time;
    clip.alpha("", {});  // a track without keys is dropped
    EXPECT_EQ(clip.tracks().size(), 1u);
}
}  // namespace
