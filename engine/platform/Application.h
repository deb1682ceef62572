#pragma once

#include "engine/math/Rect.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/NetworkFacts.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The application's and the device's facts and services, in one static facade for the game.
// Machine facts come from the machine; the host sets the rest (profile, screen, switches).
class Application {
public:
    // A desktop build is a port of the phone build, so it reports Android unless told otherwise.
    enum class RuntimePlatform { Android, IPhonePlayer, Editor };
    using NetworkReachability = NetworkFacts::Reachability;
    using AddressFamily = NetworkFacts::AddressFamily;
    using HostAddress = NetworkFacts::HostAddress;
    using Memory = DeviceFacts::Memory;

    struct Resolution {
        int width = 0;
        int height = 0;
        int refreshRate = 0;  // Hz
    };
    // The display and the game's view of it; set by the host when the window opens or changes.
    struct Screen {
        int width = 450;          // the game's view, in pixels: the output, or the area of it the game draws in
        int height = 800;
        int windowWidth = 450;    // the window, in the desktop's units (differs on high-DPI screens)
        int windowHeight = 800;
        Resolution display{450, 800, 60};
        float dpi = 0.0f;         // 0 when the display does not tell
        Rect view{0.0f, 0.0f, 450.0f, 800.0f};  // the view within the window, in its units, origin top-left
    };
    struct Graphics {
        std::string deviceName = "none";
        std::string deviceVersion;
        std::string deviceType;
        int shaderLevel = 0;      // 0: no shader model to report
        int memoryMegabytes = 0;  // 0: unknown
    };

    static const std::string& productName();
    static const std::string& companyName();
    static const std::string& version();

    static RuntimePlatform platform();
    static void setPlatform(RuntimePlatform platform);
    static bool isMobilePlatform();
    // "android", "ios", "editor"; parsePlatform accepts the same words.
    static const char* platformName(RuntimePlatform platform);
    static std::optional<RuntimePlatform> parsePlatform(std::string_view name);

    // The machine's interfaces as last read (see NetworkWatch, at most a second old); offline mode
    // always answers NotReachable.
    static NetworkReachability internetReachability();
    static void setOffline(bool offline);
    static bool offline();
    static const char* reachabilityName(NetworkReachability reachability);

    static const std::string& deviceModel();
    static const std::string& deviceUniqueIdentifier();
    static std::string hostName() { return NetworkFacts::hostName(); }
    static std::vector<HostAddress> hostAddresses() { return NetworkFacts::hostAddresses(); }
    // The last IPv4 address of the host-name lookup, or empty.
    static std::string localIPv4Address();

    static const Screen& screen();
    static int screenWidth() { return screen().width; }
    static int screenHeight() { return screen().height; }
    static Resolution currentResolution() { return screen().display; }
    static float dpi() { return screen().dpi; }
    static void setScreen(const Screen& screen);
    // A rectangle in screen space (view pixels, origin bottom-left) in the window's units, origin
    // top-left: where a script or a person would point at it.
    static Rect screenToWindow(const Rect& screenRect);

    static Memory memory() { return DeviceFacts::memory(); }
    static const std::string& operatingSystem();
    static const std::string& processorType();
    static int processorCount();
    static int systemMemoryMegabytes();
    static const Graphics& graphics();
    static void setGraphics(Graphics graphics);

    // One short vibration, where the device has a rumble motor; counted either way.
    static void vibrate();
    static int vibrationCount();
    static void setHapticsEnabled(bool enabled);

    // Every link is recorded; it reaches the system browser only while links are enabled.
    static void openURL(const std::string& url);
    static const std::vector<std::string>& openedLinks();
    static void setLinksEnabled(bool enabled);

    // Asks the running engine to end the frame loop.
    static void quit();

    // -1: as fast as the loop goes (or the display, with vertical sync).
    static int targetFrameRate();
    static void setTargetFrameRate(int framesPerSecond);
    // 0: no vertical sync; 1: every display refresh; 2: every second one.
    static int vSyncCount();
    static void setVSyncCount(int count);

    // Host side: the switches and records of one run back to their defaults; releases the rumble device.
    static void reset();
};
