/*
 * Lays out the children of a scroll view's content as pages and glides the content from one to
 * another. Creation computes a list of content positions, one per page, and everything after it
 * works from that list. Buttons, swipes and released drags choose an index; LerpToPage turns it
 * into a target and sets the glide flag, and tick moves the content until it arrives. The current
 * page changes when a glide starts, not when it ends, so it names the page aimed at.
 */
#include "game/progress/UIScrollRectSnapScroll.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/audio/AudioController.h"
#include "game/debug/Debug.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Vector2 Centre{0.5f, 0.5f};

void centreOnParent(RectTransform& rect)
{
    rect.setAnchors(Centre, Centre);
    rect.setPivot(Centre);
}

}  // namespace

UIScrollRectSnapScroll::UIScrollRectSnapScroll(const SceneSettings& settings)
    : _startPage(settings.startPage),
      _fastSwipeThresholdTime(settings.fastSwipeThresholdTime),
      _fastSwipeThresholdDistance(settings.fastSwipeThresholdDistance),
      _decelerationRate(settings.decelerationRate),
      _previousPageButton(settings.previousPageButton),
      _previousPageButtonChildImage(settings.previousPageButtonChildImage),
      _nextPageButton(settings.nextPageButton),
      _nextPageButtonChildImage(settings.nextPageButtonChildImage),
      _childFadeAmount(settings.childFadeAmount)
{
}

void UIScrollRectSnapScroll::onCreate()
{
    _scrollRect = getComponent<ScrollRect>();
    _scrollRectRect = getComponent<RectTransform>();
    _containerRect = _scrollRect ? _scrollRect->content() : nullptr;
    // The other methods use these pointers unchecked. Leaving here keeps the page count at 0,
    // which makes LerpToPage return before it touches the empty position list.
    if (!_scrollRect || !_scrollRectRect || !_containerRect) {
        Debug::LogError("The pager needs a scroll view with a content on its own object.");
        setEnabled(false);
        return;
    }
    _pageCount = _containerRect->transform().childCount();
    _horizontal = _scrollRect->horizontal() && !_scrollRect->vertical();
    const bool vertical = _scrollRect->vertical() && !_scrollRect->horizontal();
    // Reached with both directions set and also with neither; either way the view ends up
    // horizontal.
    if (!_horizontal && !vertical) {
        Debug::Log(BothDirectionsMessage);
        _horizontal = true;
        _scrollRect->setHorizontal(true);
        _scrollRect->setVertical(false);
    }
    _scrollRect->setInertia(false);
    _lerp = false;
    // The order matters: the glide looks its target up in the list built here, and the button
    // check reads the current page that the glide sets.
    SetPagePositions();
    LerpToPage(_startPage);
    ButtonPageCheck();
}

void UIScrollRectSnapScroll::SetPagePositions()
{
    // Whole units, and every half truncated, so the pages sit on whole positions.
    const Vector2 viewSize = _scrollRectRect->size();
    const int size = static_cast<int>(_horizontal ? viewSize.x : viewSize.y);
    // One page length is the upper bound for a swipe; a drag that long goes to the nearest page
    // instead.
    _fastSwipeThresholdMaxLimit = size;
    const int total = _pageCount * size;
    const float half = static_cast<float>(total / 2);
    centreOnParent(*_containerRect);
    _containerRect->setSizeDelta(_horizontal ? Vector2{static_cast<float>(total), 0.0f}
                                             : Vector2{0.0f, static_cast<float>(total)});
    SetContentPosition(_horizontal ? Vector2{half, 0.0f} : Vector2{0.0f, half});
    _pagePositionList.clear();
    _pagePositionList.reserve(static_cast<size_t>(_pageCount));
    const Transform& container = _containerRect->transform();
    for (int i = 0; i < _pageCount; ++i) {
        // Centre of page i measured from the content's centre. Three pages of 300 give a total of
        // 900 and offsets of 150 - 450 + i * 300, that is -300, 0 and 300. A vertical pager
        // negates them, so the first page is at the top.
        const float offset = static_cast<float>(size / 2 - total / 2 + i * size);
        const Vector2 position = _horizontal ? Vector2{offset, 0.0f} : Vector2{0.0f, -offset};
        if (auto* page = container.child(i)->sceneObject().getComponent<RectTransform>()) {
            centreOnParent(*page);
            page->setAnchoredPosition(position);
        }
        // The content has to move opposite to a page's offset to centre it: a page at 300 needs
        // the content at -300. A child without a RectTransform still gets an entry, so list
        // indices stay equal to child indices.
        _pagePositionList.push_back(-position);
    }
}

// --- paging ----------------------------------------------------------------------------------

void UIScrollRectSnapScroll::LerpToPage(int index)
{
    // A content without pages has nowhere to go.
    if (_pageCount == 0)
        return;
    // Stepping past either end lands on the end page again, so the callers below need no range
    // check of their own.
    index = std::clamp(index, 0, _pageCount - 1);
    _lerpTo = _pagePositionList[static_cast<size_t>(index)];
    _currentPage = index;
    _lerp = true;
    // Invoked last, so a listener that asks for the current page already gets the new one.
    _onLerpToPage.invoke(index);
}

void UIScrollRectSnapScroll::SetPage(int index)
{
    PlayClickSound();
    LerpToPage(index);
    ButtonPageCheck();
}

void UIScrollRectSnapScroll::NextPage()
{
    SetPage(_currentPage + 1);
}

void UIScrollRectSnapScroll::PreviousPage()
{
    SetPage(_currentPage - 1);
}

void UIScrollRectSnapScroll::FirstPage()
{
    LerpToPage(0);
    ButtonPageCheck();
}

void UIScrollRectSnapScroll::LastPage()
{
    // One past the last index; the clamp in LerpToPage brings it back to the last page.
    LerpToPage(_pageCount);
    ButtonPageCheck();
}

void UIScrollRectSnapScroll::SetPageNoAnimation(int index)
{
    PlayClickSound();
    if (_pageCount == 0)
        return;
    // Clamped like a glide: a page outside the list has no position to jump to.
    _currentPage = std::clamp(index, 0, _pageCount - 1);
    SetContentPosition(_pagePositionList[static_cast<size_t>(_currentPage)]);
    // A glide still under way would otherwise pull the content back towards its old target on the
    // next tick.
    _lerp = false;
    StopScrolling();
    ButtonPageCheck();
}

int UIScrollRectSnapScroll::GetNearestPage() const
{
    const Vector2 position = ContentPosition();
    // Returned as it is when there are no pages.
    int nearest = _currentPage;
    float nearestDistance = 0.0f;
    for (size_t i = 0; i < _pagePositionList.size(); ++i) {
        const float distance = (_pagePositionList[i] - position).sqrLength();
        // The strict comparison keeps the earlier page when two are equally near. Squared lengths
        // order the same way as lengths and spare the root.
        if (i == 0 || distance < nearestDistance) {
            nearest = static_cast<int>(i);
            nearestDistance = distance;
        }
    }
    return nearest;
}

// --- the buttons -------------------------------------------------------------------------------

void UIScrollRectSnapScroll::ButtonPageCheck()
{
    // Both buttons have to be wired; with just one, its state is left alone.
    if (!_previousPageButton || !_nextPageButton)
        return;
    SetButton(_previousPageButton, _previousPageButtonChildImage, _currentPage != 0);
    SetButton(_nextPageButton, _nextPageButtonChildImage, _currentPage + 1 != _pageCount);
}

void UIScrollRectSnapScroll::SetButton(Button* button, Graphic* childImage, bool interactable)
{
    button->setInteractable(interactable);
    if (childImage)
        childImage->setAlpha(interactable ? 1.0f : _childFadeAmount);
}

// --- frame and drags ---------------------------------------------------------------------------

void UIScrollRectSnapScroll::tick()
{
    if (!_lerp)
        return;
    // At the default rate of 25, a frame of 0.016 s covers 0.4 of the remaining way: 300 units
    // become 180, then 108. The cap stops a long frame from overshooting the page.
    const float t = std::min(_decelerationRate * Time::unscaledDeltaTime(), 1.0f);
    const Vector2 position = Vector2::lerp(ContentPosition(), _lerpTo, t);
    // Each step covers just a share of the way, so the glide would creep on without this snap. The
    // limit is squared: 0.25 means within half a unit.
    if ((position - _lerpTo).sqrLength() < 0.25f) {
        SetContentPosition(_lerpTo);
        _lerp = false;
        StopScrolling();
        return;
    }
    SetContentPosition(position);
}

void UIScrollRectSnapScroll::onDragBegin(const PointerEvent&)
{
    // A drag stops a glide.
    _dragging = false;
    _lerp = false;
}

void UIScrollRectSnapScroll::onDragMove(const PointerEvent&)
{
    // Only the first move of a drag gets past this, so time and distance count from that move, not
    // from the press.
    if (_dragging)
        return;
    _dragging = true;
    _timeStamp = Time::unscaledTime();
    _startPosition = ContentPosition();
}

void UIScrollRectSnapScroll::onDragEnd(const PointerEvent&)
{
    // A drag that never moved the content has no start to measure from.
    if (!_dragging)
        return LerpToPage(GetNearestPage());
    const Vector2 current = ContentPosition();
    // Positive means towards the next page on either axis: later pages need a smaller content x
    // but a larger content y. Horizontally, going from 0 to -40 gives 40.
    const float moved = _horizontal ? _startPosition.x - current.x : current.y - _startPosition.y;
    const float distance = std::fabs(moved);
    // All three bounds are strict. With pages of 300 and the default distance of 3, a drag in time
    // counts as a swipe when it moves between 3 and 300 units.
    const bool fastSwipe = Time::unscaledTime() - _timeStamp < _fastSwipeThresholdTime &&
                           distance > static_cast<float>(_fastSwipeThresholdDistance) &&
                           distance < static_cast<float>(_fastSwipeThresholdMaxLimit);
    if (fastSwipe) {
        // The step is taken from the current page, not from the page nearest to where the content
        // was dragged.
        if (moved > 0.0f)
            NextPage();
        else
            PreviousPage();
    } else {
        LerpToPage(GetNearestPage());
    }
    _dragging = false;
}

// --- helpers -------------------------------------------------------------------------------------

void UIScrollRectSnapScroll::PlayClickSound()
{
    AudioController::Play(AudioController::SoundEffectType::ButtonClick);
}

Vector2 UIScrollRectSnapScroll::ContentPosition() const
{
    return _containerRect->anchoredPosition();
}

void UIScrollRectSnapScroll::SetContentPosition(Vector2 position)
{
    _containerRect->setAnchoredPosition(position);
}

void UIScrollRectSnapScroll::StopScrolling()
{
    _scrollRect->stopMovement();
}
