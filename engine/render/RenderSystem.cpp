#include "engine/render/RenderSystem.h"

#include "engine/core/Guarded.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderLayer.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <optional>

RenderSystem::RenderSystem(SDL_Renderer* renderer)
    : _device(renderer), _sprites(renderer), _text(renderer), _generation(++_generations)
{
    _layers.reserve(16);
    _current = this;
}

RenderSystem::~RenderSystem()
{
    if (_current == this)
        _current = nullptr;
}

void RenderSystem::addLayer(RenderLayer& layer)
{
    if (std::find(_layers.begin(), _layers.end(), &layer) == _layers.end())
        _layers.push_back(&layer);
}

void RenderSystem::removeLayer(RenderLayer& layer)
{
    std::erase(_layers, &layer);
}

void RenderSystem::sortLayers()
{
    // Insertion sort: stable, allocation-free, and the list is short and nearly always sorted.
    for (size_t i = 1; i < _layers.size(); ++i)
        for (size_t j = i; j > 0 && _layers[j - 1]->renderOrder() > _layers[j]->renderOrder(); --j)
            std::swap(_layers[j - 1], _layers[j]);
}

std::optional<size_t> RenderSystem::coveringLayer()
{
    for (size_t i = _layers.size(); i-- > 0;) {
        bool covers = false;
        guarded([&] { covers = _layers[i]->coversView(_device); });
        if (covers)
            return i;
    }
    return std::nullopt;
}

void RenderSystem::drawWorld(const Camera& camera)
{
    const CameraView view = camera.view();
    for (Renderer* renderer : Renderer::drawList()) {
        if (!renderer)
            continue;  // turned off by one drawn before it
        guarded([&] { renderer->render(_device, view); });
        _device.popClipsTo(0);  // one that failed half-way must not clip the rest
        ++_drawn;
    }
}

void RenderSystem::sceneBuilt()
{
    for (size_t i = 0; i < _layers.size(); ++i)
        guarded([&] { _layers[i]->prepare(*this); });
    // The first frame played ahead, drawing nothing: the panels, the textures for each kind of
    // draw and the glyphs of what shows now are made here, while the target keeps the last picture.
    _device.setRehearsing(true);
    render();
    _device.setRehearsing(false);
}

void RenderSystem::render()
{
    _text.beginFrame();
    _drawn = 0;
    sortLayers();
    const std::optional<size_t> cover = coveringLayer();
    const Camera* camera = Camera::main();
    _device.clear(camera ? camera->backgroundColor() : Color::black());
    if (camera && !cover)
        drawWorld(*camera);
    for (size_t i = cover.value_or(0); i < _layers.size(); ++i) {
        guarded([&] { _layers[i]->draw(_device); });
        _device.popClipsTo(0);
    }
}
