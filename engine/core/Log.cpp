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

void Log::remember(LogType type, const std::string& message)
{
    _recent.push_back(std::string(typeName(type)) + ": " + message);
    if (_recent.size() > RecentLimit)
        _recent.pop_front();
    if (_echo)
        std::fprintf(stderr, "[%s] %s\n", typeName(type), message.c_str());
}

void Log::write(LogType type, const std::string& message, const std::string& stackTrace)
{
    remember(type, message);
    // A listener that logs must not recurse into itself.
    if (_writing)
        return;
    _writing = true;
    for (size_t i = 0; i < _listeners.size(); ++i) {
        // One that throws must neither leave the log deaf to the next message nor throw into the
        // code that logged (often a handler of another exception).
        try {
            _listeners[i].listener(type, message, stackTrace);
        } catch (...) {
            remember(LogType::Exception, "a log listener failed");
        }
    }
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
