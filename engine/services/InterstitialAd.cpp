/*
 * Makes ads through plain new, since make_shared cannot reach the private constructor, and shows
 * them through the current network, if there is one.
 */
#include "engine/services/InterstitialAd.h"

#include "engine/services/AdNetwork.h"

std::shared_ptr<InterstitialAd> InterstitialAd::create(std::string adUnitId)
{
    return std::shared_ptr<InterstitialAd>(new InterstitialAd(std::move(adUnitId)));
}

void InterstitialAd::show()
{
    if (AdNetwork* network = AdNetwork::current())
        network->showFullScreen(*this, AdNetwork::FullScreen::Interstitial);
}
