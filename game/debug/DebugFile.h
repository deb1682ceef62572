#pragma once

#include "engine/core/Component.h"

#include <cstddef>
#include <string>
#include <string_view>

// A small rolling log in Debug.dat in the persistent data folder: one line per message, the last
// _maxMessages lines kept, so the recent messages of a test device can be read later.
// The file is read when a file log is created and then kept in memory (every file log of the
// process shares that copy); a message changes the copy and hands it to the file writer's thread,
// so no frame waits on the disk, and nothing is allocated once the buffers have grown. While the
// writes fail, each message also says so on the console; a name taken by a FIFO, a folder or a
// device is refused with one console line, and nothing is logged to it.
class DebugFile : public Component {
public:
    enum class LogType { Log = 0, LogWarning = 1, LogError = 2, LogException = 3 };
    static constexpr const char* FileName = "Debug.dat";
    // A bigger file is no log of this game's; it is started afresh.
    static constexpr size_t MaxFileBytes = 1 << 20;

    explicit DebugFile(int maxMessages = 15) : _maxMessages(maxMessages) {}
    ~DebugFile() override;

    void onCreate() override;

    // Appends "<local date and time><separator of the type><message>"; a disabled log ignores it.
    void Log(std::string_view message, LogType log);

private:
    int _maxMessages;
};
