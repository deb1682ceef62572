#pragma once

#include "engine/services/AdUnit.h"

// The desktop ad network's one rewarded video, shared by the whole app (AdNetwork::rewardBasedVideo):
// loaded for an ad unit id, then shown over the whole game with its countdown. Watched to the end
// it rewards; the close button is there at any time, and closing before the end is closing early.
class RewardBasedVideoAd final : public AdUnit {
public:
    // What the network pays out, as the ad unit is set up with it.
    struct Reward {
        std::string type = "coins";
        double amount = 1.0;
    };

    static std::shared_ptr<RewardBasedVideoAd> create();

    UIEvent<const Reward&>& onAdRewarded() { return _rewarded; }

    void loadAd(const AdRequest& request, std::string adUnitId);
    void show();

private:
    RewardBasedVideoAd() : AdUnit({}) {}
    void deliverReward() override { _rewarded.invoke(_reward); }

    Reward _reward;
    UIEvent<const Reward&> _rewarded;
};
