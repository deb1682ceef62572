#include "game/scenes/SceneCatalog.h"

#include "engine/core/Engine.h"
#include "game/scenes/GameScene.h"

namespace SceneCatalog {

void registerScenes()
{
    Engine::registerScene(GameScene::Name, GameScene::build);
}

}  // namespace SceneCatalog
