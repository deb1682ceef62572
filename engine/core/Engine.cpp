/*
 * Runs one frame of logic and turns registered builders into the current scene. Time advances
 * first, then fixed steps, begins, ticks, routines, late ticks and destruction follow in that
 * order, with the modules called in between. Scene changes asked for during a frame wait until
 * this is over: a plain load prepares and builds in one go, while a background load advances one
 * preparation slice per frame. Both end in the same build step.
 */
#include "engine/core/Engine.h"

#include "engine/core/EngineModule.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/files/BackgroundFile.h"

#include <algorithm>


Engine::Engine()
{
    _instance = this;
}

Engine::~Engine()
{
    // Component destructors use the scheduler and this engine's state registry, so the scene goes
    // while both still stand.
    _scene.destroyAll();
    _routines.clear();
    // A later engine may have taken the place, and its pointer must stay.
    if (_instance == this)
        _instance = nullptr;
}

std::map<std::string, Engine::RegisteredScene>& Engine::sceneRegistry()
{
    static std::map<std::string, RegisteredScene> registry;
    return registry;
}

std::string& Engine::firstSceneName()
{
    static std::string name;
    return name;
}

void Engine::registerScene(const std::string& name, SceneBuilder builder, ScenePreparation preparation)
{
    sceneRegistry()[name] = RegisteredScene{std::move(builder), std::move(preparation)};
}

float Engine::prepare(const std::string& name)
{
    // Callers make sure the name is registered, since indexing would add an empty entry for an
    // unknown one.
    const ScenePreparation& preparation = sceneRegistry()[name].preparation;
    if (!preparation)
        return 1.0f;
    float done = 1.0f;  // a preparation that throws counts as finished: the scene builds with what there is
    guarded([&] { done = preparation(); });
    return std::clamp(done, 0.0f, 1.0f);
}

bool Engine::hasScene(const std::string& name)
{
    return sceneRegistry().count(name) > 0;
}

void Engine::addModule(EngineModule& module)
{
    _modules.push_back(&module);
}

void Engine::removeModule(EngineModule& module)
{
    std::erase(_modules, &module);
}

void Engine::objectDestroyed(SceneObject& object)
{
    for (EngineModule* m : _modules)
        m->onObjectDestroyed(object);
}

void Engine::appPaused(bool paused)
{
    _scene.broadcastAppPause(paused);
    if (paused)
        BackgroundFile::flushAll();
}

bool Engine::loadScene(const std::string& name)
{
    if (!hasScene(name)) {
        Log::error("Scene '" + name + "' is not registered.");
        return false;
    }
    // Only the name is kept during a frame, so the last of several requests wins.
    if (_inFrame)
        _pendingScene = name;
    else
        performSceneLoad(name);
    return true;
}

std::shared_ptr<AsyncSceneLoad> Engine::loadSceneAsync(const std::string& name)
{
    _asyncLoad = std::make_shared<AsyncSceneLoad>();
    _asyncLoad->sceneName = name;
    if (!hasScene(name)) {
        Log::error("Scene '" + name + "' is not registered.");
        _asyncLoad->isDone = true;
    }
    return _asyncLoad;
}

void Engine::performSceneLoad(const std::string& name)
{
    while (prepare(name) < 1.0f) {
    }
    buildScene(name);
}

void Engine::buildScene(const std::string& name)
{
    _sceneBuiltThisFrame = true;
    // A scene load is a pause anyway: what the last scene saved reaches the disk before the next starts.
    BackgroundFile::flushAll();
    _scene.clear(name);
    _scene.beginBatch();
    guarded([&] { sceneRegistry()[name].builder(_scene); });
    _scene.endBatch();
    for (EngineModule* m : _modules)
        guarded([&] { m->sceneBuilt(); });
    Time::markLevelLoaded();
}

void Engine::advanceAsyncLoad()
{
    if (!_asyncLoad || _asyncLoad->isDone)
        return;
    // The preparation takes the progress to 0.9; building the scene and switching to it is the rest.
    if (_asyncLoad->progress < 0.9f) {
        // A preparation that reports 0.5 gives 0.45; a finished one gives 0.9, so this same call
        // goes on to activation and later frames skip preparing.
        _asyncLoad->progress = 0.9f * prepare(_asyncLoad->sceneName);
        if (_asyncLoad->progress < 0.9f)
            return;
    }
    if (_asyncLoad->allowSceneActivation) {
        // The builder may ask for another background load, which replaces the member; this copy
        // keeps the current one alive, and the newer request is left in place.
        auto load = _asyncLoad;
        buildScene(load->sceneName);
        load->progress = 1.0f;
        load->isDone = true;
        if (_asyncLoad == load)
            _asyncLoad.reset();
    }
}

void Engine::runFixedSteps()
{
    if (Time::timeScale() <= 0.0f)
        return;
    const float step = Time::fixedDeltaTime();
    _fixedAccumulator += Time::deltaTime();
    int steps = 0;
    // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over to the next
    // frame.
    while (_fixedAccumulator >= step && steps < _maxFixedSteps) {
        _fixedAccumulator -= step;
        ++steps;
        _scene.physicsStepAll();
        for (EngineModule* m : _modules)
            guarded([&] { m->fixedStep(step); });
    }
    if (steps == _maxFixedSteps && _fixedAccumulator >= step)
        _fixedAccumulator = 0.0;  // a stall: drop the backlog instead of spiralling
}

void Engine::runFrame(float unscaledDelta, double realtime)
{
    _inFrame = true;
    _sceneBuiltThisFrame = false;
    Time::beginFrame(unscaledDelta, realtime);
    runFixedSteps();
    _scene.beginPending();
    _scene.tickAll();
    guarded([&] { _routines.advance(); });
    for (EngineModule* m : _modules)
        guarded([&] { m->afterRoutines(); });
    _scene.lateTickAll();
    _scene.destroyPending();
    for (EngineModule* m : _modules)
        guarded([&] { m->endFrame(); });
    _inFrame = false;
    if (!_pendingScene.empty()) {
        const std::string name = std::move(_pendingScene);
        // A moved-from string has no guaranteed content, and leftovers would trigger another load
        // next frame.
        _pendingScene.clear();
        performSceneLoad(name);
    }
    advanceAsyncLoad();
}
