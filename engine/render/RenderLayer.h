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
    // True when this frame's draw paints the whole view opaquely: the render system then leaves out
    // the world and the layers drawn before this one.
    virtual bool coversView(const RenderDevice& /*device*/) { return false; }
    // Loads what drawing will need (fonts, glyphs), so the first frames that draw it load nothing.
    virtual void prepare(RenderSystem& /*system*/) {}
};
