#pragma once

class AgeGatedServices;
class Scene;
class UIController;

// The ad and purchase controllers of the game scene, and the desktop stand-ins they stand on:
// the ad network answers as the deployment settings say, and the store lists what the game sells
// (the coin packs as their catalogue names and prices them, the ad removal at the deployment's
// price) and fails when they say so. What the age gate starts of them comes back.
class ServicesBuilder {
public:
    static constexpr const char* RemoveAdsListingTitle = "Remove Ads";

    static AgeGatedServices& build(Scene& scene, UIController& screens);
};
