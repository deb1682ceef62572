#pragma once

// The screens as a run sees them. The world decides when a run starts, stops and fails; the
// screens live above it, so the scene hands the world this view of them (the UI controller
// answers it).
class RunScreens {
public:
    // Taps play the game only while the in-game screen is on top.
    virtual bool GameScreenActive() const = 0;
    // Pausing is off while the start and end animations of a run play.
    virtual void SetPause(bool state) = 0;
    // A failed run asks for the continue offer when continues are enabled, else for the game over.
    virtual bool GameContinueEnabled() const = 0;
    virtual void DisplayUIGameContinue() = 0;
    virtual void DisplayUIGameOver() = 0;

protected:
    ~RunScreens() = default;
};
