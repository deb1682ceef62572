#pragma once

#include "engine/core/Component.h"

// Starts a run as soon as the game scene is up. It stands in for the game screen, which starts the
// run when it is shown; a finished run then simply stops with the countdown at 0.
class RunStarter : public Component {
public:
    void onBegin() override;
};
