#pragma once

#include "engine/host/FramePacer.h"
#include "engine/host/HostOptions.h"
#include "engine/host/ScriptPlayer.h"
#include "engine/host/StateTrace.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowEvents.h"

#include <memory>
#include <optional>
#include <string>

class AdNetwork;
class AudioDevice;
class Engine;
class EventSystem;
class HttpClient;
class PhysicsWorld;
class RenderSystem;
class Store;
class TweenManager;

// Puts the engine together and runs the frame loop, in a window or headless:
// input and window events (or the script's actions), the engine's frame, rendering,
// the screenshots due, present. A headless frame always lasts 1/60 s, so runs repeat exactly.
class GameHost : private WindowEvents::Listener {
public:
    // Exit codes of run() and finish().
    static constexpr int ExitOk = 0;
    static constexpr int ExitFailure = 1;      // the window, the data folder or a file could not be made
    static constexpr int ExitUsage = 2;        // a bad option or script, found before the first frame
    static constexpr int ExitScriptFailed = 3; // a script action could not be carried out

    static constexpr double HeadlessFrameSeconds = 1.0 / 60.0;
    static constexpr float HeadlessFrameTime = static_cast<float>(HeadlessFrameSeconds);

    explicit GameHost(HostOptions options);
    ~GameHost() override;
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // start, frames until finished, finish.
    int run();

    // Step by step, for benchmarks and tests. start() is false when the run cannot begin;
    // finish() then returns the reason as an exit code.
    bool start();
    void frame();
    bool finished() const { return _finished; }
    int finish();

    Engine& engine() { return *_engine; }
    RenderSystem& renderSystem() { return *_renderSystem; }
    Window& window() { return _window; }
    int framesRun() const { return _frame; }
    const HostOptions& options() const { return _options; }

private:
    bool fail(int exitCode, const std::string& message);
    bool checkOptions();
    bool loadScript();
    bool setUpClock();
    bool setUpDataFolder();
    bool openTrace();
    bool loadFirstScene();
    void openAudio();
    void addModules();
    void applyRunSwitches();
    void seedRandom();
    void feedInput();
    void runEngineFrame();
    // The view follows the window's size; the game's screen facts follow the view.
    void applyView();
    void publishState();
    void render();
    void takeScreenshots();
    std::optional<Vector2> locate(const std::string& name, std::string& reason);
    double secondsSinceStart() const;

    void onQuitRequested() override { _quitRequested = true; }
    // Away (unfocused, minimised, in the background) no frame runs: the game's clock stands, its
    // sound pauses, and the game hears onAppPause; a desktop window sleeps on its events.
    void onAwayChanged(WindowEvents::Away why, bool away) override;
    void onResized() override;
    void onExposed() override;
    bool away() const { return _awayReasons != 0; }

    HostOptions _options;
    Window _window;
    // Opened before the engine and closed after it: sources and clips outlive no device.
    std::unique_ptr<AudioDevice> _audio;
    // The modules outlive the engine: freeing the scene tells them about every object.
    std::unique_ptr<PhysicsWorld> _physics;
    std::unique_ptr<TweenManager> _tweens;
    std::unique_ptr<EventSystem> _eventSystem;
    std::unique_ptr<RenderSystem> _renderSystem;
    std::unique_ptr<HttpClient> _http;
    std::unique_ptr<AdNetwork> _adNetwork;
    std::unique_ptr<Store> _store;
    std::unique_ptr<Engine> _engine;
    std::optional<ScriptPlayer> _script;
    std::optional<StateTrace> _trace;
    ScriptPlayer::Locator _locator;
    FramePacer _pacer;
    Rect _view{};
    std::uint64_t _startCounter = 0;
    std::uint64_t _lastCounter = 0;
    int _frame = 0;
    int _exitCode = ExitOk;
    bool _started = false;
    bool _finished = false;
    bool _done = false;  // finish() has run
    unsigned _awayReasons = 0;  // a bit per WindowEvents::Away
    bool _quitRequested = false;
};
