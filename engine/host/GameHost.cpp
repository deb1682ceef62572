#include "engine/host/GameHost.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/files/BackgroundFile.h"
#include "engine/files/FileSystem.h"
#include "engine/host/StateDump.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DateTime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/Store.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

namespace {

constexpr float MaxFrameTime = 0.25f;  // a longer stall (a breakpoint, a dragged window) counts as this much

}  // namespace

GameHost::GameHost(HostOptions options) : _options(std::move(options))
{
    _locator = [this](const std::string& name, std::string& reason) { return locate(name, reason); };
}

GameHost::~GameHost()
{
    finish();
}

int GameHost::run()
{
    if (start())
        while (!finished())
            frame();
    return finish();
}

bool GameHost::fail(int exitCode, const std::string& message)
{
    std::fprintf(stderr, "slamshaft: %s\n", message.c_str());
    _exitCode = exitCode;
    _finished = true;
    return false;
}

bool GameHost::start()
{
    Log::setEcho(!_options.quiet);
    Time::reset();
    Input::reset();
    Application::reset();
    if (!checkOptions() || !loadScript() || !setUpClock())
        return false;
    applyRunSwitches();
    seedRandom();
    if (!setUpDataFolder() || !openTrace())
        return false;

    std::string error;
    Window::Settings window;
    window.headless = _options.headless;
    window.width = _options.width;
    window.height = _options.height;
    window.narrowestAspect = _options.narrowestAspect;
    window.widestAspect = _options.widestAspect;
    window.minimumWidth = _options.minimumWindowWidth;
    window.minimumHeight = _options.minimumWindowHeight;
    if (!_window.open(window, error))
        return fail(ExitFailure, error);
    Application::setGraphics(_window.graphicsFacts());

    openAudio();
    _engine = std::make_unique<Engine>();
    addModules();
    applyView();
    publishState();
    if (!loadFirstScene())
        return false;
    _startCounter = _lastCounter = SDL_GetPerformanceCounter();
    _started = true;
    return true;
}

bool GameHost::checkOptions()
{
    const int maxSide = HostOptions::MaxWindowSide;
    if (_options.width < 1 || _options.height < 1 || _options.width > maxSide || _options.height > maxSide)
        return fail(ExitUsage, "the window size must be from 1 x 1 to " + std::to_string(maxSide) + " x " + std::to_string(maxSide));
    if (_options.frames < 0)
        return fail(ExitUsage, "--frames must be 0 or more");
    for (const HostOptions::Screenshot& shot : _options.screenshots)
        if (_options.frames > 0 && shot.frame > _options.frames)
            return fail(ExitUsage, "the screenshot at frame " + std::to_string(shot.frame) + " comes after the last frame (" +
                                       std::to_string(_options.frames) + ")");
    const std::string& scene = _options.sceneName;
    if (!scene.empty() && !Engine::hasScene(scene))
        return fail(ExitUsage, "there is no scene named '" + scene + "'");
    return true;
}

bool GameHost::loadScript()
{
    if (_options.scriptPath.empty())
        return true;
    const std::optional<std::string> text = FileSystem::readAllText(_options.scriptPath, InputScript::MaxBytes);
    if (!text)
        return fail(ExitUsage, "cannot read the script " + _options.scriptPath);
    std::string error;
    std::optional<InputScript> script = InputScript::parse(*text, error);
    if (!script)
        return fail(ExitUsage, _options.scriptPath + ": " + error);
    _script.emplace(std::move(*script));
    return true;
}

bool GameHost::setUpClock()
{
    std::string clock = _options.clock;
    if (clock.empty())
        clock = _options.headless ? HostOptions::DefaultHeadlessClock : "system";
    if (clock == "system") {
        DateTime::useSystemClock();
        return true;
    }
    const std::optional<DateTime> start = DateTime::parseExact(clock, HostOptions::ClockPattern);
    if (!start)
        return fail(ExitUsage, "--clock wants \"system\" or a time like \"2025-01-01 12:00:00\", not \"" + clock + "\"");
    DateTime::useSimulatedClock(*start);
    return true;
}

void GameHost::applyRunSwitches()
{
    Application::setPlatform(_options.platform);
    Application::setOffline(_options.offline);
    // A headless run never leaves the process: links are only recorded, the rumble stays still.
    Application::setLinksEnabled(!_options.noOpenUrls && !_options.headless);
    Application::setHapticsEnabled(!_options.headless);
}

void GameHost::seedRandom()
{
    std::uint32_t seed = 0;
    if (_options.seed)
        seed = *_options.seed;
    else if (!_options.headless)
        seed = std::random_device{}();
    Random::seed(seed);
}

bool GameHost::setUpDataFolder()
{
    std::string folder = _options.dataDir;
    if (folder.empty()) {
        char* pref = SDL_GetPrefPath(Application::companyName().c_str(), Application::productName().c_str());
        if (!pref)
            return fail(ExitFailure, std::string("no data folder: ") + SDL_GetError());
        folder = pref;
        SDL_free(pref);
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec))
        return fail(ExitFailure, "cannot make the data folder " + folder);
    FileSystem::setPersistentDataPath(folder);
    return true;
}

void GameHost::openAudio()
{
    // Headless runs play into OpenAL Soft's null output unless the environment picks a backend
    // (ALSOFT_DRIVERS=wave with an ALSOFT_CONF that names the file captures what was played).
    if (_options.headless)
        setenv("ALSOFT_DRIVERS", "null", 0);
    // The library's own complaints stay off stderr unless asked for; ours is one log line.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    AudioListener::setVolume(1.0f);
    _audio = std::make_unique<AudioDevice>(AudioDevice::Output::Default);
}

bool GameHost::openTrace()
{
    if (!_options.trace)
        return true;
    _trace.emplace();
    if (!_trace->open(_options.trace->path, _options.trace->keys))
        return fail(ExitFailure, "cannot write the trace " + _options.trace->path);
    return true;
}

void GameHost::addModules()
{
    // Registration order is call order: physics steps first, the render system looks last.
    _physics = std::make_unique<PhysicsWorld>();
    _tweens = std::make_unique<TweenManager>();
    _eventSystem = std::make_unique<EventSystem>();
    _renderSystem = std::make_unique<RenderSystem>(_window.renderer());
    _engine->addModule(*_physics);
    _engine->addModule(*_tweens);
    _engine->addModule(*_eventSystem);
    _engine->addModule(*_renderSystem);
    _http = std::make_unique<HttpClient>();
    _engine->addModule(*_http);
    _engine->state().publish("net.requests", _http.get(), [this] { return _http->recordsJson(); });
    // The phone's ad network and store, standing in.
    _adNetwork = std::make_unique<AdNetwork>();
    _engine->addModule(*_adNetwork);
    _store = std::make_unique<Store>();
    _engine->addModule(*_store);
}

bool GameHost::loadFirstScene()
{
    std::string scene = _options.sceneName;
    if (scene.empty() && Engine::hasScene(Engine::firstScene()))
        scene = Engine::firstScene();
    // Without a scene the loop still runs over an empty one, which is what the engine starts with.
    if (!scene.empty() && !_engine->loadScene(scene))
        return fail(ExitUsage, "the scene '" + scene + "' could not be loaded");
    return true;
}

double GameHost::secondsSinceStart() const
{
    return static_cast<double>(_lastCounter - _startCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void GameHost::frame()
{
    if (!_started || _finished)
        return;
    feedInput();
    // A closed window gets no more frames: the desktop may be taking it away already, and a
    // present to a window it hides can wait for the display a second or more.
    if (_quitRequested) {
        _finished = true;
        return;
    }
    if (away() && !_options.headless) {
        // Nothing to show and no time passing: the loop sleeps until the window has news.
        WindowEvents::wait(_window, *this);
        _finished = _quitRequested;
        return;
    }
    // Headless, the script's frames go on while the game is away, and nothing in it moves.
    if (!away())
        runEngineFrame();
    ++_frame;
    if (_trace)
        _trace->record(_frame, _engine->state());
    // A scene built at the end of this frame is drawn with its first frame: until its components
    // have begun it has nothing true to show, and a scene switch is not also a first draw (the
    // screen keeps the last picture once more).
    if (!_engine->sceneBuiltThisFrame())
        render();
    takeScreenshots();
    _window.present();
    if (_engine->quitRequested() || (_options.frames > 0 && _frame >= _options.frames))
        _finished = true;
    else if (!_options.headless)
        _pacer.endFrame(_window);
}

void GameHost::runEngineFrame()
{
    // Widgets react to this frame's pointer before any component ticks.
    guarded([&] { _eventSystem->processInput(); });
    float delta = HeadlessFrameTime;
    double realtime = (_frame + 1) * HeadlessFrameSeconds;
    if (!_options.headless) {
        const std::uint64_t now = SDL_GetPerformanceCounter();
        delta = std::min(MaxFrameTime, static_cast<float>(now - _lastCounter) / static_cast<float>(SDL_GetPerformanceFrequency()));
        _lastCounter = now;
        realtime = secondsSinceStart();
    }
    _engine->runFrame(delta, realtime);
}

void GameHost::feedInput()
{
    Input::beginFrame();
    if (!_options.headless)
        WindowEvents::pump(_window, *this);
    applyView();
    if (_script)
        _script->play(_frame + 1, _window, _locator, *this);
}

void GameHost::render()
{
    guarded([&] { _renderSystem->render(); });
}

void GameHost::takeScreenshots()
{
    for (const HostOptions::Screenshot& shot : _options.screenshots)
        if (shot.frame == _frame)
            _renderSystem->saveScreenshot(shot.path);  // a failure is logged there
}

void GameHost::applyView()
{
    const Rect view = _window.viewRect();
    if (view == _view)
        return;
    _view = view;
    _renderSystem->device().setView(view, _options.barColor);
    Application::setScreen(_window.screenFacts());
}

void GameHost::publishState()
{
    _engine->state().publish("app.paused", this, [this] { return away(); });
    _engine->state().publish("app.view", this, [] {
        const Rect view = Application::screen().view;
        return nlohmann::ordered_json::array({view.x, view.y, view.width, view.height});
    });
}

std::optional<Vector2> GameHost::locate(const std::string& name, std::string& reason)
{
    SceneObject* object = _engine->scene().find(name);
    if (!object) {
        reason = "no active object has that name";
        return std::nullopt;
    }
    if (const RectTransform* rect = object->getComponent<RectTransform>()) {
        Canvas::refreshAll();  // the layout is lazy; bring it up to date before reading it
        // Where a finger would land on it: a part that shows, not under another widget.
        if (std::optional<Vector2> point = _eventSystem->reachablePoint(*rect))
            return point;
        reason = "no part of it is on the screen uncovered";
        return std::nullopt;
    }
    const Camera* camera = Camera::main();
    if (!camera) {
        reason = "there is no main camera to place it on the screen";
        return std::nullopt;
    }
    const Vector3 screen = camera->worldToScreenPoint(object->transform().position());
    return Vector2{screen.x, screen.y};
}

void GameHost::onAwayChanged(WindowEvents::Away why, bool away)
{
    const bool wasAway = this->away();
    const unsigned reason = 1u << static_cast<unsigned>(why);
    _awayReasons = away ? _awayReasons | reason : _awayReasons & ~reason;
    // Focus and minimising often come together; the game hears each change once.
    if (this->away() == wasAway)
        return;
    if (_audio)
        _audio->setPaused(this->away());
    // The time away is no frame's time.
    if (!this->away())
        _lastCounter = SDL_GetPerformanceCounter();
    _engine->appPaused(this->away());
}

void GameHost::onExposed()
{
    // Away, no frame redraws the window; a desktop that lost its picture gets the last one again.
    if (!away())
        return;
    render();
    _window.present();
}

void GameHost::onResized()
{
    applyView();
}

int GameHost::finish()
{
    if (_done)
        return _exitCode;
    _done = true;
    _finished = true;
    if (_started) {
        if (!_options.dumpStatePath.empty() && !StateDump::write(_options.dumpStatePath, StateDump::build(*_engine))) {
            std::fprintf(stderr, "slamshaft: cannot write the state dump %s\n", _options.dumpStatePath.c_str());
            _exitCode = ExitFailure;
        }
        if (_script && _script->failures() > 0 && _exitCode == ExitOk)
            _exitCode = ExitScriptFailed;
    }
    if (_trace && !_trace->close()) {
        std::fprintf(stderr, "slamshaft: cannot write the trace %s\n", _options.trace->path.c_str());
        _exitCode = ExitFailure;
    }
    // The scene's components may hold textures, so the engine goes before the renderer.
    _engine.reset();
    // What the game saved or logged last is on the disk when the run ends.
    BackgroundFile::flushAll();
    _store.reset();
    _adNetwork.reset();
    _http.reset();
    _renderSystem.reset();
    _eventSystem.reset();
    _tweens.reset();
    _physics.reset();
    _audio.reset();
    _window.close();
    Application::reset();
    return _exitCode;
}
