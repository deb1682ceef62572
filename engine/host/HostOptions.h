#pragma once

#include "engine/math/Color.h"
#include "engine/platform/Application.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How one run of the game is set up: the window or headless, and the test interface's switches.
struct HostOptions {
    struct Screenshot {
        int frame = 0;  // taken after this frame (1 is the first) is drawn
        std::string path;
    };
    struct Trace {
        std::vector<std::string> keys;  // state keys or groups of them, as in the dump
        std::string path;
    };

    bool headless = false;
    int frames = 0;  // stop after this many frames; 0 runs until the game quits
    std::optional<std::uint32_t> seed;  // headless runs default to 0, windowed ones to a fresh seed
    std::string dataDir;                // empty: the platform's data folder for the product
    std::string scriptPath;
    std::vector<Screenshot> screenshots;
    std::string dumpStatePath;
    std::optional<Trace> trace;  // a line of the chosen state keys after every frame
    std::string sceneName;  // empty: the engine's first scene when registered, else an empty scene
    Application::RuntimePlatform platform = Application::RuntimePlatform::Android;
    bool offline = false;
    bool noOpenUrls = false;
    int width = 450;
    int height = 800;
    // The shapes the game is laid out for, width / height (0: any); a window of another shape
    // shows the game in the largest centred area of the nearest one, with bars of this colour.
    float narrowestAspect = 0.0f;
    float widestAspect = 0.0f;
    Color barColor = Color::black();
    // The smallest a desktop window may be made, in the desktop's units.
    int minimumWindowWidth = 1;
    int minimumWindowHeight = 1;
    // Empty: headless runs start a simulated clock at DefaultHeadlessClock, windowed ones use the
    // system clock. "system" always uses the system clock; "yyyy-MM-dd HH:mm:ss" starts a simulated one.
    std::string clock;
    bool quiet = false;  // no log echo on stderr

    // The largest side a window or its offscreen surface may have.
    static constexpr int MaxWindowSide = 16384;
    static constexpr const char* ClockPattern = "yyyy-MM-dd HH:mm:ss";
    static constexpr const char* DefaultHeadlessClock = "2025-01-01 12:00:00";

    // "FRAME:PATH" with FRAME a whole number of at least 1 and a non-empty PATH.
    static std::optional<Screenshot> parseScreenshot(std::string_view text);
    // "KEY[,KEY...]:PATH" with no empty key and a non-empty PATH.
    static std::optional<Trace> parseTrace(std::string_view text);
};
