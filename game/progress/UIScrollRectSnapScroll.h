#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/ScrollDragHandler.h"
#include "engine/ui/UIEvent.h"

#include <vector>

class Button;
class Graphic;
class RectTransform;
class ScrollRect;

// Turns a scroll view whose content holds equally sized pages into a pager. It sits on the scroll
// view's own object and follows the view's drags: the pages are laid out side by side (or one above
// the other) once at creation, a drag moves them with the finger, and a released drag glides to a
// page: the next or previous one after a quick swipe, otherwise the nearest. Optional previous and
// next buttons are disabled, their icons dimmed, at the ends.
//
// The view scrolls along one axis, which gives the direction; its own coasting is switched off,
// since the glide is the pager's. The content and its pages are anchored at their parents' centres,
// so a page's position is its centre. Glides run on unscaled time: the pager works while the game
// is paused.
class UIScrollRectSnapScroll : public Component, public ScrollDragHandler {
public:
    static constexpr const char* BothDirectionsMessage =
        "Do not set both horizontal and vertical direction, choose only one. Defaulting to horizontal.";

    // Scene data; the defaults are those of a new component.
    struct SceneSettings {
        int startPage = 0;
        // A drag shorter than this (unscaled seconds) that moves more than the distance below and
        // less than a page is a swipe to the neighbouring page.
        float fastSwipeThresholdTime = 20.0f;
        int fastSwipeThresholdDistance = 3;
        // The glide covers this share of the remaining way per second (at most all of it per frame).
        float decelerationRate = 25.0f;
        // The buttons' icons: an image or a glyph.
        Button* previousPageButton = nullptr;
        Graphic* previousPageButtonChildImage = nullptr;
        Button* nextPageButton = nullptr;
        Graphic* nextPageButtonChildImage = nullptr;
        // The alpha of a button's icon at the end where the button is disabled.
        float childFadeAmount = 0.6f;
    };

    UIScrollRectSnapScroll() : UIScrollRectSnapScroll(SceneSettings{}) {}
    explicit UIScrollRectSnapScroll(const SceneSettings& settings);

    int CurrentPage() const { return _currentPage; }
    int GetCurrentPage() const { return _currentPage; }
    int PageCount() const { return _pageCount; }
    bool Horizontal() const { return _horizontal; }
    bool Dragging() const { return _dragging; }
    bool Lerping() const { return _lerp; }
    // The content position that centres each page.
    const std::vector<Vector2>& PagePositions() const { return _pagePositionList; }
    bool OnFirstPage() const { return _currentPage == 0; }
    bool OnLastPage() const { return _currentPage + 1 == _pageCount; }

    // Runs with the page whenever a glide to it starts; the shop previews that page's skin.
    UIEvent<int>& onLerpToPage() { return _onLerpToPage; }

    // Starts the glide to a page (clamped to the pages).
    void LerpToPage(int index);
    // With the click sound: a glide to a page, then the buttons checked.
    void SetPage(int index);
    void NextPage();
    void PreviousPage();
    // Without a sound.
    void FirstPage();
    void LastPage();
    // With the click sound: straight to a page (clamped), without a glide and without telling the
    // listeners of onLerpToPage.
    void SetPageNoAnimation(int index);
    // The buttons' interactable state and their icons' alpha, from the current page.
    void ButtonPageCheck();
    void SetPagePositions();
    // The page whose centre lies nearest the content's position; the lower page on a tie.
    int GetNearestPage() const;

    void onCreate() override;
    void tick() override;
    void onDragBegin(const PointerEvent& event) override;
    void onDragMove(const PointerEvent& event) override;
    void onDragEnd(const PointerEvent& event) override;

private:
    void PlayClickSound();
    void SetButton(Button* button, Graphic* childImage, bool interactable);
    Vector2 ContentPosition() const;
    void SetContentPosition(Vector2 position);
    void StopScrolling();

    int _startPage;
    float _fastSwipeThresholdTime;
    int _fastSwipeThresholdDistance;
    float _decelerationRate;
    Button* _previousPageButton;
    Graphic* _previousPageButtonChildImage;
    Button* _nextPageButton;
    Graphic* _nextPageButtonChildImage;
    float _childFadeAmount;
    int _fastSwipeThresholdMaxLimit = 0;
    ScrollRect* _scrollRect = nullptr;
    RectTransform* _scrollRectRect = nullptr;
    RectTransform* _containerRect = nullptr;
    bool _horizontal = true;
    int _pageCount = 0;
    int _currentPage = 0;
    bool _lerp = false;
    Vector2 _lerpTo{};
    std::vector<Vector2> _pagePositionList;
    bool _dragging = false;
    double _timeStamp = 0.0;
    Vector2 _startPosition{};
    UIEvent<int> _onLerpToPage;
};
