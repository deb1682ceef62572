#pragma once

#include "engine/core/Component.h"

// Brings up the first screen when the game scene begins: it brings the options controls (and so
// the volumes) in line with the save record, starts the first music track and requests the
// configured first screen, the main menu or the game. This is what the age gate does once the
// player's age range is known; until the game has one, the scene starts here. Like the gate, it
// keeps everything silent from its creation until then.
class UIFirstScreen : public Component {
public:
    void onCreate() override;
    void onBegin() override;
};
