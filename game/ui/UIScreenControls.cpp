/*
 * Lists the controls of a screen by object name and window rectangle. Reachable reports what can
 * be pressed at this moment, wherever an animation has the content, while AtRest works out where
 * the controls lie once the content is in place. Both refresh the canvas before reading
 * rectangles, since those could otherwise come from an outdated layout.
 */
#include "game/ui/UIScreenControls.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Affine2D.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/ui/UIAnimator.h"
#include "game/ui/UIScreen.h"

#include <algorithm>

namespace {

// The content's rect, laid out up to date; null for a screen without one.
RectTransform* freshContent(const UIScreen& screen)
{
    RectTransform* content = screen.Animator() ? screen.Animator()->content() : nullptr;
    if (Canvas* canvas = content ? content->canvas() : nullptr)
        canvas->refresh();
    return content;
}

std::vector<Selectable*> controlsOf(const RectTransform& content)
{
    std::vector<Selectable*> controls;
    content.sceneObject().getComponentsInChildren<Selectable>(controls);
    return controls;
}

Rect bounds(const Affine2D& world, const Rect& r)
{
    // All four corners are needed, as a turn or a mirrored scale can make any of them the lowest.
    // A 2 by 1 rect at the origin, turned a quarter anticlockwise, spans (-1, 0) to (0, 2), a box
    // of 1 by 2.
    const Vector2 corners[4] = {world.apply({r.xMin(), r.yMin()}), world.apply({r.xMin(), r.yMax()}),
                                world.apply({r.xMax(), r.yMax()}), world.apply({r.xMax(), r.yMin()})};
    Vector2 low = corners[0];
    Vector2 high = corners[0];
    for (const Vector2& c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool clips(RectTransform& rect)
{
    const std::vector<UIBehaviour*>& behaviours = rect.uiBehaviours();
    // A mask that is switched off cuts nothing, so only active ones count.
    return std::any_of(behaviours.begin(), behaviours.end(),
                       [](const UIBehaviour* b) { return b->isActiveAndEnabled() && b->clipsChildren(); });
}

// The control's screen rectangle with the content placed by `contentWorld`, cut by the masks
// between them.
Rect restingRect(const RectTransform& content, const Affine2D& contentWorld, RectTransform& control)
{
    std::vector<RectTransform*> chain;
    // Stops short of the content, whose own matrix holds its animated position; contentWorld
    // stands in for it.
    for (RectTransform* r = &control; r && r != &content; r = r->parentRect())
        chain.push_back(r);
    Affine2D world = contentWorld;
    // Practically unbounded, so a control under no mask comes out whole.
    Rect visible{-1e9f, -1e9f, 2e9f, 2e9f};
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // The chain runs from control to ancestor and is walked backwards, since each matrix
        // builds on its parent's. A mask on the control itself does not cut it.
        world = world * (*it)->transform().localMatrix();
        if (*it != &control && clips(**it))
            visible = visible.intersection(bounds(world, (*it)->rect()));
    }
    return bounds(world, control.rect()).intersection(visible);
}

}  // namespace

std::vector<UIScreenControls::Control> UIScreenControls::Reachable(const UIScreen& screen, const SceneObject* leftOut)
{
    const RectTransform* content = screen.Animator() ? screen.Animator()->content() : nullptr;
    return content ? Reachable(*content, leftOut) : std::vector<Control>{};
}

std::vector<UIScreenControls::Control> UIScreenControls::Reachable(const RectTransform& content, const SceneObject* leftOut)
{
    std::vector<Control> reachable;
    const EventSystem* events = EventSystem::current();
    if (!events)
        return reachable;
    if (Canvas* canvas = content.canvas())
        canvas->refresh();
    for (Selectable* control : controlsOf(content)) {
        // Objects are compared by address, so a null leftOut leaves nothing out.
        if (&control->sceneObject() == leftOut || !control->isInteractable())
            continue;
        const RectTransform& rect = control->rectTransform();
        // One reachable point is enough, and the rectangle reported is the control's whole one,
        // including parts that are covered.
        if (events->reachablePoint(rect))
            reachable.push_back({control->sceneObject().name(), Application::screenToWindow(rect.screenRect())});
    }
    return reachable;
}

std::vector<UIScreenControls::Control> UIScreenControls::AtRest(const UIScreen& screen)
{
    std::vector<Control> controls;
    const RectTransform* content = freshContent(screen);
    if (!content)
        return controls;
    // In place is the anchored position (0, 0) at scale 1, unturned.
    const Vector3 offset = content->localPosition() - content->anchoredPosition3D();
    // Subtracting the anchored position leaves the offset due to anchors and pivot: local x 1092
    // at anchored x 1080 rests at 12. The screen's matrix is applied directly, so the content must
    // be a direct child of the screen's object, as UIScreenBuilder makes it.
    const Affine2D contentWorld =
        screen.transform().worldMatrix() * Affine2D::trs({offset.x, offset.y}, 0.0f, {1.0f, 1.0f});
    for (Selectable* control : controlsOf(*content)) {
        const Rect rect = restingRect(*content, contentWorld, control->rectTransform());
        // Drops controls that masks hide entirely. Unlike Reachable, this does not ask whether a
        // control is interactable or covered.
        if (rect.width > 0.0f && rect.height > 0.0f)
            controls.push_back({control->sceneObject().name(), Application::screenToWindow(rect)});
    }
    return controls;
}
