#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

#include <string>

// The settings of an install-attribution service, and the hook the age gate calls for players of
// 13 and over. This game starts no attribution service: the hook does nothing, and the settings
// are kept for a build that brings one. Kept across scene loads.
class AttributionController : public Component, public Singleton<AttributionController> {
public:
    // Scene data; the app's id comes with the deployment settings.
    struct SceneSettings {
        bool attributionEnabled = true;
        std::string appGUID;
    };

    AttributionController() : AttributionController(SceneSettings{}) {}
    explicit AttributionController(SceneSettings settings);

    void onCreate() override;
    // The id loses all white space whenever the settings change.
    void onSettingsChanged() override;

    bool AttributionEnabled() const { return _attributionEnabled; }
    const std::string& AppGUID() const { return _appGUID; }
    // Whether the age gate has called Setup in this launch.
    bool SetupCalled() const { return _setupCalled; }

    // The age gate's hook.
    void Setup() { _setupCalled = true; }

private:
    bool _attributionEnabled;
    std::string _appGUID;
    bool _setupCalled = false;
};
