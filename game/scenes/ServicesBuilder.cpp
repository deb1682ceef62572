#include "game/scenes/ServicesBuilder.h"

#include "game/scenes/GameServices.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/Store.h"
#include "engine/services/WebView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuilder.h"
#include "game/services/AdController.h"
#include "game/services/CoinPackAsset.h"
#include "game/services/IAPController.h"
#include "game/state/DeploymentSettings.h"
#include "game/ui/UIController.h"
#include "game/ui/UIStyle.h"

namespace {

void configureStandIns(const DeploymentSettings& deployment, const CoinPackAsset& coinPacks)
{
    if (AdNetwork* network = AdNetwork::current())
        network->setBehaviour(deployment.adNetwork());
    Store* store = Store::current();
    if (!store)
        return;
    Store::Behaviour behaviour;
    behaviour.initializeFails = deployment.storeInitializeFails();
    behaviour.purchasesFail = deployment.storePurchasesFail();
    const std::string& name = Application::productName();
    behaviour.listings[IAPController::RemoveAdsProductID(name)] = {ServicesBuilder::RemoveAdsListingTitle, deployment.removeAdsPrice()};
    int place = 0;
    for (const auto& [type, pack] : coinPacks.CurrencyProductDictionary)
        behaviour.listings[IAPController::CurrencyProductID(++place, name)] = {pack.Title, pack.Price};
    store->setBehaviour(std::move(behaviour));
}

// Over the screens, beneath the debug overlays: a phone shows its banner over the game.
constexpr int AdvertisementCanvasOrder = 10;
// The standard banner, in points (the controller scales its canvas by the screen's density).
constexpr Vector2 HouseBannerSize{320.0f, 50.0f};

// The ad controller's object: the house banner's web view on it, and beneath it the canvas that
// holds the banner's rectangle. The controller frames the view by the rectangle, places it where
// the network banner goes and hides it until a run shows it.
SceneObject& adControllerObject(Scene& scene, AdController::SceneSettings& ads)
{
    SceneObject& object = scene.createObject("Ad Controller");
    ads.customBannerAdvertisementWebView = &object.addComponent<WebView>();
    SceneObject& canvas = UIBuilder::createCanvas(scene, "Advertisement Canvas", AdvertisementCanvasOrder, UIStyle::Look);
    canvas.transform().setParent(&object.transform(), false);
    RectTransform& banner = UIBuilder::createRect(AdController::HouseBannerName, *canvas.getComponent<RectTransform>());
    banner.setSizeDelta(HouseBannerSize);
    ads.customBannerAdvertisementObject = &banner.sceneObject();
    return object;
}

}  // namespace

AgeGatedServices& ServicesBuilder::build(Scene& scene, UIController& screens)
{
    const DeploymentSettings& deployment = DeploymentSettings::current();
    const CoinPackAsset& coinPacks = CoinPackAsset::shared();
    configureStandIns(deployment, coinPacks);

    AdController::SceneSettings ads;
    ads.adPosition = AdController::AdPosition::Bottom;
    ads.screens = &screens;
    SceneObject& services = scene.createObject("Services");
    AdController& adController = adControllerObject(scene, ads).addComponent<AdController>(ads);
    IAPController::SceneSettings purchases;
    purchases.currencyProductDictionary = coinPacks.CurrencyProductDictionary;
    IAPController& iapController =
        scene.createObject("IAP Controller").addComponent<IAPController>(std::move(purchases));
    return services.addComponent<GameServices>(adController, iapController);
}
