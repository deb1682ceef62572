/*
 * Ties each scene's name to its build function and makes the loading scene the first; the game
 * scene alone is also registered with a prepare function.
 */
#include "game/scenes/SceneCatalog.h"

#include "engine/core/Engine.h"
#include "game/scenes/GameAssets.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/UIGalleryScene.h"

namespace SceneCatalog {

void registerScenes()
{
    Engine::registerScene(LoadingScene::Name, LoadingScene::build);
    Engine::registerScene(GameScene::Name, GameScene::build, GameAssets::prepare);
    Engine::setFirstScene(LoadingScene::Name);
    Engine::registerScene(UIGalleryScene::Name, UIGalleryScene::build);
}

}  // namespace SceneCatalog
