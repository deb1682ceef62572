#pragma once

#include "game/ui/UIViewCounter.h"

// The score counter: shows the saved Score and counts to it whenever the game controller changes it.
class UIViewScore : public UIViewCounter {
public:
    // Count the label to the saved Score over `duration` seconds (0: at once).
    void UpdateScoreText(float duration) { CountToSavedValue(duration); }

protected:
    int savedAmount() const override;
};
