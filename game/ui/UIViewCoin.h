#pragma once

#include "game/ui/UIViewCounter.h"

// The coin counter: shows the saved Coin and counts to it whenever the game controller changes it.
class UIViewCoin : public UIViewCounter {
public:
    // Count the label to the saved Coin over `duration` seconds (0: at once).
    void UpdateCoinText(float duration) { CountToSavedValue(duration); }

protected:
    int savedAmount() const override;
};
