/*
 * Listens to the engine's log and passes on exceptions only, each as two entries: the message,
 * then the frame.
 */
#include "game/debug/DebugException.h"

#include "engine/core/SceneObject.h"
#include "game/debug/DebugFile.h"
#include "game/debug/DebugScreen.h"
#include "game/util/StringExtension.h"

DebugException::~DebugException()
{
    // The listener captures this object, so it must not outlive it. Token 0 means onCreate never
    // subscribed.
    if (_listenerToken)
        Log::removeListener(_listenerToken);
}

void DebugException::onCreate()
{
    // Checked only here: a component disabled at creation does not subscribe when enabled later.
    if (!enabled())
        return;
    // Both targets are found before subscribing, so the first exception reported already reaches
    // them.
    _debugFile = getComponent<DebugFile>();
    _debugScreen = getComponent<DebugScreen>();
    _listenerToken = Log::addListener([this](Log::LogType type, const std::string& message, const std::string& stackTrace) {
        HandleEngineLog(message, stackTrace, type);
    });
}

void DebugException::HandleEngineLog(const std::string& logString, const std::string& stackTrace, Log::LogType type)
{
    if (type != Log::LogType::Exception)
        return;
    // Only the throwing frame: the trace up to and including its first ")".
    const std::string frame = StringExtension::RemoveEverythingAfterFirst(stackTrace, ")");
    if (_debugFile) {
        _debugFile->Log(logString, DebugFile::LogType::LogException);
        _debugFile->Log(frame, DebugFile::LogType::LogException);
    }
    if (_debugScreen) {
        _debugScreen->LogException(logString);
        _debugScreen->LogException(frame);
    }
}
