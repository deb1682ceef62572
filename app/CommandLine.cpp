#include "CommandLine.h"

namespace CommandLine {

void addHostOptions(CLI::App& cli, HostOptions& options)
{
    cli.add_flag("--headless", options.headless,
                 "Run without a window: dummy video, software rendering offscreen, 1/60 s per frame");
    cli.add_option("--frames", options.frames, "Stop after N frames (0: run until the game quits)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option_function<std::uint32_t>(
        "--seed", [&options](const std::uint32_t& seed) { options.seed = seed; },
        "Seed of the shared random generator (headless default 0)");
    cli.add_option("--data-dir", options.dataDir, "Persistent data folder (made when missing)");
    cli.add_option("--script", options.scriptPath, "Input script: wait, tap, press, release, move, key, type")
        ->check(CLI::ExistingFile);
    cli.add_option_function<std::vector<std::string>>(
           "--screenshot",
           [&options](const std::vector<std::string>& shots) {
               for (const std::string& shot : shots)
                   options.screenshots.push_back(*HostOptions::parseScreenshot(shot));
           },
           "Save a PNG after frame FRAME is drawn, as FRAME:PATH (repeatable)")
        ->type_name("FRAME:PATH")
        ->check([](const std::string& shot) {
            return HostOptions::parseScreenshot(shot) ? std::string() : "expected FRAME:PATH with FRAME >= 1";
        });
    cli.add_option("--dump-state", options.dumpStatePath, "Write the engine's and the game's state as JSON at exit");
    cli.add_option_function<std::string>(
           "--trace", [&options](const std::string& trace) { options.trace = HostOptions::parseTrace(trace); },
           "Write the given state keys after every frame, one JSON line each, as KEY[,KEY...]:PATH")
        ->type_name("KEYS:PATH")
        ->check([](const std::string& trace) {
            return HostOptions::parseTrace(trace) ? std::string() : "expected KEY[,KEY...]:PATH";
        });
    cli.add_option("--scene", options.sceneName, "First scene (default: the loading scene, which goes on to Game)");
    cli.add_option_function<std::string>(
           "--platform", [&options](const std::string& name) { options.platform = *Application::parsePlatform(name); },
           "Platform profile: android (default), ios or editor")
        ->check(CLI::IsMember({"android", "ios", "editor"}));
    cli.add_flag("--offline", options.offline, "No network: reachability says so and every HTTP request fails at once");
    cli.add_flag("--no-open-urls", options.noOpenUrls, "Record links instead of opening them");
    cli.add_option("--width", options.width, "Window width in pixels (default 450)")->check(CLI::PositiveNumber);
    cli.add_option("--height", options.height, "Window height in pixels (default 800)")->check(CLI::PositiveNumber);
    cli.add_option("--clock", options.clock,
                   "\"system\", or a simulated start time \"yyyy-MM-dd HH:mm:ss\" "
                   "(headless default 2025-01-01 12:00:00)");
    cli.add_flag("--quiet", options.quiet, "Do not echo the log on stderr");
}

}  // namespace CommandLine
