/*
 * Builds the host's part of the command line on a CLI11 app, tying each flag to the caller's
 * options. No argument is read here: values are written when the app parses, so the options must
 * outlive that parse. CLI11 runs an option's check before its callback, which is why the callbacks
 * below use parse results without testing them.
 */
#include "CommandLine.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace {

// A whole number from `low` to `high`, said in one short line when it is not: CLI11's own range
// message prints the limits of a double.
CLI::Validator wholeNumber(std::int64_t low, std::int64_t high, const std::string& expected)
{
    // The lambda copies the bounds and the wording, because it runs during the parse, after these
    // parameters are gone.
    return CLI::Validator(
        [=](const std::string& text) {
            std::int64_t value = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            // The end test refuses leftovers: "12x" yields 12 but stops at the x, so it fails.
            // Empty text or a number beyond 64 bits sets ec. CLI11 takes an empty string as
            // acceptance and any other text as the error.
            if (ec == std::errc() && end == text.data() + text.size() && value >= low && value <= high)
                return std::string();
            return "expected " + expected + ", not '" + text + "'";
        },
        "");
}

}  // namespace

namespace CommandLine {

void addHostOptions(CLI::App& cli, HostOptions& options)
{
    cli.add_flag("--headless", options.headless,
                 "Run without a window: dummy video, software rendering offscreen, 1/60 s per frame");
    cli.add_option("--frames", options.frames, "Stop after N frames (0: run until the game quits)")
        ->check(wholeNumber(0, std::numeric_limits<int>::max(), "a whole number of frames, 0 or more"));
    // The callback runs only when --seed is given, so without the flag options.seed keeps its
    // prior state.
    cli.add_option_function<std::uint32_t>(
        "--seed", [&options](const std::uint32_t& seed) { options.seed = seed; },
        "Seed of the shared random generator (headless default 0)")
        ->check(wholeNumber(0, std::numeric_limits<std::uint32_t>::max(), "a whole number from 0 to 4294967295"));
    cli.add_option("--data-dir", options.dataDir, "Persistent data folder (made when missing)");
    cli.add_option("--script", options.scriptPath, "Input script: wait, tap, press, release, move, key, type")
        ->check(CLI::ExistingFile);
    cli.add_option_function<std::vector<std::string>>(
           "--screenshot",
           [&options](const std::vector<std::string>& shots) {
               // Each shot has passed the check below, so the dereference finds a value; shots are
               // appended in the order given.
               for (const std::string& shot : shots)
                   options.screenshots.push_back(*HostOptions::parseScreenshot(shot));
           },
           "Save a PNG after frame FRAME is drawn, as FRAME:PATH (repeatable)")
        ->type_name("FRAME:PATH")
        ->check([](const std::string& shot) {
            return HostOptions::parseScreenshot(shot) ? std::string() : "expected FRAME:PATH with FRAME >= 1";
        });
    cli.add_option("--dump-state", options.dumpStatePath, "Write the engine's and the game's state as JSON at exit");
    // The parse result is stored as it comes, not dereferenced as for a screenshot.
    cli.add_option_function<std::string>(
           "--trace", [&options](const std::string& trace) { options.trace = HostOptions::parseTrace(trace); },
           "Write the given state keys after every frame, one JSON line each, as KEY[,KEY...]:PATH")
        ->type_name("KEYS:PATH")
        ->check([](const std::string& trace) {
            return HostOptions::parseTrace(trace) ? std::string() : "expected KEY[,KEY...]:PATH";
        });
    cli.add_option("--scene", options.sceneName, "First scene (default: the loading scene, which goes on to Game)");
    // The dereference relies on parsePlatform knowing each name in the IsMember list, so extend
    // both together.
    cli.add_option_function<std::string>(
           "--platform", [&options](const std::string& name) { options.platform = *Application::parsePlatform(name); },
           "Platform profile: android (default), ios or editor")
        ->check(CLI::IsMember({"android", "ios", "editor"}));
    cli.add_flag("--offline", options.offline, "No network: reachability says so and every HTTP request fails at once");
    cli.add_flag("--no-open-urls", options.noOpenUrls, "Record links instead of opening them");
    // One validator serves both sides. Its message spells out 16384, so keep it in step with
    // MaxWindowSide.
    const CLI::Validator pixels = wholeNumber(1, HostOptions::MaxWindowSide, "a whole number of pixels from 1 to 16384");
    cli.add_option("--width", options.width, "Window width in pixels (default 450)")->check(pixels);
    cli.add_option("--height", options.height, "Window height in pixels (default 800)")->check(pixels);
    cli.add_option("--clock", options.clock,
                   "\"system\", or a simulated start time \"yyyy-MM-dd HH:mm:ss\" "
                   "(headless default 2025-01-01 12:00:00)");
    cli.add_flag("--quiet", options.quiet, "Do not echo the log on stderr");
}

}  // namespace CommandLine
