#pragma once

#include "engine/core/Component.h"
#include "engine/core/Log.h"

#include <string>

class DebugFile;
class DebugScreen;

// Copies every exception the engine reports, and the throwing frame of its stack trace, into the
// file log and onto the on-screen log on the same scene object (either may be missing).
class DebugException : public Component {
public:
    ~DebugException() override;

    // Subscribes to the engine's log notification, only when enabled at creation.
    void onCreate() override;

    void HandleEngineLog(const std::string& logString, const std::string& stackTrace, Log::LogType type);

private:
    DebugFile* _debugFile = nullptr;
    DebugScreen* _debugScreen = nullptr;
    int _listenerToken = 0;
};
