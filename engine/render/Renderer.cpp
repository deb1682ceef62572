/*
 * Keeps one static list of active renderers and draws each through its masks. Joining appends and
 * leaving nulls a slot, both only raising flags; drawList() then erases the nulls, sorts and
 * renumbers. A renderer may leave while the list is walked, so the walker must skip nulls.
 */
#include "engine/render/Renderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/CameraView.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteMask.h"

#include <algorithm>

std::vector<Renderer*>& Renderer::live()
{
    static std::vector<Renderer*> renderers = [] {
        std::vector<Renderer*> v;
        v.reserve(1024);
        return v;
    }();
    return renderers;
}

Renderer::Renderer() : _serial(_nextSerial++) {}

Renderer::~Renderer()
{
    if (_listed)
        unlist();
}

void Renderer::setSortingOrder(int order)
{
    if (order == _sortingOrder)
        return;
    _sortingOrder = order;
    // An unlisted renderer needs no re-sort now: onActivate() raises the flag when it joins.
    _unsorted = _unsorted || _listed;
}

void Renderer::onActivate()
{
    if (_listed)
        return;
    _slot = live().size();
    live().push_back(this);
    _listed = true;
    _unsorted = true;
}

void Renderer::onDeactivate()
{
    if (_listed)
        unlist();
}

void Renderer::unlist()
{
    // Erasing here would shift later entries and make their _slot values wrong.
    live()[_slot] = nullptr;
    _listed = false;
    _holes = true;
}

std::span<Renderer* const> Renderer::drawList()
{
    std::vector<Renderer*>& list = live();
    if (!_holes && !_unsorted)
        return list;
    if (_holes)
        std::erase(list, nullptr);
    if (_unsorted) {
        // Serials are unique, so this order is total and std::sort needs no scratch buffer.
        std::sort(list.begin(), list.end(), [](const Renderer* a, const Renderer* b) {
            return a->_sortingOrder != b->_sortingOrder ? a->_sortingOrder < b->_sortingOrder : a->_serial < b->_serial;
        });
    }
    // Erasing and sorting move entries; with a stale _slot, unlist() would null another renderer.
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i]->_slot = i;
    _holes = false;
    _unsorted = false;
    return list;
}

void Renderer::render(RenderDevice& device, const CameraView& view)
{
    if (_maskInteraction == MaskInteraction::None) {
        draw(device, view);
        return;
    }
    bool masked = false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const SpriteMask* mask = t->sceneObject().getComponent<SpriteMask>();
        if (!mask || !mask->isActiveAndEnabled())
            continue;
        // Each enabled mask gets its own clipped draw, so masks add up rather than intersect: one
        // here and one on the parent mean two draws.
        masked = true;
        device.pushClip(view.toDevice(mask->worldBounds()));
        draw(device, view);
        device.popClip();
    }
    if (!masked && _maskInteraction == MaskInteraction::ClippedWhileMasked)
        draw(device, view);
}
