#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <span>
#include <vector>

class RenderDevice;
struct CameraView;

// Base of everything drawn in the world. While active and enabled a renderer is on the draw list,
// which the RenderSystem walks by sortingOrder (lower first; equal orders in creation order).
// A renderer that is VisibleInsideMask shows only inside the enabled SpriteMasks on its own
// object and its ancestors, and not at all while none of them is enabled. ClippedWhileMasked is
// drawn whole while none of them is enabled and like VisibleInsideMask otherwise (a look that
// sinks out of its slot once a mask is switched on).
class Renderer : public Component {
public:
    enum class MaskInteraction { None, VisibleInsideMask, ClippedWhileMasked };

    Renderer();
    ~Renderer() override;

    int sortingOrder() const { return _sortingOrder; }
    void setSortingOrder(int order);
    MaskInteraction maskInteraction() const { return _maskInteraction; }
    void setMaskInteraction(MaskInteraction interaction) { _maskInteraction = interaction; }

    void onActivate() override;
    void onDeactivate() override;

    // RenderSystem side.
    void render(RenderDevice& device, const CameraView& view);
    static std::span<Renderer* const> drawList();

protected:
    virtual void draw(RenderDevice& device, const CameraView& view) = 0;

private:
    // The draw list: a renderer leaving it nulls its slot, and the next drawList() closes the gaps,
    // so turning many renderers off (a scene load, a pool) costs no search and no shifting each.
    static std::vector<Renderer*>& live();
    void unlist();
    static inline bool _unsorted = false;
    static inline bool _holes = false;
    static inline std::uint64_t _nextSerial = 0;

    std::uint64_t _serial;
    std::size_t _slot = 0;  // its place in the draw list while listed
    int _sortingOrder = 0;
    MaskInteraction _maskInteraction = MaskInteraction::None;
    bool _listed = false;
};
