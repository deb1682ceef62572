#pragma once

#include "engine/core/Template.h"
#include "game/ui/TutorialPageIndexData.h"
#include "game/ui/UIScreen.h"

#include <vector>

class Image;
class LoopingAnimator;
class RectTransform;
class SceneObject;
class UIScreenBuilder;
class UIScrollRectSnapScroll;

// The paged explanation of the controls. It opens over the in-game screen at the start of a run
// (the first of each launch, or every run), pauses the game while it is up and is left through its
// close button. Previous and next step through the pages, a row of dots marks the current one,
// and only the current page's animators play.
class UITutorial : public UIScreen {
public:
    enum class DisplayType { FirstLaunch = 0, Always = 1 };

    static constexpr UIController::UIType ScreenType = UIController::UIType::Tutorial;
    static constexpr const char* PreviousButton = "TutorialPrevious";
    static constexpr const char* NextButton = "TutorialNext";
    static constexpr const char* CloseButton = "TutorialClose";
    static constexpr const char* DotName = "Tutorial Page Selected";

    // Scene data.
    struct SceneSettings {
        bool tutorialEnabled = true;
        DisplayType displayType = DisplayType::FirstLaunch;
        // Its children are the pages, in order.
        RectTransform* tutorialPageContainer = nullptr;
        // Holds the dots; its first child is the dot the others are made like, from the template.
        RectTransform* tutorialPageIndexContainer = nullptr;
        Template tutorialPageIndexTemplate;
        // The distance from one dot's centre to the next.
        float tutorialPageIndexSpacing = 0.0f;
        SceneObject* previousTutorialPageButtonObject = nullptr;
        SceneObject* nextTutorialPageButtonObject = nullptr;
        TutorialPageIndexData tutorialPageIndexData;
        TutorialPageIndexData selectedTutorialPageIndexData;
    };

    explicit UITutorial(SceneSettings settings);
    static UIScreen& Build(UIScreenBuilder& builder);

    int CurrentTutorialPageIndex() const { return _currentTutorialPageIndex; }
    int MaxTutorialPages() const { return _maxTutorialPages; }

    void onCreate() override;
    void onDestroy() override;

    // The start-of-run check of the in-game screen: opens the tutorial when it is switched on, in
    // the scene and in the player's settings, and is due.
    void DisplayTutorial();
    void Display(bool displayUIBackground) override;
    void Hide(bool hideUIBackground) override;

    void FirstTutorialPage();
    void NextTutorialPage();
    void PreviousTutorialPage();

private:
    void SetupTutorial();
    // Each dot in the look of the others, the current page's in the selected look.
    void RefreshTutorialPageIndex();
    void StartAnimationsCurrentTutorialPage();
    void StopAllTutorialPageAnimations();
    // The pager glided to a page of its own accord (a swipe): the index follows it.
    void FollowPager(int page);
    void ShowPage(int index);
    void publishState();

    bool _tutorialEnabled;
    DisplayType _displayType;
    RectTransform* _tutorialPageContainer;
    RectTransform* _tutorialPageIndexContainer;
    Template _tutorialPageIndexTemplate;
    float _tutorialPageIndexSpacing;
    SceneObject* _previousTutorialPageButtonObject;
    SceneObject* _nextTutorialPageButtonObject;
    TutorialPageIndexData _tutorialPageIndexData;
    TutorialPageIndexData _selectedTutorialPageIndexData;
    UIScrollRectSnapScroll* _tutorialPageUIScrollRectSnapScroll = nullptr;
    int _maxTutorialPages = 1;
    int _currentTutorialPageIndex = 0;
    std::vector<SceneObject*> _tutorialPageList;
    std::vector<std::vector<LoopingAnimator*>> _tutorialPageAnimators;  // of each kind the first, per page
    std::vector<Image*> _tutorialPageIndexArray;
};
