#pragma once

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenManager.h"
#include "game/scenes/GameScene.h"
#include "game/ui/UIController.h"
#include "game/world/PlayerController.h"
#include "game/world/PoolController.h"
#include "game/world/SavedRecord.h"
#include "game/world/WorldController.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/engine/files/TempFolder.h"

// The real game scene in a fresh engine with physics and tweens, saving into a temporary folder.
class GameSceneTest : public EngineTest {
protected:
    GameSceneTest()
    {
        Random::seed(7);
        Input::reset();
        engine.addModule(physics);
        engine.addModule(tweens);
        Engine::registerScene(GameScene::Name, GameScene::build);
    }
    ~GameSceneTest() override
    {
        engine.scene().destroyAll();
        Input::reset();
    }

    // Builds the scene; with begin, runs one frame so every onBegin has run (the main menu is up)
    // and starts a run as the menu's Play button does.
    void load(bool begin = true)
    {
        engine.loadScene(GameScene::Name);
        // The player has switched the tutorial off: the run starts at once.
        SavedRecord::data().TutorialEnabled = false;
        if (begin) {
            frames(1);
            UIController::Instance->DisplayUIGame();
        }
    }
    WorldController& world() { return *WorldController::Instance; }
    PlayerController& player() { return *world().playerController(); }
    PoolController& pools() { return *PoolController::Instance; }
    // Past the start animation: the countdown runs and the player is under physics.
    void startPlaying() { frames(62); }
    // A tap on the screen, read by the next frame's ticks.
    void tap()
    {
        Input::beginFrame();
        Input::pressPointer({225.0f, 150.0f});
        frames(1);
        Input::beginFrame();
        Input::releasePointer({225.0f, 150.0f});
    }

    TempFolder data;
    PhysicsWorld physics;
    TweenManager tweens;
};
