/*
 * Sets up the game scene with an offscreen renderer and steps its logic frame by frame. Setup
 * order matters: the save file is removed, the generator seeded and autoplay switched on before
 * the scene loads, so the scene is built from the same state each time.
 */
#include "AutoplaySession.h"

#include "engine/core/Random.h"
#include "engine/files/FileSystem.h"
#include "engine/input/Input.h"
#include "engine/render/RenderLibraries.h"
#include "game/scenes/GameScene.h"
#include "game/world/Autoplay.h"

#include <filesystem>

std::unique_ptr<AutoplaySession> AutoplaySession::start(int width, int height)
{
    auto target = OffscreenTarget::create(width, height);
    if (!target || !RenderLibraries::ensureText())
        return nullptr;
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "slamshaft-bench-autoplay";
    std::filesystem::create_directories(data);
    FileSystem::setPersistentDataPath(data.string());
    std::filesystem::remove(data / "GameData.dat");
    // The constructor is private, so make_unique could not call it.
    std::unique_ptr<AutoplaySession> session(new AutoplaySession(std::move(target)));
    Random::seed(0);
    Autoplay::setEnabled(true);
    Engine::registerScene(GameScene::Name, GameScene::build);
    session->_engine.loadScene(GameScene::Name);
    return session;
}

AutoplaySession::AutoplaySession(std::unique_ptr<OffscreenTarget> target)
    : _target(std::move(target)), _rendering(_target->renderer())
{
    // The host's order: physics steps first, the render system last.
    _engine.addModule(_physics);
    _engine.addModule(_tweens);
    _engine.addModule(_events);
    _engine.addModule(_rendering);
}

AutoplaySession::~AutoplaySession()
{
    // Members die in reverse order, the modules before the engine, so the scene's objects are
    // destroyed here while the modules still exist.
    _engine.scene().destroyAll();
}

void AutoplaySession::runLogic()
{
    ++_frame;
    Input::beginFrame();
    _events.processInput();
    // Time is the frame number times the step, not a running sum, so rounding errors do not build
    // up.
    _engine.runFrame(FrameTime, _frame * static_cast<double>(FrameTime));
}
