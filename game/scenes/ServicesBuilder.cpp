#include "game/scenes/ServicesBuilder.h"

#include "game/scenes/GameServices.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/Store.h"
#include "game/services/AdController.h"
#include "game/services/CoinPackAsset.h"
#include "game/services/IAPController.h"
#include "game/state/DeploymentSettings.h"
#include "game/ui/UIController.h"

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
    AdController& adController = scene.createObject("Ad Controller").addComponent<AdController>(ads);
    IAPController::SceneSettings purchases;
    purchases.currencyProductDictionary = coinPacks.CurrencyProductDictionary;
    IAPController& iapController =
        scene.createObject("IAP Controller").addComponent<IAPController>(std::move(purchases));
    return services.addComponent<GameServices>(adController, iapController);
}
