#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

class Canvas;
class Transform;
class UIBehaviour;

// The rectangle of a UI object, kept beside its Transform. The parent's rectangle, the anchors
// (fractions of it), the pivot and the size delta give the rectangle; the anchored position places
// the pivot relative to the anchors' reference point. The object's Transform stays the truth for
// position, rotation, scale and sibling order: its local position is the pivot relative to the
// parent's pivot, in canvas units, and the canvas root maps canvas units to screen pixels, so a
// rect's world position is its place on the screen.
//
// A new rect starts at anchored position (0, 0). Layout is lazy and incremental: a rect recomputes
// only when its own values or its parent's rectangle changed since it last looked. When the parent's rectangle changes the anchored
// position is kept; when the parent itself changes the Transform's position is kept.
class RectTransform final : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    RectTransform();
    ~RectTransform() override;

    Vector2 anchorMin() const { return _anchorMin; }
    void setAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return _anchorMax; }
    void setAnchorMax(Vector2 v);
    void setAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return _pivot; }
    void setPivot(Vector2 v);
    Vector2 sizeDelta() const { return _sizeDelta; }
    void setSizeDelta(Vector2 v);
    // Sets the size along one axis while keeping the anchors (adjusts the size delta).
    void setSizeWithCurrentAnchors(Axis axis, float size);

    // The lower-left corner relative to the lower-left anchor, and the upper-right corner relative to
    // the upper-right anchor: insets of a stretched rect (positive min and negative max shrink it).
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void setOffsets(Vector2 offsetMin, Vector2 offsetMax);

    Vector2 anchoredPosition() const;
    void setAnchoredPosition(Vector2 p);
    Vector3 anchoredPosition3D() const;
    void setAnchoredPosition3D(Vector3 p);

    // The Transform's values, here for convenience.
    Vector3 localPosition() const;
    void setLocalPosition(Vector3 p);
    Vector3 localScale() const;
    void setLocalScale(Vector3 s);
    float localRotation() const;  // Z, degrees
    void setLocalRotation(float degrees);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling();
    void setAsLastSibling();

    // The rectangle in its own local space: x, y is the lower-left corner relative to the pivot.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // Lower-left, upper-left, upper-right, lower-right, in world space (= screen space under a canvas).
    void worldCorners(Vector3 corners[4]) const;
    // The screen-space bounds (origin bottom-left, y up, renderer output pixels, as Camera uses).
    Rect screenRect() const;
    // The same bounds in top-left pixel space (origin top-left, y down), as the window draws.
    Rect windowPixelRect() const;
    bool containsScreenPoint(Vector2 screenPoint) const;
    // A screen point in this rect's local space (relative to the pivot); false when the rect has
    // collapsed (scale zero) and no point maps into it.
    bool screenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const;

    // The RectTransform of the parent object that lays this one out, or nullptr for a layout root.
    RectTransform* parentRect() const;
    // The root canvas this rect draws on, or nullptr.
    Canvas* canvas() const;

    // A layout root ignores its parent's rectangle; a root canvas is one.
    void setLayoutRoot(bool root);
    bool isLayoutRoot() const { return _layoutRoot; }

    // Brings the cached rectangle up to date; cheap when nothing changed.
    void ensureLayout() const;
    // The same, for a caller that has just brought the parent up to date (the canvas passes).
    void updateLayoutUnder(const RectTransform* parent) const;
    // Changes whenever the rectangle changes; children compare it with what they saw.
    std::uint64_t revision() const { return _revision; }

    // The UI behaviours on this object, in component order, and the rect of each child object in
    // sibling order (null for a child without one). The canvas walks these every frame, so they are
    // cached: rebuilt when the children changed or a rect or UI behaviour was made or removed anywhere.
    const std::vector<UIBehaviour*>& uiBehaviours();
    const std::vector<RectTransform*>& childRects();
    // True when an active behaviour on this object (a mask) keeps its children inside its rectangle.
    bool masksChildren();
    // Counts the making and removing of rects and UI behaviours; cached links compare it with what
    // they saw. Every rect and UI behaviour calls uiComponentsChanged as it is made and removed.
    static std::uint64_t uiComponentsGeneration();
    static void uiComponentsChanged();

private:
    void markDirty();
    void refreshBehaviours();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    bool _layoutRoot = false;

    // Cached layout.
    mutable Rect _rect{-50.0f, -50.0f, 100.0f, 100.0f};
    mutable Vector2 _anchorRef{};          // anchor reference point in the parent's local space
    mutable const Transform* _refParent = nullptr;  // the parent the reference was taken under
    mutable std::uint64_t _refParentRevision = 0;
    mutable std::uint64_t _revision = 0;
    mutable bool _dirty = true;
    mutable bool _hasRef = false;
    mutable bool _placed = false;  // laid out at least once

    // Cached links (see uiBehaviours, childRects, parentRect).
    std::vector<UIBehaviour*> _behaviours;
    std::uint64_t _behavioursGeneration = 0;
    std::vector<const Transform*> _linkedChildren;
    std::vector<RectTransform*> _childRects;
    std::uint64_t _childRectsGeneration = 0;
    mutable const Transform* _linkedParent = nullptr;
    mutable RectTransform* _parentRect = nullptr;
    mutable std::uint64_t _parentRectGeneration = 0;
};
