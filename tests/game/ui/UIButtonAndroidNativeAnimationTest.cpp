#include "tests/game/ui/ScreenFixture.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/ui/UIButtonAndroidNativeAnimation.h"

namespace {

// The ripple of the main menu's Play button, pressed through the real input.
class RippleTest : public ScreenTest {
protected:
    // The main menu up and settled: taps are no longer guarded.
    void loadMenu()
    {
        load();
        frames(30);
    }
    Button& play() { return button(UIMainMenu::PlayButton); }
    RectTransform& circle() { return *play().transform().child(0)->sceneObject().getComponent<RectTransform>(); }
    float alpha() { return circle().getComponent<Image>()->color().a; }
    float scale() { return circle().localScale().x; }
    // A press held down at a point of the button, `x` of its width from its left edge.
    void pressAt(float x)
    {
        const Rect r = play().rectTransform().screenRect();
        const Vector2 point{r.x + r.width * x, r.y + r.height * 0.5f};
        Input::beginFrame();
        Input::pressPointer(point);
        frames(1);
        Input::beginFrame();
    }
};

TEST_F(RippleTest, APressGrowsACircleFromItsPointThatFadesOutAlsoWhilePaused)
{
    loadMenu();
    ASSERT_NE(play().getComponent<UIButtonAndroidNativeAnimation>(), nullptr);
    EXPECT_EQ(scale(), 0.0f) << "nothing shows before a press";
    Time::setTimeScale(0.0f);
    pressAt(0.25f);
    EXPECT_LT(circle().anchoredPosition().x, 0.0f) << "it starts where the finger went down";
    EXPECT_GT(alpha(), 0.9f);
    EXPECT_LT(scale(), 0.1f);
    frames(15);
    EXPECT_GT(scale(), 0.3f);
    EXPECT_LT(alpha(), 0.7f);
    frames(30);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    Time::setTimeScale(1.0f);
}

TEST_F(RippleTest, ASecondPressStartsAgainFromItsOwnPoint)
{
    loadMenu();
    pressAt(0.25f);
    frames(10);
    Input::releasePointer({0.0f, 0.0f});
    frames(1);
    pressAt(0.75f);
    EXPECT_GT(circle().anchoredPosition().x, 0.0f);
    EXPECT_GT(alpha(), 0.9f);
    EXPECT_LT(scale(), 0.1f);
}

TEST_F(RippleTest, AButtonThatCannotBePressedShowsNone)
{
    loadMenu();
    play().setInteractable(false);
    pressAt(0.5f);
    frames(10);
    EXPECT_EQ(scale(), 0.0f);
}

TEST_F(RippleTest, IOSButtonsHaveNone)
{
    Application::setPlatform(Application::RuntimePlatform::IPhonePlayer);
    load();
    EXPECT_EQ(play().getComponent<UIButtonAndroidNativeAnimation>(), nullptr);
}

}  // namespace
