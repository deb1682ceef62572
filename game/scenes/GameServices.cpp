/*
 * Forwards each call unchanged to a controller held by reference, so both controllers must outlive
 * this component.
 */
#include "game/scenes/GameServices.h"

#include "game/services/AdController.h"
#include "game/services/IAPController.h"

void GameServices::SetupAdNetwork()
{
    _ads.SetupAdNetwork();
}

void GameServices::CustomBannerPrivacyCheck()
{
    _ads.CustomBannerPrivacyCheck();
}

void GameServices::SetupPurchases()
{
    _purchases.Setup();
}
