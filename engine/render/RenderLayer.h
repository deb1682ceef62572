#pragma once

class RenderDevice;

// Something drawn after the world, in pixel space (the UI canvases). Lower renderOrder draws first;
// equal orders keep the order in which they were added.
class RenderLayer {
public:
    virtual ~RenderLayer() = default;
    virtual int renderOrder() const { return 0; }
    virtual void draw(RenderDevice& device) = 0;
};
