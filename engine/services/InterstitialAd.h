#pragma once

#include "engine/services/AdUnit.h"

// A full-screen ad of the desktop ad network, shown between two moments of play: a card for one
// of the publisher's games over the whole game, and a close button after InterstitialAd's delay.
// Shown once per load; showing it with nothing loaded does nothing.
class InterstitialAd final : public AdUnit {
public:
    static constexpr float CloseDelay = 2.0f;

    static std::shared_ptr<InterstitialAd> create(std::string adUnitId);

    void loadAd(const AdRequest& request) { load(request); }
    void show();

private:
    explicit InterstitialAd(std::string adUnitId) : AdUnit(std::move(adUnitId)) {}
};
