#pragma once

#include "engine/core/Component.h"
#include "game/services/AgeGatedServices.h"

class AdController;
class IAPController;

// What the age gate starts once it knows the age range, handed on to the ad and purchase
// controllers of the scene.
class GameServices : public Component, public AgeGatedServices {
public:
    GameServices(AdController& ads, IAPController& purchases) : _ads(ads), _purchases(purchases) {}

    void SetupAdNetwork() override;
    void CustomBannerPrivacyCheck() override;
    void SetupPurchases() override;

private:
    AdController& _ads;
    IAPController& _purchases;
};
