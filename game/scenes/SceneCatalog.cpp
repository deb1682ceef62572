#include "game/scenes/SceneCatalog.h"

#include "engine/core/Engine.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/UIGalleryScene.h"

namespace SceneCatalog {

void registerScenes()
{
    Engine::registerScene(GameScene::Name, GameScene::build);
    Engine::registerScene(UIGalleryScene::Name, UIGalleryScene::build);
}

}  // namespace SceneCatalog
