#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"

#include <cstdint>

class RectTransform;
class LayoutController;
class RenderSystem;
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
    // A backdrop is asked each frame whether it fills the view: when it paints every pixel of the
    // view (device pixels) opaquely, drawn with this context, nothing drawn before it is drawn.
    virtual bool isBackdrop() const { return false; }
    virtual bool fillsView(const UIDrawContext& /*context*/, const Rect& /*view*/) const { return false; }
    // This behaviour as the layout controller it also is, or null: a cheap question the canvas
    // asks of every behaviour when it gathers its layout steps.
    virtual LayoutController* asLayoutController() { return nullptr; }
    // Loads what drawing will need, before the first draw; canvasScale is screen pixels per unit.
    virtual void prepareDraw(RenderSystem& /*system*/, float /*canvasScale*/) {}

private:
    RectTransform* findRect() const;

    // The rect on this object as last looked up, valid while the rects' generation stands.
    mutable RectTransform* _rect = nullptr;
    mutable std::uint64_t _rectGeneration = 0;
};
