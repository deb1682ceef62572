#pragma once

// A UI behaviour that arranges rects: a size fitter sizes its own, a layout group places its
// children's. The canvas calls every active one at each refresh, all sizes (children before
// parents) before any placing (parents before children).
class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void layoutSelf() {}
    virtual void layoutChildren() {}
};
