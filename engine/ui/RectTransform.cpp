/*
 * Computes a UI rectangle from the parent's rectangle, the anchors, the pivot and the size delta,
 * and moves the object's Transform when its anchor reference point shifts. The anchor, pivot and
 * size setters store a value and mark the rect dirty. Readers such as rect() and
 * anchoredPosition() go through ensureLayout, which climbs to the topmost rect and runs
 * updateLayoutUnder on the way back down. A rect remembers the parent revision it last used, so an
 * unchanged chain costs only comparisons. Links to the parent, the child rects and the behaviours
 * are cached apart from layout and checked against one shared generation counter.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBehaviour.h"

#include <algorithm>
#include <cmath>

namespace {

// One counter for all rects, so a revision number never repeats across a change of parent.
std::uint64_t g_nextRevision = 1;
// Starts above the zero that marks a cached link as never built.
std::uint64_t g_uiComponentsGeneration = 1;

// Takes a separate fraction for each axis, because the pivot passed as t can differ in x and y.
Vector2 lerp(Vector2 a, Vector2 b, Vector2 t)
{
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

}  // namespace

RectTransform::RectTransform()
{
    // A parent that cached null for this object's rect finds a new count and looks again.
    uiComponentsChanged();
}

RectTransform::~RectTransform()
{
    // parentRect and childRects compare the count before returning a cached pointer, so after this
    // they fetch again instead of handing out the removed rect.
    uiComponentsChanged();
}

std::uint64_t RectTransform::uiComponentsGeneration()
{
    return g_uiComponentsGeneration;
}

void RectTransform::uiComponentsChanged()
{
    ++g_uiComponentsGeneration;
}

// Components are only appended to an object or removed from it, and every rect and UI behaviour
// counts its making and removal: while the count stands, the behaviours on this object and the rect
// on any given child object are the ones seen last time. A Transform's address may be reused by a
// new object, but that object's rect (or the old one's) moves the count.
bool RectTransform::masksChildren()
{
    const std::vector<UIBehaviour*>& behaviours = uiBehaviours();
    // The cache holds only which behaviours exist; whether one is active is asked afresh on each
    // call.
    return std::any_of(behaviours.begin(), behaviours.end(),
                       [](const UIBehaviour* b) { return b->isActiveAndEnabled() && b->clipsChildren(); });
}

const std::vector<UIBehaviour*>& RectTransform::uiBehaviours()
{
    if (_behavioursGeneration != g_uiComponentsGeneration)
        refreshBehaviours();
    return _behaviours;
}

void RectTransform::refreshBehaviours()
{
    _behaviours.clear();
    for (const auto& component : sceneObject().components())
        if (auto* b = dynamic_cast<UIBehaviour*>(component.get()))
            _behaviours.push_back(b);
    _behavioursGeneration = g_uiComponentsGeneration;
}

const std::vector<RectTransform*>& RectTransform::childRects()
{
    const std::vector<Transform*>& children = transform().children();
    // The four-iterator std::equal compares lengths too, so an added, removed or reordered child
    // fails the test. The remembered Transform pointers are only compared, not dereferenced, so a
    // stale one does no harm here.
    if (_childRectsGeneration == g_uiComponentsGeneration &&
        std::equal(children.begin(), children.end(), _linkedChildren.begin(), _linkedChildren.end()))
        return _childRects;
    _linkedChildren.assign(children.begin(), children.end());
    _childRects.clear();
    // A child without a rect leaves a null, which keeps index i here the same child as index i in
    // the Transform's list.
    for (const Transform* child : children)
        _childRects.push_back(child->sceneObject().getComponent<RectTransform>());
    _childRectsGeneration = g_uiComponentsGeneration;
    return _childRects;
}

void RectTransform::markDirty()
{
    _dirty = true;
}

void RectTransform::setAnchorMin(Vector2 v)
{
    if (v == _anchorMin)
        return;
    ensureLayout();  // the reference point must be the old anchors' before they move
    _anchorMin = v;
    markDirty();
}

void RectTransform::setAnchorMax(Vector2 v)
{
    if (v == _anchorMax)
        return;
    ensureLayout();
    _anchorMax = v;
    markDirty();
}

void RectTransform::setAnchors(Vector2 min, Vector2 max)
{
    // Each setter settles the layout under the anchors it finds, so the anchored position is
    // carried through the step between the two as well.
    setAnchorMin(min);
    setAnchorMax(max);
}

// Keeps the anchored position, not the visible place. With the anchors together the reference
// point stays and the rectangle shifts around the pivot. With anchors 0 to 1 across a centred
// parent 200 wide, a pivot going from 0.5 to 0 moves the reference from 0 to -100, so a rect with
// size delta 0 still covers -100 to 100.
void RectTransform::setPivot(Vector2 v)
{
    if (v == _pivot)
        return;
    ensureLayout();
    _pivot = v;
    markDirty();
}

void RectTransform::setSizeDelta(Vector2 v)
{
    if (v == _sizeDelta)
        return;
    // No ensureLayout is needed first, as it is for the anchors and pivot: the size delta has no
    // part in the reference point.
    _sizeDelta = v;
    markDirty();
}

// Solves size = anchor span * parent size + delta for the delta. With a parent 400 wide and
// anchors 0.25 to 0.75, a size of 300 gives 300 - 200 = 100. Without a parent rect the parent size
// is zero and the delta is the size itself.
void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size)
{
    const RectTransform* parent = parentRect();
    const Vector2 parentSize = parent ? parent->rect().size() : Vector2{};
    Vector2 delta = _sizeDelta;
    if (axis == Axis::Horizontal)
        delta.x = size - (_anchorMax.x - _anchorMin.x) * parentSize.x;
    else
        delta.y = size - (_anchorMax.y - _anchorMin.y) * parentSize.y;
    setSizeDelta(delta);
}

Vector2 RectTransform::offsetMin() const
{
    return anchoredPosition() - Vector2::scale(_sizeDelta, _pivot);
}

Vector2 RectTransform::offsetMax() const
{
    return anchoredPosition() + Vector2::scale(_sizeDelta, Vector2::one() - _pivot);
}

// The inverse of offsetMin and offsetMax. With pivot 0.5, offsets 10 and -30 give a size delta of
// -40 and an anchored position of 10 - 20 = -10.
void RectTransform::setOffsets(Vector2 offsetMin, Vector2 offsetMax)
{
    const Vector2 size = offsetMax - offsetMin;
    setSizeDelta(size);
    setAnchoredPosition(offsetMin + Vector2::scale(size, _pivot));
}

Vector2 RectTransform::anchoredPosition() const
{
    // Must come before the Transform is read: a pending layout can change both the local position
    // and the reference point.
    ensureLayout();
    const Vector3 p = transform().localPosition();
    return Vector2{p.x, p.y} - _anchorRef;
}

void RectTransform::setAnchoredPosition(Vector2 p)
{
    ensureLayout();
    const Vector3 local = transform().localPosition();
    transform().setLocalPosition({_anchorRef.x + p.x, _anchorRef.y + p.y, local.z});
}

Vector3 RectTransform::anchoredPosition3D() const
{
    const Vector2 p = anchoredPosition();
    return {p.x, p.y, transform().localPosition().z};
}

void RectTransform::setAnchoredPosition3D(Vector3 p)
{
    ensureLayout();
    transform().setLocalPosition({_anchorRef.x + p.x, _anchorRef.y + p.y, p.z});
}

// These pass straight to the Transform without settling layout, whereas anchoredPosition brings it
// up to date first.
Vector3 RectTransform::localPosition() const { return transform().localPosition(); }
void RectTransform::setLocalPosition(Vector3 p) { transform().setLocalPosition(p); }
Vector3 RectTransform::localScale() const { return transform().localScale(); }
void RectTransform::setLocalScale(Vector3 s) { transform().setLocalScale(s); }
float RectTransform::localRotation() const { return transform().localRotation(); }
void RectTransform::setLocalRotation(float degrees) { transform().setLocalRotation(degrees); }
int RectTransform::siblingIndex() const { return transform().siblingIndex(); }
void RectTransform::setSiblingIndex(int index) { transform().setSiblingIndex(index); }
void RectTransform::setAsFirstSibling() { transform().setAsFirstSibling(); }
void RectTransform::setAsLastSibling() { transform().setAsLastSibling(); }

Rect RectTransform::rect() const
{
    ensureLayout();
    return _rect;
}

void RectTransform::worldCorners(Vector3 corners[4]) const
{
    // Taken before the world matrix, because rect() may move this Transform or one above it.
    const Rect r = rect();
    const Affine2D world = transform().worldMatrix();
    const float z = transform().position().z;
    const Vector2 local[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = world.apply(local[i]);
        corners[i] = {p.x, p.y, z};
    }
}

Rect RectTransform::screenRect() const
{
    Vector3 c[4];
    worldCorners(c);
    // Takes the extremes of all four corners, since rotation or a negative scale can make any of
    // them the leftmost or lowest. A square of side 100 turned by 45 degrees gives bounds about
    // 141 wide.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect RectTransform::windowPixelRect() const
{
    const Rect s = screenRect();
    const Canvas* c = canvas();
    const float screenHeight = c ? c->screenSize().y : 0.0f;
    // The top edge becomes y once the axis is flipped: on a screen 1080 high, a rect at y 100 with
    // height 50 lands at 1080 - 150 = 930.
    return {s.x, screenHeight - s.yMax(), s.width, s.height};
}

bool RectTransform::screenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const
{
    // A collapsed rect maps every local point onto one screen point; nothing maps back.
    Affine2D inverse;
    if (!transform().worldMatrix().invert(inverse))
        return false;
    localPoint = inverse.apply(screenPoint);
    return true;
}

bool RectTransform::containsScreenPoint(Vector2 screenPoint) const
{
    Vector2 local;
    if (!screenPointToLocalPoint(screenPoint, local))
        return false;
    const Rect r = rect();
    // An empty rect is never hit, whatever contains() would say about its edge.
    return r.width > 0.0f && r.height > 0.0f && r.contains(local);
}

RectTransform* RectTransform::parentRect() const
{
    if (_layoutRoot)
        return nullptr;
    const Transform* parent = transform().parent();
    // A null result is cached as well, so a parent without a rect is not searched again until the
    // parent or the generation changes.
    if (parent != _linkedParent || _parentRectGeneration != g_uiComponentsGeneration) {
        _parentRect = parent ? parent->sceneObject().getComponent<RectTransform>() : nullptr;
        _linkedParent = parent;
        _parentRectGeneration = g_uiComponentsGeneration;
    }
    return _parentRect;
}

// Searches from this object upwards and returns the nearest canvas, which may be on the object
// itself. The result is not cached, so each call walks the hierarchy.
Canvas* RectTransform::canvas() const
{
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->sceneObject().getComponent<Canvas>())
            return c;
    return nullptr;
}

void RectTransform::setLayoutRoot(bool root)
{
    if (root == _layoutRoot)
        return;
    _layoutRoot = root;
    _hasRef = false;  // a new frame of reference: keep the Transform where it is
    markDirty();
}

// Parents go first because updateLayoutUnder reads the parent's cached rectangle and revision
// directly. The climb ends at a layout root or at a parent object without a rect.
void RectTransform::ensureLayout() const
{
    const RectTransform* parent = parentRect();
    if (parent)
        parent->ensureLayout();
    updateLayoutUnder(parent);
}

void RectTransform::updateLayoutUnder(const RectTransform* parent) const
{
    const Transform* parentTransform = _layoutRoot ? nullptr : transform().parent();
    // Zero stands for no parent rect; a parent that has been laid out has a revision of at least
    // 1.
    const std::uint64_t parentRevision = parent ? parent->_revision : 0;
    const bool parentChanged = parentTransform != _refParent;
    if (!_dirty && !parentChanged && parentRevision == _refParentRevision)
        return;

    const Rect parentRectValue = parent ? parent->_rect : Rect{};
    const Vector2 parentSize = parentRectValue.size();
    // Example: a centred 400 x 200 parent, anchors (0, 0) to (1, 0.5), size delta (-20, 0) and a
    // centred pivot give a size of 380 x 100, a rectangle starting at (-190, -50) and a reference
    // point of (0, -50).
    const Vector2 size = Vector2::scale(_anchorMax - _anchorMin, parentSize) + _sizeDelta;
    const Rect newRect{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    const Vector2 newRef =
        parentRectValue.position() + Vector2::scale(lerp(_anchorMin, _anchorMax, _pivot), parentSize);

    Transform& t = sceneObject().transform();
    const Vector3 p = t.localPosition();
    if (!_placed && parent) {
        // First layout under a parent rect: at the anchors, anchored position (0, 0).
        if (p.x != newRef.x || p.y != newRef.y)
            t.setLocalPosition({newRef.x, newRef.y, p.z});
    } else if (_hasRef && !parentChanged && newRef != _anchorRef) {
        // Same parent, moved reference: keep the anchored position.
        t.setLocalPosition({p.x + newRef.x - _anchorRef.x, p.y + newRef.y - _anchorRef.y, p.z});
    }
    // Set even without a parent rect, so a rect first laid out alone and parented later keeps its
    // Transform position.
    _placed = true;
    _anchorRef = newRef;
    _hasRef = true;
    _refParent = parentTransform;
    _refParentRevision = parentRevision;
    _dirty = false;
    // A recomputation that yields the same rectangle keeps its number, so children need not
    // recompute. The test against zero gives a first number even when the result equals the
    // initial 100 x 100 rectangle. It has to run before _rect is overwritten.
    if (!(newRect == _rect) || _revision == 0)
        _revision = g_nextRevision++;
    _rect = newRect;
}
