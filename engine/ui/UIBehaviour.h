#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"

#include <cstdint>

class RectTransform;
class TextCache;
struct UIDrawContext;

// The base of every UI component. The canvas walks its hierarchy and calls these hooks on the
// behaviours of each active object: drawing in hierarchy order, and hit tests in reverse (layout
// goes to the behaviours that are also LayoutControllers).
class UIBehaviour : public Component {
public:
    // Counted, so the rects' cached links to their behaviours notice the change.
    UIBehaviour();
    ~UIBehaviour() override;

    // The rectangle of this object; one is added when the object has none yet.
    RectTransform& rectTransform();
    const RectTransform* rectTransformIfAny() const;

    virtual void drawUI(const UIDrawContext& /*context*/) {}
    // What drawUI may cover, in local space, given the object's rect; the canvas skips drawing
    // behaviours whose bounds are off the screen (hidden screens wait far away).
    virtual Rect drawBounds(const Rect& rect) { return rect; }
    // A raycast target receives pointer hits over its rectangle and blocks the ones beneath it.
    virtual bool isRaycastTarget() const { return false; }
    // A mask keeps the children inside this object's rectangle, for drawing and for hits.
    virtual bool clipsChildren() const { return false; }
    // Drawn after everything else on the canvas (overlay labels).
    virtual bool drawsOnTop() const { return false; }
    // Loads what drawing will need, before the first draw; canvasScale is screen pixels per unit.
    virtual void prepareDraw(TextCache& /*text*/, float /*canvasScale*/) {}

private:
    RectTransform* findRect() const;

    // The rect on this object as last looked up, valid while the rects' generation stands.
    mutable RectTransform* _rect = nullptr;
    mutable std::uint64_t _rectGeneration = 0;
};
