#pragma once

// The services the age gate starts once it knows the player's age range: the ad network for every
// age (its requests are tagged for the age) with the house banner's privacy check, and in-app
// purchases from 13. The ad and purchase controllers answer it; the scene hands it to the gate.
class AgeGatedServices {
public:
    virtual void SetupAdNetwork() = 0;
    virtual void CustomBannerPrivacyCheck() = 0;
    virtual void SetupPurchases() = 0;

protected:
    ~AgeGatedServices() = default;
};
