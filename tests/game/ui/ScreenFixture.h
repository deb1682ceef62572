#pragma once

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/files/FileSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/Store.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/GameScene.h"
#include "game/state/DeploymentSettings.h"
#include "game/state/GameController.h"
#include "game/state/SaveGameData.h"
#include "game/state/SaveGameFile.h"
#include "game/ui/UIAnimator.h"
#include "game/ui/UIConfirm.h"
#include "game/ui/UIController.h"
#include "game/ui/UICredits.h"
#include "game/ui/UIGame.h"
#include "game/ui/UIGameContinue.h"
#include "game/ui/UIGameOver.h"
#include "game/ui/UIInfo.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIOptions.h"
#include "game/ui/UIPause.h"
#include "game/world/SavedRecord.h"
#include "game/world/WorldController.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/engine/files/TempFolder.h"
#include "tests/engine/files/WrittenFile.h"

#include <fstream>
#include <string>
#include <vector>

// The real game scene in a fresh engine with physics, tweens, the UI event system and the stand-ins
// of the ad network and the store, saving into a temporary folder, with the deployment settings of
// a small test file. Its ad network fills nothing, as when no ad is to be had, unless a test says
// otherwise (fillAds).
class ScreenTest : public EngineTest {
protected:
    using UIType = UIController::UIType;
    using Stack = std::vector<std::string>;

    ScreenTest()
    {
        Random::seed(7);
        Input::reset();
        Application::reset();
        Application::setLinksEnabled(false);  // links are recorded, no browser opens
        std::ofstream(data.file("deployment.json")) << R"({"currency": {"name": "Coin", "color": "#FFD700FF"},
                  "links": {"androidDeveloperPage": "https://store.example/dev", "iosDeveloperPage": "https://apps.example/dev",
                            "socialPage": "https://social.example/venmark"},
                  "adNetwork": {"fill": 0, "loadSeconds": 0.5, "videoSeconds": 15}})";
        DeploymentSettings::load(data.file("deployment.json"));
        returningPlayerSave();
        engine.addModule(physics);
        engine.addModule(tweens);
        engine.addModule(events);
        engine.addModule(adNetwork);
        engine.addModule(store);
        Engine::registerScene(GameScene::Name, GameScene::build);
    }
    ~ScreenTest() override
    {
        engine.scene().destroyAll();
        engine.removeModule(store);
        engine.removeModule(adNetwork);
        engine.removeModule(events);
        DeploymentSettings::reset();
        Application::reset();
        Input::reset();
    }

    // A returning player who has switched the tutorial off, so runs start at once. A test that
    // writes a save of its own starts from its record.
    void returningPlayerSave()
    {
        SaveGameData record;
        record.Version = Application::version();
        record.TutorialEnabled = false;
        std::ofstream(data.file("GameData.dat")) << SaveGameFile::Write(record);
    }

    // Builds the scene; with begin, runs the first frame, whose start brings up the main menu.
    void load(bool begin = true)
    {
        engine.loadScene(GameScene::Name);
        if (begin)
            frames(1);
    }

    UIController& ui() { return *UIController::Instance; }
    WorldController& world() { return *WorldController::Instance; }
    SaveGameData& record() { return SavedRecord::data(); }

    Stack stack()
    {
        Stack names;
        for (UIType type : ui().UIStack())
            names.emplace_back(UIController::TypeName(type));
        return names;
    }

    SceneObject& object(const char* name)
    {
        SceneObject* found = engine.scene().find(name, true);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    Button& button(const char* name) { return *object(name).getComponent<Button>(); }
    // A click from code, with the button's own checks (interactable, active).
    void press(const char* name) { button(name).click(); }

    // One frame with the key down, one with it up, each with fresh input edges.
    void key(Input::KeyCode code)
    {
        Input::beginFrame();
        Input::pressKey(code);
        frames(1);
        Input::beginFrame();
        Input::releaseKey(code);
        frames(1);
        Input::beginFrame();
    }
    void back() { key(Input::KeyCode::Escape); }

    // From the main menu into a run, past its start animation (pausing works from then on).
    void play()
    {
        press(UIMainMenu::PlayButton);
        frames(62);
    }
    // Ends the running run by its countdown.
    void failRun()
    {
        for (int i = 0; i < 15; ++i)
            world().DecreaseTimer();
        frames(1);
    }

    // From now on every ad load is filled.
    void fillAds(float fill = 1.0f)
    {
        AdNetwork::Behaviour behaviour = adNetwork.behaviour();
        behaviour.fill = fill;
        adNetwork.setBehaviour(behaviour);
    }

    // The debug log file's text.
    std::string debugLog() const { return readWrittenFile(data.file("Debug.dat")).value_or(""); }
    static int count(const std::string& text, const std::string& part)
    {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }

    TempFolder data;
    PhysicsWorld physics;
    TweenManager tweens;
    EventSystem events;
    AdNetwork adNetwork;
    Store store;
};
