#pragma once

// The screens as the age gate sees them. The gate decides when the game may begin; the screens
// live above it, so the scene hands the gate this view of them (the UI controller answers it).
class PrivacyScreens {
public:
    // The options' controls, and through them the volumes, in line with the save record.
    virtual void UpdateGameUI() = 0;
    // The configured first screen: the main menu, or straight into a run.
    virtual void DisplayFirstUI() = 0;
    // Taps reach nothing for this long, as after any link that leaves the game.
    virtual void GuardTaps(float seconds) = 0;

protected:
    ~PrivacyScreens() = default;
};
