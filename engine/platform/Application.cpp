/*
 * Keeps the host's settings, the run's switches and its records in one State object, and answers
 * the static Application calls from it. Texts and most machine facts are instead cached in
 * function-local statics on first request, so reset() does not touch them. Reachability passes
 * through the offline switch before the network watch is asked, and a vibration or a link is
 * recorded before its switch decides whether SDL is called. State has no lock of its own.
 */
#include "engine/platform/Application.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/NetworkWatch.h"

#include <SDL.h>

#ifndef SLAMSHAFT_VERSION
#define SLAMSHAFT_VERSION "0.0.0"
#endif

namespace {

// The initialisers here are also what reset() restores, so a new field needs its default in this
// place.
struct State {
    Application::RuntimePlatform platform = Application::RuntimePlatform::Android;
    bool offline = false;
    Application::Screen screen;
    Application::Graphics graphics;
    int vibrations = 0;
    bool hapticsEnabled = true;
    bool hapticTried = false;
    SDL_Haptic* haptic = nullptr;
    bool linksEnabled = true;
    std::vector<std::string> openedLinks;
    int targetFrameRate = -1;
    int vSyncCount = 1;
};

// Built on the first call, so it is ready even for code that runs during static initialisation.
State& state()
{
    static State s;
    return s;
}

// The first rumble-capable haptic device, opened on the first vibration.
SDL_Haptic* rumbleDevice()
{
    State& s = state();
    if (s.hapticTried)
        return s.haptic;
    // Set before the attempt, so a machine without a usable device is searched once and not again
    // at each vibration; reset() allows a new search.
    s.hapticTried = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0)
        return nullptr;
    // Stops at the first device that is kept. One that opens but cannot rumble is closed and its
    // pointer cleared, which lets the loop go on to the next index.
    for (int i = 0; i < SDL_NumHaptics() && !s.haptic; ++i) {
        s.haptic = SDL_HapticOpen(i);
        if (s.haptic && SDL_HapticRumbleInit(s.haptic) != 0) {
            SDL_HapticClose(s.haptic);
            s.haptic = nullptr;
        }
    }
    return s.haptic;
}

}  // namespace

const std::string& Application::productName()
{
    static const std::string name = "Slam Shaft";
    return name;
}

const std::string& Application::companyName()
{
    static const std::string name = "Venmark";
    return name;
}

const std::string& Application::version()
{
    static const std::string text = SLAMSHAFT_VERSION;
    return text;
}

Application::RuntimePlatform Application::platform() { return state().platform; }
void Application::setPlatform(RuntimePlatform platform) { state().platform = platform; }
bool Application::isMobilePlatform() { return state().platform != RuntimePlatform::Editor; }

const char* Application::platformName(RuntimePlatform platform)
{
    switch (platform) {
    case RuntimePlatform::Android:
        return "android";
    case RuntimePlatform::IPhonePlayer:
        return "ios";
    case RuntimePlatform::Editor:
        return "editor";
    }
    return "android";
}

std::optional<Application::RuntimePlatform> Application::parsePlatform(std::string_view name)
{
    // Comparing with platformName() keeps both directions on the same words. The match is exact,
    // so "Android" gives nullopt, and a new platform must join this list to be parsed.
    for (RuntimePlatform p : {RuntimePlatform::Android, RuntimePlatform::IPhonePlayer, RuntimePlatform::Editor})
        if (name == platformName(p))
            return p;
    return std::nullopt;
}

void Application::setOffline(bool offline) { state().offline = offline; }
bool Application::offline() { return state().offline; }

Application::NetworkReachability Application::internetReachability()
{
    return state().offline ? NetworkReachability::NotReachable : NetworkWatch::reachability();
}

const char* Application::reachabilityName(NetworkReachability reachability)
{
    switch (reachability) {
    case NetworkReachability::NotReachable:
        return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork:
        return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork:
        return "ReachableViaLocalAreaNetwork";
    }
    return "NotReachable";
}

// The machine's facts do not change while the game runs; read them once.
const std::string& Application::deviceModel()
{
    static const std::string model = DeviceFacts::deviceModel();
    return model;
}

const std::string& Application::deviceUniqueIdentifier()
{
    static const std::string id = DeviceFacts::uniqueIdentifier();
    return id;
}

const std::string& Application::operatingSystem()
{
    static const std::string os = DeviceFacts::operatingSystem();
    return os;
}

const std::string& Application::processorType()
{
    static const std::string cpu = DeviceFacts::processorType();
    return cpu;
}

int Application::processorCount()
{
    static const int count = DeviceFacts::processorCount();
    return count;
}

int Application::systemMemoryMegabytes()
{
    // Divides in 64 bits before narrowing: 8589934592 bytes become 8192, while the byte count
    // itself would not fit an int.
    static const int megabytes = static_cast<int>(DeviceFacts::memory().systemBytes / (1024 * 1024));
    return megabytes;
}

std::string Application::localIPv4Address()
{
    std::string last;
    // No early exit: each later IPv4 entry replaces the one before, and IPv6 entries are passed
    // over.
    for (const HostAddress& a : hostAddresses())
        if (a.family == AddressFamily::InterNetwork)
            last = a.address;
    return last;
}

const Application::Screen& Application::screen() { return state().screen; }
void Application::setScreen(const Screen& screen) { state().screen = screen; }

Rect Application::screenToWindow(const Rect& screenRect)
{
    const Screen& s = screen();
    // Window units per view pixel: a 900 pixel wide view shown 450 units wide gives 0.5. A zero
    // size falls back to 1 rather than dividing by zero.
    const float sx = s.width > 0 ? s.view.width / static_cast<float>(s.width) : 1.0f;
    const float sy = s.height > 0 ? s.view.height / static_cast<float>(s.height) : 1.0f;
    // The upper edge becomes the distance from the top: with height 1600 and yMax 300 it is 1300,
    // which at scale 0.5 lands 650 units below the view's top.
    const float top = static_cast<float>(s.height) - screenRect.yMax();
    return {s.view.x + screenRect.x * sx, s.view.y + top * sy, screenRect.width * sx, screenRect.height * sy};
}
const Application::Graphics& Application::graphics() { return state().graphics; }
void Application::setGraphics(Graphics graphics) { state().graphics = std::move(graphics); }

void Application::vibrate()
{
    State& s = state();
    ++s.vibrations;
    if (!s.hapticsEnabled)
        return;
    // Three-quarter strength for 250 milliseconds.
    if (SDL_Haptic* haptic = rumbleDevice())
        SDL_HapticRumblePlay(haptic, 0.75f, 250);
}

int Application::vibrationCount() { return state().vibrations; }
void Application::setHapticsEnabled(bool enabled) { state().hapticsEnabled = enabled; }

void Application::openURL(const std::string& url)
{
    if (url.empty()) {
        Log::warning("openURL: the link is empty.");
        return;
    }
    State& s = state();
    // Recorded before the attempt, so a link that fails to open is listed too; an empty one never
    // gets here.
    s.openedLinks.push_back(url);
    if (s.linksEnabled && SDL_OpenURL(url.c_str()) != 0)
        Log::warning("openURL: could not open " + url + ": " + SDL_GetError());
}

const std::vector<std::string>& Application::openedLinks() { return state().openedLinks; }
void Application::setLinksEnabled(bool enabled) { state().linksEnabled = enabled; }

void Application::quit()
{
    if (Engine* engine = Engine::instance())
        engine->quit();
}

int Application::targetFrameRate() { return state().targetFrameRate; }
void Application::setTargetFrameRate(int framesPerSecond) { state().targetFrameRate = framesPerSecond; }
int Application::vSyncCount() { return state().vSyncCount; }
// Negative counts are stored as 0, no vertical sync.
void Application::setVSyncCount(int count) { state().vSyncCount = count < 0 ? 0 : count; }

void Application::reset()
{
    State& s = state();
    // The device is closed while its subsystem is still running, and before the assignment below
    // drops the only pointer to it.
    if (s.haptic)
        SDL_HapticClose(s.haptic);
    if (s.hapticTried)
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    // Assigns into the same object, so references handed out by screen() or graphics() stay valid
    // and now show the defaults.
    s = State{};
}
