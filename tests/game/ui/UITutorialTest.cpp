/*
 * Drives the tutorial through its buttons and reads the outcome back from the scene: page index,
 * dot colour, playing animators, active screen and time scale. Each test loads the screens first,
 * sets the flag in the save record if the tutorial is to open, and lets frames pass before
 * checking a change of screen. Pages and dots are looked up by object name.
 */
#include "tests/game/ui/ScreenFixture.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UITutorial.h"
#include "game/ui/animators/UIRectAnchoredPositionAnimator.h"

#include <string>
#include <vector>

namespace {

class UITutorialTest : public ScreenTest {
protected:
    UITutorial& tutorial() { return *ui().screen<UITutorial>(); }
    // The flag goes in after load() and before Play is pressed, which is the press that opens the
    // tutorial.
    void loadWithTutorial()
    {
        load();
        record().TutorialEnabled = true;
    }
    std::vector<Image*> dots()
    {
        std::vector<Image*> images;
        object("Tutorial Page Index").getComponentsInChildren<Image>(images, true);
        return images;
    }
    // The index of the one dot in the selected look.
    int selectedDot()
    {
        // -1 stands for no dot in the selected colour. The scan doesn't stop at a match, so if two
        // dots had it the higher index would be returned.
        int selected = -1;
        const std::vector<Image*> all = dots();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i]->color() == UIStyle::Primary)
                selected = static_cast<int>(i);
        return selected;
    }
    // The index must be 0 to 2, as it goes into the name table unchecked; the names are in page
    // order.
    SceneObject& page(int index)
    {
        static const char* const names[] = {"Tutorial Page Jump", "Tutorial Page Slam", "Tutorial Page Time"};
        return object(names[index]);
    }
    // Whether the animators the tutorial drives on a page are playing.
    bool pageAnimating(int index)
    {
        std::vector<LoopingAnimator*> animators;
        page(index).getComponentsInChildren<LoopingAnimator>(animators, true);
        for (const LoopingAnimator* animator : animators)
            if (animator->Animating())
                return true;
        return false;
    }
};

// The first dot carries the plain name and the later ones a number from 2 up, so the dot at index
// 1 is named (2).
TEST_F(UITutorialTest, ThreePagesHaveADotEachNamedByNumber)
{
    load();
    EXPECT_EQ(tutorial().MaxTutorialPages(), 3);
    const std::vector<Image*> all = dots();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->sceneObject().name(), UITutorial::DotName);
    EXPECT_EQ(all[1]->sceneObject().name(), std::string(UITutorial::DotName) + " (2)");
    EXPECT_EQ(all[2]->sceneObject().name(), std::string(UITutorial::DotName) + " (3)");
    EXPECT_EQ(selectedDot(), 0);
}

// The first run opens it paused on page 0 with only page 0's animators; the buttons move the page
// and the dot; the pager's buttons are off at the ends; closing resumes and goes back to page 0.
TEST_F(UITutorialTest, PagingMovesTheDotAndTheAnimatorsAndClosingResumes)
{
    loadWithTutorial();
    press(UIMainMenu::PlayButton);
    frames(30);
    ASSERT_EQ(ui().ActiveUI(), UIType::Tutorial);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(pageAnimating(0));
    EXPECT_FALSE(pageAnimating(1));
    EXPECT_FALSE(button(UITutorial::PreviousButton).interactable());

    press(UITutorial::NextButton);
    press(UITutorial::NextButton);
    frames(1);
    EXPECT_EQ(tutorial().CurrentTutorialPageIndex(), 2);
    EXPECT_EQ(selectedDot(), 2);
    EXPECT_FALSE(pageAnimating(0));
    EXPECT_TRUE(pageAnimating(2));
    EXPECT_FALSE(button(UITutorial::NextButton).interactable()) << "the pager disables it on the last page";
    EXPECT_TRUE(button(UITutorial::PreviousButton).interactable());
    press(UITutorial::PreviousButton);
    EXPECT_EQ(tutorial().CurrentTutorialPageIndex(), 1);
    EXPECT_EQ(selectedDot(), 1);

    press(UITutorial::CloseButton);
    frames(30);
    EXPECT_EQ(ui().ActiveUI(), UIType::Game);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(tutorial().CurrentTutorialPageIndex(), 0);
    EXPECT_EQ(selectedDot(), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(pageAnimating(i)) << "page " << i;
}

// Stopped animators leave their pictures as built: the walker back on its first waypoint, the
// captions faded out again.
TEST_F(UITutorialTest, ClosingMidAnimationLeavesNoHalfWayValues)
{
    loadWithTutorial();
    auto* walk = page(0).getComponentInChildren<UIRectAnchoredPositionAnimator>(true);
    RectTransform& walker = *walk->getComponent<RectTransform>();
    // Taken before Play, so it is the position as built, which the end of the test compares with
    // exactly.
    const Vector2 start = walker.anchoredPosition();
    press(UIMainMenu::PlayButton);
    frames(50);
    EXPECT_NE(walker.anchoredPosition(), start) << "it walks while the game is paused";
    press(UITutorial::CloseButton);
    frames(1);
    EXPECT_EQ(walker.anchoredPosition(), start);
}

TEST_F(UITutorialTest, ItOpensAtTheFirstRunOfALaunchOnlyWhileSwitchedOn)
{
    struct Case {
        const char* what;
        bool enabled;
        int runs;
        bool opens;
    };
    for (const Case c : {Case{"first run", true, 1, true}, Case{"second run", true, 2, false},
                         Case{"switched off", false, 1, false}}) {
        load();
        record().TutorialEnabled = c.enabled;
        // Plays the runs before the one under test: with runs at 1 the body is skipped, with 2 it
        // goes once through play, a failed run and back to the main menu.
        for (int run = 1; run < c.runs; ++run) {
            press(UIMainMenu::PlayButton);
            frames(62);
            // The first run may have opened the tutorial, which pauses the game, so it is closed
            // before the run is failed.
            if (ui().ActiveUI() == UIType::Tutorial)
                press(UITutorial::CloseButton);
            frames(30);
            failRun();
            frames(30);
            press(UIGameOver::MainMenuButton);
            frames(30);
        }
        press(UIMainMenu::PlayButton);
        frames(30);
        EXPECT_EQ(ui().ActiveUI(), c.opens ? UIType::Tutorial : UIType::Game) << c.what;
        // The case that opens the tutorial ends with the game paused, so the scene and the time
        // scale are both put back before the next case loads.
        engine.scene().destroyAll();
        Time::setTimeScale(1.0f);
    }
}

}  // namespace
