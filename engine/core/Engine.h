#pragma once

#include "engine/core/AsyncSceneLoad.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/StateRegistry.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class EngineModule;

// The runtime: the scene, the routines, the modules, and the logic half of the frame loop.
// The application drives it: input, then runFrame, then rendering.
class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;
    // Work a scene needs done before it is built (decoding sounds, reading data, loading pictures),
    // one slice per call so a loading screen keeps its frame rate; returns how much is done, 0..1.
    // It is called until it returns 1, once per frame by a background load, all at once otherwise.
    using ScenePreparation = std::function<float()>;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* instance() { return _instance; }

    Scene& scene() { return _scene; }
    RoutineScheduler& routines() { return _routines; }
    StateRegistry& state() { return _state; }

    void addModule(EngineModule& module);
    void removeModule(EngineModule& module);

    // Scenes are builder functions registered by name, for the whole process.
    static void registerScene(const std::string& name, SceneBuilder builder, ScenePreparation preparation = {});
    static bool hasScene(const std::string& name);
    // The scene a run starts in unless it names another; none by default (an empty scene).
    static void setFirstScene(std::string name) { firstSceneName() = std::move(name); }
    static const std::string& firstScene() { return firstSceneName(); }
    // Clears the scene (survivors kept) and builds the named one; during a frame it happens at its end.
    bool loadScene(const std::string& name);
    std::shared_ptr<AsyncSceneLoad> loadSceneAsync(const std::string& name);

    // One frame of logic: fixed steps, onBegin, tick, routines, modules, lateTick, destruction.
    void runFrame(float unscaledDelta, double realtime);
    // No more than this many fixed steps catch up after a stall; the rest of the backlog is dropped.
    void setMaxFixedStepsPerFrame(int steps) { _maxFixedSteps = steps; }

    // A paused application may be ended without a word, so the files written in the background
    // reach the disk before this returns.
    void appPaused(bool paused);
    void settingsChanged() { _scene.broadcastSettingsChanged(); }

    void quit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }
    bool inFrame() const { return _inFrame; }
    // The last runFrame ended by building a scene, which has had no frame of its own yet.
    bool sceneBuiltThisFrame() const { return _sceneBuiltThisFrame; }

    // Scene side: tells the modules an object is about to be freed.
    void objectDestroyed(SceneObject& object);

private:
    struct RegisteredScene {
        SceneBuilder builder;
        ScenePreparation preparation;
    };
    static std::map<std::string, RegisteredScene>& sceneRegistry();
    static std::string& firstSceneName();
    // One slice of the scene's preparation; 1 once it is done (or it has none).
    static float prepare(const std::string& name);
    void runFixedSteps();
    void advanceAsyncLoad();
    // Prepares the scene whole, then builds it.
    void performSceneLoad(const std::string& name);
    // Clears the scene (survivors kept) and runs the builder.
    void buildScene(const std::string& name);

    static inline Engine* _instance = nullptr;
    RoutineScheduler _routines;
    StateRegistry _state;
    Scene _scene;
    std::vector<EngineModule*> _modules;
    std::shared_ptr<AsyncSceneLoad> _asyncLoad;
    std::string _pendingScene;
    double _fixedAccumulator = 0.0;
    int _maxFixedSteps = 4;
    bool _inFrame = false;
    bool _sceneBuiltThisFrame = false;
    bool _quitRequested = false;
};
