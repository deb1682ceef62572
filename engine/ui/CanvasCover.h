#pragma once

#include "engine/math/Affine2D.h"
#include "engine/math/Rect.h"

#include <array>
#include <vector>

class RectTransform;
class UIBehaviour;
struct UIDrawContext;

// The opaque backdrop that fills a canvas's whole view in this frame, if there is one, and the way
// down to it from the canvas root. Nothing the canvas would draw before it can show, so the draw
// walk skips it, and the render system skips the world and the layers beneath (see
// UIBehaviour::fillsView). The backdrops are gathered whenever the canvas's tree changes.
class CanvasCover {
public:
    // How the draw walk treats an object it reaches.
    enum class Step {
        Draw,  // at or after the backdrop: drawn as usual
        Pass,  // on the way down to it: its children are walked, its own drawing is hidden
        Skip,  // wholly before it: neither it nor anything below is drawn
    };

    void clearBackdrops() { _backdrops.clear(); }
    // Call in drawing order.
    void addBackdrop(UIBehaviour& backdrop) { _backdrops.push_back(&backdrop); }

    // Looks for the last backdrop in drawing order that fills the view (device pixels) when drawn
    // from the root with the context's screen mapping; true when one does.
    bool find(RectTransform& root, const Affine2D& rootParent, UIDrawContext context, const Rect& view);
    // Forgets the backdrop found: every object draws.
    void reset() { _length = 0; }
    // For each object the draw walk reaches, in its order.
    Step step(const RectTransform& node);

private:
    static constexpr std::size_t MaximumDepth = 16;

    bool fills(UIBehaviour& backdrop, RectTransform& root, const Affine2D& rootParent, UIDrawContext& context,
               const Rect& view);
    // The way from the root down to node into _path (root first); false when node is not below root
    // or lies deeper than the path can hold.
    bool trace(RectTransform& node, const RectTransform& root);

    std::vector<UIBehaviour*> _backdrops;
    std::array<RectTransform*, MaximumDepth> _path{};
    std::size_t _length = 0;  // 0: no backdrop fills the view
    std::size_t _next = 0;    // the path's next object the walk will reach
};
