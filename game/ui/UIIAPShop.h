#pragma once

#include "game/services/CoinPackAsset.h"
#include "game/ui/UIScreen.h"

#include <string>

class SceneObject;
class Text;
class UIScreenBuilder;

// The coin-pack shop, reached from the skin shop: one card per coin pack of the catalogue (its
// name, the coins it brings, its price and a badge), the ad removal while ads are on, and the
// way back to the skin shop. A card's tap asks the store for the pack; the store's sheet does the
// rest. A line under the cards says so when the store cannot sell now.
class UIIAPShop : public UIScreen {
public:
    static constexpr UIController::UIType ScreenType = UIController::UIType::IAPShop;
    static constexpr const char* BackButton = "CoinPacksBack";
    static constexpr const char* RemoveAdsButton = "CoinPacksRemoveAds";
    static constexpr const char* RemoveAdsTitle = "No More Ads";
    static constexpr const char* StoreUnavailableText = "The store cannot sell right now. Please try again later.";

    // "CoinPack1" for the first pack of the catalogue.
    static std::string CoinPackButton(int place);

    // Scene data.
    struct SceneSettings {
        SceneObject* removeAdsObject = nullptr;
        Text* statusText = nullptr;
    };

    explicit UIIAPShop(const SceneSettings& settings);
    // The screen of the game's catalogue, or of another one.
    static UIScreen& Build(UIScreenBuilder& builder);
    static UIScreen& Build(UIScreenBuilder& builder, const CoinPackAsset& catalogue);

    void Display(bool displayUIBackground) override;
    // A purchase or the store's start may change what the screen offers while it is up.
    void tick() override;

private:
    void Refresh();

    SceneObject* _removeAdsObject;
    Text* _statusText;
};
