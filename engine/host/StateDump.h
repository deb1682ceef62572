#pragma once

#include <nlohmann/json.hpp>

#include <string>

class Engine;

// The observable state at the end of a headless run: the engine's own keys, then everything the
// game published in the engine's state registry. Holds no wall-clock values, so equal runs dump equal text.
class StateDump {
public:
    static nlohmann::ordered_json build(Engine& engine);
    // Pretty-printed; the file is replaced whole or left as it was.
    static bool write(const std::string& path, const nlohmann::ordered_json& dump);
};
