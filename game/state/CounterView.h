#pragma once

// An on-screen counter of a saved value (the coin balance, the score). The game controller changes
// the value in the save record and then asks its counter to count the label to it; the counters
// themselves live with the screens.
class CounterView {
public:
    // Count the label from the number it shows to the saved value over `duration` seconds
    // (0: at once).
    virtual void CountToSavedValue(float duration) = 0;

protected:
    ~CounterView() = default;
};
