#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

class AudioAsset;
class MissionAsset;
class ShopItemAsset;

// Gives every part of the game its data catalogues. The scene sets the references; each catalogue
// is read by the subsystem that owns its entries, lives for the whole process and is looked up by
// enumeration key. Created before the controllers that read a catalogue when they are created,
// and kept across scene loads.
class AssetController : public Component, public Singleton<AssetController> {
public:
    struct SceneSettings {
        ::AudioAsset* audioAsset = nullptr;
        const ::ShopItemAsset* shopItemAsset = nullptr;
        // Its entries carry the live mission counters.
        ::MissionAsset* missionAsset = nullptr;
    };

    explicit AssetController(const SceneSettings& settings)
        : AudioAsset(settings.audioAsset), ShopItemAsset(settings.shopItemAsset), MissionAsset(settings.missionAsset)
    {
    }

    void onCreate() override;

    ::AudioAsset* AudioAsset;
    const ::ShopItemAsset* ShopItemAsset;
    ::MissionAsset* MissionAsset;
};
