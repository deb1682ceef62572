#pragma once

#include "engine/core/Component.h"

// Marks a scene object as not for players under 13: it switches its own object off whenever it
// finds the age range YoungerThanThirteen, when it starts, whenever the object is switched on,
// and when the age gate decides.
class SceneObjectDisabledOnUnderAge : public Component {
public:
    void onBegin() override { DisabledOnUnderAge(); }
    void onActivate() override { DisabledOnUnderAge(); }

    // The object active exactly when the player is not under 13.
    void DisabledOnUnderAge();
};
