/*
 * Turns the pointer's state into calls on UI handlers. Each processInput takes a press, then
 * movement, then a release, then the wheel, so a press and release in one frame still arrive in
 * order. A press picks its press and drag targets, and later movement and the release go to those
 * rather than to whatever is then under the pointer. The module hooks and processInput share one
 * flag that endFrame clears, and the same flag decides how long a raycast result is kept. Handlers
 * may change the scene, so targets that must outlive a call are fields which onObjectDestroyed can
 * clear.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollWheelHandler.h"
#include "engine/ui/SelectHandler.h"
#include "engine/ui/UIBehaviour.h"

namespace {

// Points tried across a rect, each way, after its centre.
constexpr int ReachGrid = 9;

// Climbs from the candidate to the root, so a descendant at any depth counts. A null candidate
// gives false.
bool isSelfOrChild(const Transform* candidate, const Transform& object)
{
    for (; candidate; candidate = candidate->parent())
        if (candidate == &object)
            return true;
    return false;
}

// Inactive or disabled handlers do not count, so a search by findHandler goes on to the parent
// past them.
template <class H> bool hasHandler(const SceneObject& object)
{
    for (const auto& c : object.components())
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled())
            return true;
    return false;
}

// The nearest object at or above `start` with an active handler of kind H.
template <class H> SceneObject* findHandler(SceneObject* start)
{
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
        if (hasHandler<H>(t->sceneObject()))
            return &t->sceneObject();
    return nullptr;
}

// Every active handler of kind H on the object. By index: a handler may add components.
template <class H, class F> void sendTo(SceneObject* object, F&& f)
{
    // Callers pass the result of a search straight in, so null simply means nobody to tell.
    if (!object)
        return;
    const auto& components = object->components();
    // The active check is made as each component's turn comes, so a handler switched off by an
    // earlier one in the same pass gets nothing.
    for (size_t i = 0; i < components.size(); ++i)
        if (auto* h = dynamic_cast<H*>(components[i].get()); h && components[i]->isActiveAndEnabled())
            f(*h);
}

}  // namespace

EventSystem::EventSystem()
{
    _current = this;
}

EventSystem::~EventSystem()
{
    // A system created later has taken over _current, and destroying the older one must not clear
    // it.
    if (_current == this)
        _current = nullptr;
}

UIBehaviour* EventSystem::raycast(Vector2 screenPoint) const
{
    // Walked from the back, so the list has to hold the top-most canvas last. The first canvas
    // that answers ends the search.
    const auto& canvases = Canvas::activeCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (UIBehaviour* hit = (*it)->raycast(screenPoint))
            return hit;
    return nullptr;
}

std::optional<Vector2> EventSystem::reachablePoint(const RectTransform& rect) const
{
    const Canvas* canvas = rect.canvas();
    if (!canvas)
        return std::nullopt;
    const Vector2 screen = canvas->screenSize();
    // Only the part on the screen can be tapped, so the grid is spread over this clipped area and
    // not over the whole rect.
    const Rect area = rect.screenRect().intersection({0.0f, 0.0f, screen.x, screen.y});
    if (area.width <= 0.0f || area.height <= 0.0f)
        return std::nullopt;
    const auto reaches = [&](Vector2 point) {
        const UIBehaviour* hit = raycast(point);
        return hit && isSelfOrChild(&hit->transform(), rect.transform());
    };
    // This is the centre of the whole rect, which can lie off the screen when the rect is partly
    // outside, hence the contains check.
    if (const Vector2 centre = rect.screenRect().center(); area.contains(centre) && reaches(centre))
        return centre;
    for (int row = 0; row < ReachGrid; ++row)
        for (int column = 0; column < ReachGrid; ++column) {
            // Samples sit in the middle of each cell and never on the edge. An area from 0 to 90
            // gives 5, 15 and so on up to 85.
            const Vector2 point{area.x + area.width * (static_cast<float>(column) + 0.5f) / ReachGrid,
                                area.y + area.height * (static_cast<float>(row) + 0.5f) / ReachGrid};
            if (reaches(point))
                return point;
        }
    return std::nullopt;
}

bool EventSystem::isPointerOverUI() const
{
    return hitUnderPointer() != nullptr;
}

UIBehaviour* EventSystem::hitUnderPointer() const
{
    // Once a frame: the UI's answer where the pointer is when the frame first asks.
    if (!_processedThisFrame || !_hitKnown) {
        // Before processInput has run in a frame, the result is not marked as known, so each call
        // then makes a fresh raycast.
        _hitUnderPointer = raycast(Input::pointerPosition());
        _hitKnown = _processedThisFrame;
    }
    return _hitUnderPointer;
}

void EventSystem::setSelected(SceneObject* object)
{
    if (object == _selected)
        return;
    // The field changes before either callback, so handlers already see the new selection, and
    // selecting the same object again from one of them returns at once.
    SceneObject* previous = _selected;
    _selected = object;
    sendTo<SelectHandler>(previous, [](SelectHandler& h) { h.onDeselect(); });
    // Reads the field again instead of `object`, since onDeselect may have led to
    // onObjectDestroyed clearing it.
    sendTo<SelectHandler>(_selected, [](SelectHandler& h) { h.onSelect(); });
}

void EventSystem::processInput()
{
    // Set before the raycast below, because hitUnderPointer keeps its result only while this is
    // true.
    _processedThisFrame = true;
    Canvas::refreshAll();
    const Vector2 position = Input::pointerPosition();
    const Vector2 wheel = Input::mouseScrollDelta();
    const bool wheeled = wheel.x != 0.0f || wheel.y != 0.0f;
    // The walk through the canvases is taken only when a press or the wheel needs its answer;
    // isPointerOverUI asks for it when it is wanted.
    _hitKnown = false;
    UIBehaviour* hit = Input::getPointerDown() || wheeled ? hitUnderPointer() : nullptr;
    // A press and its release may both arrive within one frame (a scripted tap): press first.
    if (Input::getPointerDown())
        press(position, hit);
    // On the frame of the press the position equals _lastPosition, so this does nothing until the
    // pointer moves.
    if (_pressing)
        move(position);
    if (_pressing && Input::getPointerUp())
        release(position);
    if (hit && wheeled)
        sendTo<ScrollWheelHandler>(findHandler<ScrollWheelHandler>(&hit->sceneObject()),
                                   [&](ScrollWheelHandler& h) { h.onScrollWheel(wheel); });
}

void EventSystem::press(Vector2 position, UIBehaviour* hit)
{
    if (_pressing)
        cancelPress();  // a press we never saw end (focus lost): close it, without a click
    SceneObject* target = hit ? &hit->sceneObject() : nullptr;
    // A press on empty space, or on something without a select handler, passes null and so clears
    // the selection.
    setSelected(findHandler<SelectHandler>(target));

    _pressing = true;
    _pressPosition = position;
    _lastPosition = position;
    _dragging = false;
    _eligibleForClick = true;
    // A pointer-down handler wins over a click handler, even one nearer to the hit. The release
    // then clicks only if the nearest click handler under it is this same object.
    _pressObject = findHandler<PointerDownHandler>(target);
    if (!_pressObject)
        _pressObject = findHandler<PointerClickHandler>(target);
    _dragObject = findHandler<DragHandler>(target);
    const PointerEvent event{position, position, {}};
    sendTo<PointerDownHandler>(_pressObject, [&](PointerDownHandler& h) { h.onPointerDown(event); });
}

void EventSystem::move(Vector2 position)
{
    if (position == _lastPosition)
        return;
    const PointerEvent event{position, _pressPosition, position - _lastPosition};
    // Distance is measured from where the press began, not from the last move. With a threshold of
    // 10, a move of 6 and then 5 the same way starts the drag at 11.
    if (_dragObject && !_dragging && Vector2::distance(position, _pressPosition) >= _dragThreshold) {
        _dragging = true;
        if (_pressObject != _dragObject) {
            // The drag belongs to another object (a list under a button): the press is over.
            SceneObject* pressed = _pressObject;
            // Cleared before the call so that the release cannot send onPointerUp a second time.
            // When press and drag share one object, this branch is skipped and the release may
            // still click.
            _pressObject = nullptr;
            _eligibleForClick = false;
            sendTo<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.onPointerUp(event); });
        }
        sendTo<DragHandler>(_dragObject, [&](DragHandler& h) { h.onDragBegin(event); });
    }
    _lastPosition = position;
    // The move that starts a drag also gets here, so onDragBegin is followed by onDragMove with
    // the same event.
    if (_dragging)
        sendTo<DragHandler>(_dragObject, [&](DragHandler& h) { h.onDragMove(event); });
}

void EventSystem::release(Vector2 position)
{
    const PointerEvent event{position, _pressPosition, position - _lastPosition};
    // Targets are copied and the press is cleared before any handler runs, so isDragging() is
    // already false inside onPointerUp, onPointerClick and onDragEnd.
    SceneObject* pressed = _pressObject;
    SceneObject* dragged = _dragging ? _dragObject : nullptr;
    const bool click = _eligibleForClick && pressed;
    clearPress();
    sendTo<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.onPointerUp(event); });
    if (click) {
        // A fresh raycast, as the pointer may have left the object or onPointerUp may have changed
        // what lies there. Sliding off a button before letting go gives no click.
        UIBehaviour* hit = raycast(position);
        if (findHandler<PointerClickHandler>(hit ? &hit->sceneObject() : nullptr) == pressed)
            sendTo<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.onPointerClick(event); });
    }
    sendTo<DragHandler>(dragged, [&](DragHandler& h) { h.onDragEnd(event); });
}

void EventSystem::cancelPress()
{
    // Dropping eligibility first makes release send onPointerUp and onDragEnd but no click.
    _eligibleForClick = false;
    release(_lastPosition);
}

void EventSystem::clearPress()
{
    _pressing = false;
    _dragging = false;
    _eligibleForClick = false;
    _pressObject = nullptr;
    _dragObject = nullptr;
}

void EventSystem::fixedStep(float)
{
    // afterRoutines makes the same check, so whichever runs first does the work and the other
    // skips it.
    if (!_processedThisFrame)
        processInput();
}

void EventSystem::afterRoutines()
{
    if (!_processedThisFrame)
        processInput();
}

void EventSystem::endFrame()
{
    _processedThisFrame = false;
}

void EventSystem::onObjectDestroyed(SceneObject& object)
{
    // The kept hit may belong to this object, so it is dropped without looking.
    _hitKnown = false;
    if (_pressObject == &object)
        _pressObject = nullptr;
    // The drag stops without onDragEnd. _pressing stays set, so the rest of the press runs its
    // course with null targets, which sendTo ignores.
    if (_dragObject == &object) {
        _dragObject = nullptr;
        _dragging = false;
    }
    if (_selected == &object)
        _selected = nullptr;
}
