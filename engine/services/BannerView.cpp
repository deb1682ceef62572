/*
 * Builds banners as shared objects and flips the shown flag, which visible() combines with the
 * load state.
 */
#include "engine/services/BannerView.h"

#include "engine/services/AdNetwork.h"

std::shared_ptr<BannerView> BannerView::create(std::string adUnitId, Vector2 size, Position position)
{
    return std::shared_ptr<BannerView>(new BannerView(std::move(adUnitId), size, position));
}

void BannerView::show()
{
    _shown = true;
}

void BannerView::hide()
{
    _shown = false;
}
