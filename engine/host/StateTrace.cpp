/*
 * Writes one JSON line per record call to a file that open truncates; close then reports on the
 * whole run.
 */
#include "engine/host/StateTrace.h"

#include "engine/core/StateRegistry.h"
#include "engine/core/Time.h"

bool StateTrace::open(const std::string& path, std::vector<std::string> keys)
{
    _keys = std::move(keys);
    _out.open(path, std::ios::out | std::ios::trunc);
    return _out.is_open();
}

void StateTrace::record(int frame, const StateRegistry& state)
{
    _line = nlohmann::ordered_json::object();
    _line["frame"] = frame;
    _line["timeScale"] = Time::timeScale();  // a paused frame is told apart from a still one
    for (const std::string& key : _keys)
        _line[key] = state.select(key);
    _out << _line.dump() << '\n';
}

bool StateTrace::close()
{
    if (!_out.is_open())
        return true;
    _out.close();
    // The stream's fail state sticks, so this one check covers earlier lines as well as the final
    // flush.
    return !_out.fail();
}
