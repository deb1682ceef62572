#pragma once

// The screens as the ads see them: what a reward video pays, or fails to, changes them. The
// screens live above the ads, so the scene hands the ad controller this view of them (the UI
// controller answers it).
class AdScreens {
public:
    virtual bool GameOverActive() const = 0;
    virtual bool GameContinueActive() const = 0;
    // The back request, which closes the screen on top.
    virtual void UIHide() = 0;
    virtual void DisplayUIGameOver() = 0;
    // The continue screen's grant: the run goes on.
    virtual void GameContinue() = 0;
    // The "no reward ads" message.
    virtual void FailedToLoadRewardBasedVideoAd() = 0;

protected:
    ~AdScreens() = default;
};
