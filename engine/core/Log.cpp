#include "engine/core/Log.h"

#include <cstdio>

const char* Log::typeName(LogType type)
{
    switch (type) {
    case LogType::Log:
        return "Log";
    case LogType::Warning:
        return "Warning";
    case LogType::Error:
        return "Error";
    case LogType::Exception:
        return "Exception";
    }
    return "Log";
}

void Log::write(LogType type, const std::string& message, const std::string& stackTrace)
{
    _recent.push_back(std::string(typeName(type)) + ": " + message);
    if (_recent.size() > RecentLimit)
        _recent.pop_front();
    if (_echo)
        std::fprintf(stderr, "[%s] %s\n", typeName(type), message.c_str());
    // A listener that logs must not recurse into itself.
    if (_writing)
        return;
    _writing = true;
    for (size_t i = 0; i < _listeners.size(); ++i)
        _listeners[i].listener(type, message, stackTrace);
    _writing = false;
}

int Log::addListener(Listener listener)
{
    _listeners.push_back({_nextToken, std::move(listener)});
    return _nextToken++;
}

void Log::removeListener(int token)
{
    std::erase_if(_listeners, [token](const Entry& e) { return e.token == token; });
}

void Log::reset()
{
    _listeners.clear();
    _recent.clear();
    _writing = false;
}
