#pragma once

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

class StateRegistry;

// The chosen state keys after every frame, one JSON object per line ({"frame": 1, "timeScale": 1,
// "player.state": ...}): how a value moved through a run, where the state dump shows only where it
// ended. Lines go through the stream's buffer, so a frame never waits on the disk.
class StateTrace {
public:
    // False when the file cannot be made.
    bool open(const std::string& path, std::vector<std::string> keys);
    void record(int frame, const StateRegistry& state);
    // False when a line could not be written.
    bool close();

private:
    std::ofstream _out;
    std::vector<std::string> _keys;
    nlohmann::ordered_json _line;
};
