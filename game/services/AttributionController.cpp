/*
 * Claims the single instance, keeps its object across scene loads and cleans the app id once at
 * creation and again at each settings change.
 */
#include "game/services/AttributionController.h"

#include "engine/core/SceneObject.h"
#include "game/util/StringExtension.h"

AttributionController::AttributionController(SceneSettings settings)
    : _attributionEnabled(settings.attributionEnabled), _appGUID(std::move(settings.appGUID))
{
}

void AttributionController::onCreate()
{
    if (!claimInstance())
        return;
    sceneObject().dontDestroyOnLoad();
    // The deployment's id counts as edited settings.
    onSettingsChanged();
}

void AttributionController::onSettingsChanged()
{
    _appGUID = StringExtension::RemoveWhiteSpaces(_appGUID);
}
