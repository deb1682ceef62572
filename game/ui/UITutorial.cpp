/*
 * Builds the how-to-play pop-up and runs its paged, animated card. Build makes the view, the pager
 * and the first index dot before it creates the component, because onCreate looks up the pager and
 * SetupTutorial fills in the remaining dots. The current page index is the shared state: buttons
 * change it and then move the pager, while a swipe moves the pager first and comes back through
 * FollowPager. Both paths end in ShowPage, which clamps the index, relights the dots and swaps the
 * running animations. Display pauses the game and Hide resumes it, so the two belong in pairs.
 */
#include "game/ui/UITutorial.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/progress/UIScrollRectSnapScroll.h"
#include "game/services/AnalyticsController.h"
#include "game/state/GameController.h"
#include "game/ui/TutorialPages.h"
#include "game/ui/UIScreenBuilder.h"
#include "game/ui/animators/UIImageColorAnimator.h"
#include "game/ui/animators/UIImageSpriteAnimator.h"
#include "game/ui/animators/UIRectAnchoredPositionAnimator.h"
#include "game/ui/animators/UIRectDoubleScaleAnimator.h"
#include "game/ui/animators/UIRectPunchScaleAnimator.h"
#include "game/ui/animators/UIRectRotationAnimator.h"
#include "game/ui/animators/UIRectScaleAnimator.h"
#include "game/ui/animators/UIRectSizeDeltaAnimator.h"
#include "game/ui/animators/UITextAlphaAnimator.h"
#include "game/ui/animators/UITextColorAnimator.h"
#include "game/world/SavedRecord.h"

#include <nlohmann/json.hpp>
#include <string>

namespace {

// The card, from its top: the title, the pages, the row of the dots between the page buttons, and
// the close button. It fits the lowest safe area (3:4) with room to spare.
constexpr float PagesTop = 170.0f;
constexpr float DotsRowTop = PagesTop + TutorialPages::PageSize.y + 20.0f;
constexpr float PageButtonSize = 110.0f;
// The offsets chain downwards, so changing one row shifts those below it and the card's height.
// Apart from the page itself the rows take 530 units: 170 + 20 + 110 + 40 + 150 + 40. A safe
// height of 1580 therefore leaves at most 1050 for a page.
constexpr float CloseTop = DotsRowTop + PageButtonSize + 40.0f;
constexpr float CardHeight = CloseTop + UIStyle::ButtonHeight + UIStyle::Padding;
constexpr float DotSize = 22.0f;
// Measured from centre to centre, so 22-unit dots have 22 units between them. The selected dot
// grows to about 32 units, which still leaves about 17 to its neighbour.
constexpr float DotSpacing = 44.0f;
constexpr Vector2 SelectedDotScale{1.45f, 1.45f};
// A quick drag over the pages is a swipe to the next or the previous one.
constexpr float SwipeTime = 0.3f;

// The page animators the tutorial drives: of each kind, the first one found on a page.
template <class... Kinds> struct AnimatorKinds {
    // The fold calls ForFirst once per kind, in the order of the list. A second animator of the
    // same kind on a page is not passed on, so the tutorial neither starts nor stops it.
    template <class F> static void ForFirstOfEach(const SceneObject& page, F&& action)
    {
        (ForFirst<Kinds>(page, action), ...);
    }
    template <class Kind, class F> static void ForFirst(const SceneObject& page, F& action)
    {
        // A page without this kind is simply passed over, so pages may carry any mix of the listed
        // kinds.
        if (Kind* animator = page.getComponentInChildren<Kind>(true))
            action(*animator);
    }
};
using PageAnimators =
    AnimatorKinds<UIImageColorAnimator, UIImageSpriteAnimator, UIRectAnchoredPositionAnimator, UIRectDoubleScaleAnimator,
                  UIRectPunchScaleAnimator, UIRectRotationAnimator, UIRectScaleAnimator, UIRectSizeDeltaAnimator,
                  UITextAlphaAnimator, UITextColorAnimator>;

// One dot of the page index, centred on its container.
Template dotTemplate()
{
    return Template(UITutorial::DotName, [](SceneObject& root) {
        RectTransform& rect = root.addComponent<RectTransform>();
        rect.setSizeDelta({DotSize, DotSize});
        Image& dot = root.addComponent<Image>();
        // Half the side as radius turns the square image into a disc.
        dot.setCornerRadius(DotSize * 0.5f);
        dot.setRaycastTarget(false);
    });
}

// A round button beside the dots with a triangle pointing the way it turns.
Button& pageButton(const char* name, RectTransform& card, const char* glyph, float side)
{
    Button& button = UIBuilder::createButton(name, card, glyph, UIStyle::SurfaceRaised, UIStyle::TextLight);
    // Puts the button's outer edge in line with the page's edge. For a page 800 wide, x is 345 to
    // either side, so the button covers 290 to 400 from the centre.
    const float x = side * (TutorialPages::PageSize.x - PageButtonSize) * 0.5f;
    UIBuilder::place(button.rectTransform(), {0.5f, 1.0f}, {PageButtonSize, PageButtonSize}, {x, -DotsRowTop});
    if (auto* image = button.getComponent<Image>())
        image->setCornerRadius(PageButtonSize * 0.5f);
    return button;
}

}  // namespace

UIScreen& UITutorial::Build(UIScreenBuilder& builder)
{
    const UIScreenBuilder::Screen s = builder.screen("UITutorial");
    RectTransform& card = builder.card(*s.content, CardHeight);
    builder.cardTitle(card, "HOW TO PLAY");

    ScrollRect& view = UIBuilder::createScrollView("Tutorial Pages", card, true, false);
    UIScreenBuilder::fromTop(view.rectTransform(), PagesTop, TutorialPages::PageSize);
    TutorialPages::Build(builder, *view.content());

    Button& previous = pageButton(PreviousButton, card, "\u25C0", -1.0f);
    Button& next = pageButton(NextButton, card, "\u25B6", 1.0f);
    UIScrollRectSnapScroll::SceneSettings paging;
    paging.fastSwipeThresholdTime = SwipeTime;
    paging.previousPageButton = &previous;
    paging.previousPageButtonChildImage = previous.getComponentInChildren<Text>();
    paging.nextPageButton = &next;
    paging.nextPageButtonChildImage = next.getComponentInChildren<Text>();
    // The pager must sit under the screen before onCreate runs, which finds it by searching the
    // children.
    view.sceneObject().addComponent<UIScrollRectSnapScroll>(paging);

    RectTransform& dots = UIBuilder::createRect("Tutorial Page Index", card);
    // The width is what the two page buttons leave free, and the height is theirs, so dots centred
    // in this row line up with the middle of the buttons.
    UIScreenBuilder::fromTop(dots, DotsRowTop, {TutorialPages::PageSize.x - 2.0f * PageButtonSize, PageButtonSize});
    SceneSettings settings;
    settings.tutorialPageIndexTemplate = dotTemplate();
    // The first dot is made here; SetupTutorial counts on it and adds copies from the second page
    // on.
    settings.tutorialPageIndexTemplate.instantiate(&dots.transform());
    settings.tutorialPageIndexSpacing = DotSpacing;
    settings.tutorialPageContainer = view.content();
    settings.tutorialPageIndexContainer = &dots;
    settings.previousTutorialPageButtonObject = &previous.sceneObject();
    settings.nextTutorialPageButtonObject = &next.sceneObject();
    settings.tutorialPageIndexData.Color = UIStyle::Disabled;
    settings.selectedTutorialPageIndexData.Color = UIStyle::Primary;
    settings.selectedTutorialPageIndexData.Scale = SelectedDotScale;
    Button& close = builder.primary(CloseButton, card, "GOT IT", CloseTop);

    UITutorial& tutorial = builder.finish<UITutorial>(s, UIScreenBuilder::PopUp, std::move(settings));
    // The clicks go to the tutorial and not straight to the pager, so that the page index, the
    // dots and the animations change together with the view.
    previous.onClick().addListener([&tutorial] { tutorial.PreviousTutorialPage(); });
    next.onClick().addListener([&tutorial] { tutorial.NextTutorialPage(); });
    builder.request(close, &UIController::UIHide);
    return tutorial;
}

// The page container, the dot container and both button objects are used without a null check in
// SetupTutorial, so the settings must supply them. The template is moved out of the settings.
UITutorial::UITutorial(SceneSettings settings)
    : UIScreen(ScreenType),
      _tutorialEnabled(settings.tutorialEnabled),
      _displayType(settings.displayType),
      _tutorialPageContainer(settings.tutorialPageContainer),
      _tutorialPageIndexContainer(settings.tutorialPageIndexContainer),
      _tutorialPageIndexTemplate(std::move(settings.tutorialPageIndexTemplate)),
      _tutorialPageIndexSpacing(settings.tutorialPageIndexSpacing),
      _previousTutorialPageButtonObject(settings.previousTutorialPageButtonObject),
      _nextTutorialPageButtonObject(settings.nextTutorialPageButtonObject),
      _tutorialPageIndexData(settings.tutorialPageIndexData),
      _selectedTutorialPageIndexData(settings.selectedTutorialPageIndexData)
{
}

// --- lifecycle ---------------------------------------------------------------------------------

void UITutorial::onCreate()
{
    UIScreen::onCreate();
    _tutorialPageUIScrollRectSnapScroll = getComponentInChildren<UIScrollRectSnapScroll>(true);
    // The pager is optional: without one the buttons still change the index, the dots and the
    // animations, but there are no swipes to follow.
    if (_tutorialPageUIScrollRectSnapScroll)
        _tutorialPageUIScrollRectSnapScroll->onLerpToPage().addListener([this](int page) { FollowPager(page); });
    SetupTutorial();
    publishState();
}

void UITutorial::onDestroy()
{
    // The published readers capture this object, so they have to go before it does. The engine
    // itself may already be gone.
    if (Engine* engine = Engine::instance())
        engine->state().unpublish(this);
}

// Meant to run once, from onCreate: it appends to the page and animator lists, so a second run
// would count every page twice.
void UITutorial::SetupTutorial()
{
    for (Transform* page : _tutorialPageContainer->transform().children()) {
        _tutorialPageList.push_back(&page->sceneObject());
        // Found once: a page keeps its animators, and opening the tutorial should not search for them.
        std::vector<LoopingAnimator*>& animators = _tutorialPageAnimators.emplace_back();
        // The list at position n belongs to page n, and a page without animators still gets an
        // empty one. That keeps the two vectors in step, so one index serves both.
        PageAnimators::ForFirstOfEach(page->sceneObject(), [&](LoopingAnimator& animator) { animators.push_back(&animator); });
    }
    // With a single page there is nothing to turn to, so the dots and both buttons are hidden.
    const bool paged = _tutorialPageList.size() > 1;
    for (SceneObject* object : {&_tutorialPageIndexContainer->sceneObject(), _previousTutorialPageButtonObject,
                                _nextTutorialPageButtonObject})
        object->setActive(paged);
    _currentTutorialPageIndex = 0;
    _maxTutorialPages = static_cast<int>(_tutorialPageList.size());

    Transform& dots = _tutorialPageIndexContainer->transform();
    // Starts at 2 because the container already holds the first dot. Four pages add the copies
    // (2), (3) and (4).
    for (int i = 2; i <= _maxTutorialPages; ++i) {
        SceneObject& dot = _tutorialPageIndexTemplate.instantiate(&dots);
        dot.setName(std::string(DotName) + " (" + std::to_string(i) + ")");
    }
    // A row centred on the container, one spacing from centre to centre.
    const float first = -0.5f * _tutorialPageIndexSpacing * static_cast<float>(dots.childCount() - 1);
    // Four dots at a spacing of 44 start at -66 and follow at -22, 22 and 66.
    for (int i = 0; i < dots.childCount(); ++i)
        if (auto* rect = dots.child(i)->sceneObject().getComponent<RectTransform>())
            rect->setAnchoredPosition({first + _tutorialPageIndexSpacing * static_cast<float>(i), 0.0f});
    // Collected only after the copies exist, so that the page index can pick its dot from the
    // array.
    _tutorialPageIndexContainer->sceneObject().getComponentsInChildren<Image>(_tutorialPageIndexArray, true);
    RefreshTutorialPageIndex();
    StopAllTutorialPageAnimations();
}

// --- showing ---------------------------------------------------------------------------------

void UITutorial::DisplayTutorial()
{
    // Both switches must be on, the screen's own and the one in the saved record. After that, any
    // display type but Always also needs a play counter of at most 1.
    if (!_tutorialEnabled || !SavedRecord::data().TutorialEnabled)
        return;
    if (_displayType == DisplayType::Always || GameController::Instance->GamePlayCounter() <= 1)
        Controller().DisplayUITutorial();
}

void UITutorial::Display(bool displayUIBackground)
{
    DisplayScreen(displayUIBackground);
    GameController::Instance->PauseGame();
    FirstTutorialPage();
    AnalyticsController::Send("UITutorial");
}

void UITutorial::Hide(bool hideUIBackground)
{
    HideScreen(hideUIBackground);
    GameController::Instance->ResumeGame();
    // The next showing starts on the first page; nothing of the hidden pages plays meanwhile.
    FirstTutorialPage();
    // Has to come after FirstTutorialPage, which starts the first page's animations through
    // ShowPage; the other way round they would keep running while hidden.
    StopAllTutorialPageAnimations();
}

// --- pages -----------------------------------------------------------------------------------

void UITutorial::FirstTutorialPage()
{
    // Set before the pager moves, so that its report of page 0 finds nothing changed in
    // FollowPager. ShowPage below then restarts the page even when it was already the current one.
    _currentTutorialPageIndex = 0;
    if (_tutorialPageUIScrollRectSnapScroll) {
        _tutorialPageUIScrollRectSnapScroll->LerpToPage(0);
        _tutorialPageUIScrollRectSnapScroll->ButtonPageCheck();
    }
    ShowPage(0);
}

void UITutorial::NextTutorialPage()
{
    // May step past the last page for a moment; ShowPage brings it back. With four pages, 3
    // becomes 4 and is clamped to 3.
    ++_currentTutorialPageIndex;
    if (_tutorialPageUIScrollRectSnapScroll)
        _tutorialPageUIScrollRectSnapScroll->SetPageNoAnimation(_tutorialPageUIScrollRectSnapScroll->CurrentPage() + 1);
    ShowPage(_currentTutorialPageIndex);
}

void UITutorial::PreviousTutorialPage()
{
    // On the first page this gives -1, which ShowPage clamps to 0.
    --_currentTutorialPageIndex;
    if (_tutorialPageUIScrollRectSnapScroll)
        _tutorialPageUIScrollRectSnapScroll->SetPageNoAnimation(_tutorialPageUIScrollRectSnapScroll->CurrentPage() - 1);
    ShowPage(_currentTutorialPageIndex);
}

void UITutorial::FollowPager(int page)
{
    // After a button press the index already matches, and showing the page again would restart its
    // animations. A swipe arrives with a different page and goes through.
    if (page != _currentTutorialPageIndex)
        ShowPage(page);
}

// The one place where a page change takes effect. It needs at least one page, since the upper
// bound of the clamp must not fall below 0.
void UITutorial::ShowPage(int index)
{
    // The page buttons are dimmed at the ends, so the index stays within the pages.
    _currentTutorialPageIndex = std::clamp(index, 0, _maxTutorialPages - 1);
    RefreshTutorialPageIndex();
    // The previous index is already overwritten here, so the animators of all pages are stopped
    // instead of just those of the page being left.
    StopAllTutorialPageAnimations();
    StartAnimationsCurrentTutorialPage();
}

void UITutorial::RefreshTutorialPageIndex()
{
    const auto look = [](Image& dot, const TutorialPageIndexData& data) {
        dot.setSprite(data.Sprite);
        dot.setColor(data.Color);
        dot.rectTransform().setLocalScale({data.Scale.x, data.Scale.y, 0.0f});
    };
    // Every dot is reset before one is lit, so the previously selected dot need not be remembered.
    for (Image* dot : _tutorialPageIndexArray)
        look(*dot, _tutorialPageIndexData);
    if (_currentTutorialPageIndex < static_cast<int>(_tutorialPageIndexArray.size()))
        look(*_tutorialPageIndexArray[static_cast<size_t>(_currentTutorialPageIndex)], _selectedTutorialPageIndexData);
}

void UITutorial::StartAnimationsCurrentTutorialPage()
{
    // Only the upper end is checked, because ShowPage has already ruled out a negative index.
    if (_currentTutorialPageIndex >= static_cast<int>(_tutorialPageAnimators.size()))
        return;
    for (LoopingAnimator* animator : _tutorialPageAnimators[static_cast<size_t>(_currentTutorialPageIndex)])
        animator->StartAnimation();
}

// Also reaches animators that were never started, as in SetupTutorial, so StopAnimation has to
// accept an idle one.
void UITutorial::StopAllTutorialPageAnimations()
{
    for (const std::vector<LoopingAnimator*>& animators : _tutorialPageAnimators)
        for (LoopingAnimator* animator : animators)
            animator->StopAnimation();
}

// --- state dump --------------------------------------------------------------------------------

void UITutorial::publishState()
{
    StateRegistry& state = Engine::instance()->state();
    // Counted from 0, while tutorial.pages is a count: the last of four pages reads 3 beside 4.
    // The readers fetch the members when called, so page changes need no publishing.
    state.publish("tutorial.page", this, [this] { return nlohmann::ordered_json(_currentTutorialPageIndex); });
    state.publish("tutorial.pages", this, [this] { return nlohmann::ordered_json(_maxTutorialPages); });
}
