#pragma once

#include "engine/core/Component.h"

#include <string>
#include <string_view>

// A small rolling log in Debug.dat in the persistent data folder: one line per message, the last
// _maxMessages lines kept, so the recent messages of a test device can be read later.
// The file is read once and then kept in memory (every file log of the process shares that copy),
// so a message costs one append, or one rewrite once the file is full, and no heap allocation once
// the buffers have grown. A file log created afresh reads the file again.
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
    int _maxMessages;
};
