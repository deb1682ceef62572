/*
 * Finds a backdrop that hides everything drawn before it, and tells the draw walk what it can
 * leave out. find tries the gathered backdrops from last to first, placing each one's path from
 * the root, and keeps the first path that passes. step then advances along that path, so it must
 * be called after find, once for each object in walk order.
 */
#include "engine/ui/CanvasCover.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIDrawContext.h"

#include <algorithm>

namespace {

bool contains(const Rect& outer, const Rect& inner)
{
    return outer.xMin() <= inner.xMin() && outer.yMin() <= inner.yMin() && outer.xMax() >= inner.xMax() &&
           outer.yMax() >= inner.yMax();
}

}  // namespace

bool CanvasCover::find(RectTransform& root, const Affine2D& rootParent, UIDrawContext context, const Rect& view)
{
    _length = 0;
    _next = 0;
    for (auto backdrop = _backdrops.rbegin(); backdrop != _backdrops.rend(); ++backdrop)
        if ((*backdrop)->isActiveAndEnabled() && fills(**backdrop, root, rootParent, context, view))
            return true;
    // A rejected candidate may have left its path behind, which step would otherwise follow.
    _length = 0;
    return false;
}

bool CanvasCover::fills(UIBehaviour& backdrop, RectTransform& root, const Affine2D& rootParent,
                        UIDrawContext& context, const Rect& view)
{
    RectTransform* node = const_cast<RectTransform*>(backdrop.rectTransformIfAny());
    if (!node || !trace(*node, root))
        return false;
    // The walk's own placing, object by object; a mask on the way must leave the whole view showing.
    Affine2D world = rootParent;
    for (std::size_t i = 0; i < _length; ++i) {
        RectTransform& step = *_path[i];
        step.updateLayoutUnder(i > 0 ? _path[i - 1] : nullptr);
        world = world * step.transform().localMatrix();
        if (world.isCollapsed() || !step.sceneObject().activeInHierarchy())
            return false;
        context.world = world;
        context.rect = step.rect();
        // The last object is the backdrop's own, whose mask clips only its children, so it is not
        // tested.
        if (i + 1 < _length && step.masksChildren() && !contains(context.deviceBounds(context.rect), view))
            return false;
    }
    return backdrop.fillsView(context, view);
}

bool CanvasCover::trace(RectTransform& node, const RectTransform& root)
{
    // Counted locally so that _length changes only when the root is reached. The path is gathered
    // upwards and then reversed.
    std::size_t length = 0;
    for (RectTransform* r = &node; r; r = r == &root ? nullptr : r->parentRect()) {
        if (length == MaximumDepth)
            return false;
        _path[length++] = r;
        if (r == &root) {
            std::reverse(_path.begin(), _path.begin() + static_cast<std::ptrdiff_t>(length));
            _length = length;
            return true;
        }
    }
    return false;
}

// For the path root, A, B: root and A give Pass, siblings met before A or B give Skip, B gives
// Draw, and so does everything after it.
CanvasCover::Step CanvasCover::step(const RectTransform& node)
{
    if (_next >= _length)
        return Step::Draw;
    if (&node != _path[_next])
        return Step::Skip;
    ++_next;
    return _next == _length ? Step::Draw : Step::Pass;
}
