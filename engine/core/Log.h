#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

// The engine's log notification: every message, warning, error and caught exception passes here.
// The game's exception capture listens to it; the state dump shows the recent lines.
class Log {
public:
    enum class LogType { Log, Warning, Error, Exception };
    using Listener = std::function<void(LogType type, const std::string& message, const std::string& stackTrace)>;

    static void info(const std::string& message) { write(LogType::Log, message, {}); }
    static void warning(const std::string& message) { write(LogType::Warning, message, {}); }
    static void error(const std::string& message) { write(LogType::Error, message, {}); }
    static void exception(const std::string& message, const std::string& stackTrace = {})
    {
        write(LogType::Exception, message, stackTrace);
    }
    static void write(LogType type, const std::string& message, const std::string& stackTrace);

    // Returns a token for removeListener.
    static int addListener(Listener listener);
    static void removeListener(int token);

    static const std::deque<std::string>& recentLines() { return _recent; }
    static void setEcho(bool echo) { _echo = echo; }  // also print to stderr
    static void reset();
    static const char* typeName(LogType type);

private:
    struct Entry {
        int token;
        Listener listener;
    };
    static void remember(LogType type, const std::string& message);

    static constexpr size_t RecentLimit = 100;
    static inline std::vector<Entry> _listeners;
    static inline std::deque<std::string> _recent;
    static inline int _nextToken = 1;
    static inline bool _echo = false;
    static inline bool _writing = false;
};
