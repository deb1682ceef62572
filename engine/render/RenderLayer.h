#pragma once

class RenderDevice;
class RenderSystem;

// Something drawn after the world, in pixel space (the UI canvases). Lower renderOrder draws first;
// equal orders keep the order in which they were added.
class RenderLayer {
public:
    virtual ~RenderLayer() = default;
    virtual int renderOrder() const { return 0; }
    virtual void draw(RenderDevice& device) = 0;
    // Loads what drawing will need (fonts, glyphs), so the first frames that draw it load nothing.
    virtual void prepare(RenderSystem& /*system*/) {}
};
