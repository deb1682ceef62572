#pragma once

#include "engine/core/Component.h"

#include <string>
#include <string_view>

// A small rolling log in Debug.dat in the persistent data folder: one line per message, the last
// _maxMessages lines kept, so the recent messages of a test device can be read later.
class DebugFile : public Component {
public:
    enum class LogType { Log = 0, LogWarning = 1, LogError = 2, LogException = 3 };
    static constexpr const char* FileName = "Debug.dat";

    explicit DebugFile(int maxMessages = 15) : _maxMessages(maxMessages) {}
    ~DebugFile() override;

    void onCreate() override;

    // Appends "<local date and time><separator of the type><message>"; a disabled log ignores it.
    void Log(std::string_view message, LogType log);

private:
    static std::string line(std::string_view message, LogType log);
    void trim(const std::string& path) const;

    int _maxMessages;
};
