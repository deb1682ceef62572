#pragma once

#include "engine/ui/LayoutController.h"
#include "engine/ui/UIBehaviour.h"

// Sizes its rect to what the layout element on the same object (a label, a layout group) prefers,
// per axis. The height is asked for at the width the rect has after the horizontal fit.
class ContentSizeFitter final : public UIBehaviour, public LayoutController {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit() const { return _horizontal; }
    void setHorizontalFit(FitMode mode) { _horizontal = mode; }
    FitMode verticalFit() const { return _vertical; }
    void setVerticalFit(FitMode mode) { _vertical = mode; }

    void layoutSelf() override;
    LayoutController* asLayoutController() override { return this; }

private:
    FitMode _horizontal = FitMode::Unconstrained;
    FitMode _vertical = FitMode::Unconstrained;
};
