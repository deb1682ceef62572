#pragma once

#include "engine/ui/UIBehaviour.h"

// Clips the children of its object to the object's rectangle, in drawing and in hit tests.
class RectMask final : public UIBehaviour {
public:
    bool clipsChildren() const override { return true; }
};
