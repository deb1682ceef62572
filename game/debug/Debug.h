#pragma once

#include <string_view>

class DebugFile;

// The game's log facade. Messages go to the scene's file log when there is one and are dropped
// otherwise; nothing reaches the console. The context (the object a message is about) is ignored.
class Debug {
public:
    static void Log(std::string_view message);
    static void Log(std::string_view message, const void* context);
    static void LogWarning(std::string_view message);
    static void LogWarning(std::string_view message, const void* context);
    static void LogError(std::string_view message);
    static void LogError(std::string_view message, const void* context);

private:
    friend class DebugFile;
    // The file log announces itself when created and withdraws when it goes; the first one wins,
    // so without a file log a call costs one test.
    static void attach(DebugFile& file);
    static void detach(const DebugFile& file);

    static inline DebugFile* _debugFile = nullptr;
};
