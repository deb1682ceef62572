/*
 * Drives the show and hide animations of UIAnimator frame by frame and checks where a screen's
 * content stands at the start, on the way and at the end. A test calls build first, which makes
 * the controller, its background and two screens and fills the pointers a and b. It then asks for
 * an animation, steps frames and reads position and scale, which look at screen a alone. Screen b
 * serves the last test, where the one background passes between screens.
 */
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuilder.h"
#include "game/ui/UIAnimator.h"
#include "game/ui/UIController.h"
#include "tests/engine/core/EngineFixture.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using Display = UIAnimator::DisplayAnimationType;
using Hide = UIAnimator::HideAnimationType;
constexpr float D = UIAnimator::OffScreenDistance;
constexpr float Frame = 1.0f / 60.0f;

// A UI controller with its shared background and two bare screens, each with one animator; the
// game stands still (time scale 0) throughout, as under the pause and game-over screens.
class UIAnimatorTest : public EngineTest {
protected:
    UIAnimatorTest() { engine.addModule(tweens); }
    // The scene goes first, while tweens still exists: members are destroyed only after this body.
    ~UIAnimatorTest() override { engine.scene().destroyAll(); }

    // Sets a and b anew on each call, so a test looping over cases destroys the old scene before
    // building the next.
    void build(const UIAnimator::SceneSettings& settings)
    {
        Scene& scene = engine.scene();
        scene.beginBatch();
        SceneObject& root = scene.createObject("Controller");
        SceneObject& canvas = UIBuilder::createCanvas(scene, "Canvas");
        canvas.transform().setParent(&root.transform(), false);
        RectTransform& canvasRect = *canvas.getComponent<RectTransform>();
        Image& dimmer = UIBuilder::createImage("Background", canvasRect, Color::black());
        UIBuilder::stretch(dimmer.rectTransform());
        dimmer.sceneObject().addComponent<Button>();
        UIController::SceneSettings controller;
        controller.uiBackgroundObject = &dimmer.sceneObject();
        root.addComponent<UIController>(controller);
        // Walks the addresses of the two members, so one body fills both pointers and picks the
        // name by comparing addresses.
        for (UIAnimator** animator : {&a, &b}) {
            RectTransform& screen = UIBuilder::createRect(animator == &a ? "A" : "B", canvasRect);
            UIBuilder::stretch(screen);
            UIBuilder::stretch(UIBuilder::createRect("Content", screen));
            *animator = &screen.sceneObject().addComponent<UIAnimator>(settings);
        }
        scene.endBatch();
        // An animation tied to scaled time would now stay at its start, and the end checks would
        // catch it.
        Time::setTimeScale(0.0f);
    }
    // Rounds up and adds one frame, so float rounding can't leave an animation just short of its
    // end. For 0.14 seconds, 8.4 frames become 9, plus 1 makes 10.
    void run(float seconds) { frames(static_cast<int>(std::ceil(seconds / Frame)) + 1, Frame); }

    RectTransform& content() { return *a->content(); }
    Vector3 position() { return content().anchoredPosition3D(); }
    Vector3 scale() { return content().localScale(); }
    RectTransform& background() { return *UIController::Instance->UIBackgroundRect(); }

    TweenManager tweens;
    UIAnimator* a = nullptr;
    UIAnimator* b = nullptr;
};

TEST_F(UIAnimatorTest, EveryDisplayStartsAwayAndEndsCentredAtFullSizeWhilePaused)
{
    struct Case {
        Display type;
        Vector3 startPosition;
        Vector3 startScale;
    };
    const Case cases[] = {
        {Display::TopToCenter, {0, D, 0}, {1, 1, 1}},
        {Display::RightToCenter, {D, 0, 0}, {1, 1, 1}},
        {Display::BottomToCenter, {0, -D, 0}, {1, 1, 1}},
        {Display::LeftToCenter, {-D, 0, 0}, {1, 1, 1}},
        {Display::ScaleSmallToNormalAtCenter, {0, 0, 0}, {0, 0, 0}},
        {Display::ScaleBigToNormalAtCenter, {0, 0, 0}, {2, 2, 1}},
    };
    for (const Case& c : cases) {
        UIAnimator::SceneSettings settings;
        settings.displayAnimation = c.type;
        build(settings);
        // The last hide left it small: every display begins from full size or its own start.
        content().setLocalScale({0.0f, 0.0f, 1.0f});
        // No frame runs before the next two checks: the call itself must put the content at its
        // start, or it would flash in its old place.
        a->DisplayAnimation();
        const int type = static_cast<int>(c.type);
        EXPECT_EQ(position(), c.startPosition) << type;
        EXPECT_EQ(scale(), c.startScale) << type;
        run(settings.displayDuration * 0.5f);
        EXPECT_NE(std::make_pair(position(), scale()), std::make_pair(Vector3::zero(), Vector3::one()))
            << type << ": still on its way halfway through";
        // Each half is rounded up with a frame to spare, so together they pass the full duration.
        run(settings.displayDuration * 0.5f);
        EXPECT_EQ(position(), Vector3::zero()) << type;
        EXPECT_EQ(scale(), Vector3::one()) << type;
        engine.scene().destroyAll();
    }
}

TEST_F(UIAnimatorTest, EveryHideEndsAwayOrAtScaleZeroWhilePaused)
{
    struct Case {
        Hide type;
        Vector3 endPosition;
        Vector3 endScale;
    };
    // Both scaling hides end at zero, the growing one too: it doesn't stay at double size.
    const Case cases[] = {
        {Hide::CenterToTop, {0, D, 0}, {1, 1, 1}},
        {Hide::CenterToRight, {D, 0, 0}, {1, 1, 1}},
        {Hide::CenterToBottom, {0, -D, 0}, {1, 1, 1}},
        {Hide::CenterToLeft, {-D, 0, 0}, {1, 1, 1}},
        {Hide::ScaleNormalToSmallAtCenter, {0, 0, 0}, {0, 0, 0}},
        {Hide::ScaleNormalToBigAtCenter, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        UIAnimator::SceneSettings settings;
        settings.hideAnimation = c.type;
        build(settings);
        // Puts the content at rest in the centre without an animation, so the hide has a known
        // start.
        a->DisplayUI();
        a->HideAnimation();
        const int type = static_cast<int>(c.type);
        EXPECT_EQ(position(), Vector3::zero()) << type << ": a hide starts where the screen is";
        run(settings.hideDuration * 2.0f);
        EXPECT_EQ(position(), c.endPosition) << type;
        EXPECT_EQ(scale(), c.endScale) << type;
        engine.scene().destroyAll();
    }
}

TEST_F(UIAnimatorTest, GrowingHideReachesDoubleSizeBeforeItVanishes)
{
    UIAnimator::SceneSettings settings;
    settings.hideAnimation = Hide::ScaleNormalToBigAtCenter;
    settings.hideEase = Ease::Linear;
    build(settings);
    a->HideAnimation();
    // Stops just before the end. If the hide lasted 8.4 frames, this would run 8, and linear
    // growth from 1 to 2 would stand near 1.95. The linear ease keeps that estimate simple.
    run(settings.hideDuration - 2.0f * Frame);
    EXPECT_GT(scale().x, 1.5f);
    EXPECT_EQ(scale().z, 1.0f);
    // Passes the end, where the scale drops from about double straight to zero.
    run(3.0f * Frame);
    EXPECT_EQ(scale(), Vector3::zero());
}

TEST_F(UIAnimatorTest, TheDefaultPopOvershootsAndSettlesInItsDuration)
{
    build({});
    a->DisplayAnimation();
    float largest = 0.0f;
    int framesToSettle = 0;
    // The limit of 60 frames turns an animation that never settles into a failed check instead of
    // an endless loop. If the pop didn't start away from full size, the loop would be skipped and
    // largest would stay 0, which fails too.
    while (scale() != Vector3::one() && framesToSettle < 60) {
        frames(1, Frame);
        largest = std::max(largest, scale().x);
        ++framesToSettle;
    }
    EXPECT_GT(largest, 1.0f) << "out-back passes its end value";
    // 0.14 seconds are 8.4 frames, so at most 10 are allowed.
    EXPECT_LE(framesToSettle, static_cast<int>(std::ceil(0.14f / Frame)) + 1);
}

// Out-back overshoots its end: a shrink to zero would turn the card inside out for two frames.
TEST_F(UIAnimatorTest, TheDefaultCloseNeverGoesBelowZero)
{
    build({});
    a->DisplayAnimation();
    // Longer than the 0.14 seconds of the pop, so the close starts from full size.
    run(0.2f);
    a->HideAnimation();
    // Looks at every frame, since a dip below zero on the way would be gone by the final check.
    for (int frame = 0; frame < 10; ++frame) {
        frames(1, Frame);
        EXPECT_GE(std::min(scale().x, scale().y), 0.0f) << "frame " << frame;
    }
    EXPECT_EQ(scale(), Vector3::zero());
}

TEST_F(UIAnimatorTest, TheLaterRequestDecidesTheEnd)
{
    build({});
    a->DisplayUI();
    // A display that outlasts the hide asked for right after it must not win.
    a->DisplayAnimation();
    a->HideAnimation();
    run(0.3f);
    EXPECT_EQ(scale(), Vector3::zero());
    // Now the other way round: a display overtakes a hide two frames old. A hide still running
    // would pull the scale back to zero.
    a->HideAnimation();
    frames(2, Frame);
    a->DisplayAnimation();
    run(0.3f);
    EXPECT_EQ(scale(), Vector3::one());
}

TEST_F(UIAnimatorTest, TheBackgroundMovesFromScreenToScreenAndStaysWhereItWasHidden)
{
    build({});
    Button& button = *background().getComponent<Button>();
    // No frame runs in this test, so every background and content change below has to happen
    // within the call itself.
    a->DisplayBackgroundAnimation();
    EXPECT_EQ(background().transform().parent(), &a->transform());
    // First among its siblings, the background is drawn behind the screen's content.
    EXPECT_EQ(background().siblingIndex(), 0);
    EXPECT_EQ(background().anchoredPosition(), Vector2::zero());
    EXPECT_TRUE(button.interactable());
    EXPECT_EQ(a->content()->sceneObject().name(), "Content");

    b->DisplayBackgroundAnimation();
    EXPECT_EQ(background().transform().parent(), &b->transform());
    // Only Content is left under a: the background was moved, not copied.
    EXPECT_EQ(a->transform().childCount(), 1);
    b->HideBackgroundAnimation();
    EXPECT_EQ(background().anchoredPosition(), Vector2(0.0f, -D));
    EXPECT_FALSE(button.interactable());
    // Hiding moves the background away but leaves it under the screen that showed it last.
    EXPECT_EQ(background().transform().parent(), &b->transform());

    // With the background first among its children, the screen still finds its own content.
    b->HideUI();
    EXPECT_EQ(b->content()->sceneObject().name(), "Content");
    EXPECT_EQ(b->content()->anchoredPosition(), Vector2(0.0f, -D));
    EXPECT_EQ(background().anchoredPosition(), Vector2(0.0f, -D));
    // Brings back the content, which HideUI had moved down by D.
    b->DisplayUI();
    EXPECT_EQ(b->content()->anchoredPosition3D(), Vector3::zero());
}

}  // namespace
