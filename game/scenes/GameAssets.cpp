#include "game/scenes/GameAssets.h"

#include "engine/render/RenderSystem.h"
#include "game/audio/AudioAsset.h"
#include "game/progress/MissionAsset.h"
#include "game/progress/ShopItemAsset.h"
#include "game/ui/UIStyle.h"

float GameAssets::prepare()
{
    AudioAsset& audio = AudioAsset::shared();
    if (!audio.loaded()) {
        // The pictures and the shop and mission catalogues are quick: they share the last audio
        // slice's frame.
        return 0.95f * audio.loadSlice(FramesPerSlice);
    }
    ShopItemAsset::shared();
    MissionAsset::shared();
    if (RenderSystem* render = RenderSystem::current())
        render->sprites().sprite(UIStyle::CoinIcon);
    return 1.0f;
}
