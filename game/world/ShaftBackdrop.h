#pragma once

#include "engine/core/Component.h"

// The faint brickwork behind the shaft, on a child of the camera. The pattern repeats every
// `period` world units; after the camera has moved, the backdrop shifts back by the camera's height
// modulo the period, so the bricks stay put in the world and the fall can be seen against them.
class ShaftBackdrop : public Component {
public:
    explicit ShaftBackdrop(float period) : _period(period) {}

    void lateTick() override;

private:
    float _period;
};
