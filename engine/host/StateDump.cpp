/*
 * Builds one ordered JSON object from engine values and the game's snapshot, then writes it as
 * text. Insertion order is the output order, so the assignments in build fix the layout of the
 * file.
 */
#include "engine/host/StateDump.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/files/FileSystem.h"
#include "engine/platform/Application.h"

nlohmann::ordered_json StateDump::build(Engine& engine)
{
    // Must list the same top-level keys that build sets below: this list drives the warning, while
    // dump.contains decides what is really left out.
    static constexpr const char* engineKeys[] = {"frame",      "time",        "unscaledTime", "timeScale", "platform",
                                                 "internetReachability", "openedLinks", "vibrations",   "log",
                                                 "scene"};
    const nlohmann::ordered_json game = engine.state().snapshot();
    // The engine's keys come first and stay the engine's.
    for (const char* key : engineKeys)
        if (game.contains(key))
            Log::warning(std::string("state dump: the game's key '") + key + "' clashes with an engine key and is left out.");

    nlohmann::ordered_json dump;
    dump["frame"] = Time::frameCount();
    dump["time"] = Time::time();
    dump["unscaledTime"] = Time::unscaledTime();
    dump["timeScale"] = Time::timeScale();
    dump["platform"] = Application::platformName(Application::platform());
    dump["internetReachability"] = Application::reachabilityName(Application::internetReachability());
    dump["openedLinks"] = Application::openedLinks();
    dump["vibrations"] = Application::vibrationCount();
    // Set to an array up front, so a run without log lines gives [] and not a missing key.
    dump["log"] = nlohmann::ordered_json::array();
    for (const std::string& line : Log::recentLines())
        dump["log"].push_back(line);
    // Indexing twice creates the nested object, giving {"scene": {"active": name}}.
    dump["scene"]["active"] = engine.scene().name();
    for (const auto& [key, value] : game.items())
        if (!dump.contains(key))
            dump[key] = value;
    return dump;
}

bool StateDump::write(const std::string& path, const nlohmann::ordered_json& dump)
{
    return FileSystem::writeAllText(path, dump.dump(2) + "\n");
}
