#pragma once

#include "engine/core/Component.h"

// Brings up the first screen when the game scene begins: it brings the options controls in line
// with the save record and requests the configured first screen, the main menu or the game. This
// is what the age gate does once the player's age range is known; until the game has one, the
// scene starts here.
class UIFirstScreen : public Component {
public:
    void onBegin() override;
};
