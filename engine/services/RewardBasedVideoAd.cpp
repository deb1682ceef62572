/*
 * Loads the rewarded video for an ad unit and hands it to the current network, if any, to show.
 */
#include "engine/services/RewardBasedVideoAd.h"

#include "engine/services/AdNetwork.h"

std::shared_ptr<RewardBasedVideoAd> RewardBasedVideoAd::create()
{
    return std::shared_ptr<RewardBasedVideoAd>(new RewardBasedVideoAd());
}

void RewardBasedVideoAd::loadAd(const AdRequest& request, std::string adUnitId)
{
    // While a load runs or an ad is ready the id stays put, so it keeps naming that ad.
    if (state() != State::Loading && state() != State::Loaded)
        _adUnitId = std::move(adUnitId);
    load(request);
}

void RewardBasedVideoAd::show()
{
    if (AdNetwork* network = AdNetwork::current())
        network->showFullScreen(*this, AdNetwork::FullScreen::RewardedVideo);
}
