#pragma once

#include "engine/core/EngineModule.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/TextCache.h"

#include <optional>
#include <string>
#include <vector>

class Camera;
class RenderLayer;
struct SDL_Renderer;

// Draws a frame: the main camera's background, the world renderers by sorting order, then the
// layers (UI) by render order; what a layer covering the whole view hides is left out. It does not present; the host does, after any screenshot.
// Destroy it before its SDL renderer: it owns the renderer's textures.
class RenderSystem : public EngineModule {
public:
    explicit RenderSystem(SDL_Renderer* renderer);
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;
    ~RenderSystem() override;

    static RenderSystem* current() { return _current; }

    void render();
    // After a scene is built, every layer loads what it will draw, and a rehearsal of the first
    // frame (see RenderDevice::setRehearsing) makes what its draws need.
    void sceneBuilt() override;
    bool saveScreenshot(const std::string& pngPath) { return _device.saveScreenshot(pngPath); }

    RenderDevice& device() { return _device; }
    SpriteCache& sprites() { return _sprites; }
    TextCache& text() { return _text; }
    // Changes whenever a RenderSystem is made, so renderers can tell their cached sprites went stale.
    unsigned generation() const { return _generation; }

    void addLayer(RenderLayer& layer);
    void removeLayer(RenderLayer& layer);

    int renderersDrawnLastFrame() const { return _drawn; }

private:
    void sortLayers();
    // The last layer in drawing order whose draw covers the whole view, if one does.
    std::optional<size_t> coveringLayer();
    void drawWorld(const Camera& camera);

    static inline RenderSystem* _current = nullptr;
    static inline unsigned _generations = 0;

    RenderDevice _device;
    SpriteCache _sprites;
    TextCache _text;
    std::vector<RenderLayer*> _layers;
    unsigned _generation;
    int _drawn = 0;
};
