/*
 * Forwards each message, with its log type, to the one attached DebugFile, or drops it while none
 * is attached.
 */
#include "game/debug/Debug.h"

#include "game/debug/DebugFile.h"

void Debug::attach(DebugFile& file)
{
    if (!_debugFile)
        _debugFile = &file;
}

void Debug::detach(const DebugFile& file)
{
    // Only the attached log may clear the pointer; one that attach turned away leaves the first
    // connected when it detaches.
    if (_debugFile == &file)
        _debugFile = nullptr;
}

void Debug::Log(std::string_view message)
{
    if (_debugFile)
        _debugFile->Log(message, DebugFile::LogType::Log);
}

void Debug::Log(std::string_view message, const void* /*context*/)
{
    Log(message);
}

void Debug::LogWarning(std::string_view message)
{
    if (_debugFile)
        _debugFile->Log(message, DebugFile::LogType::LogWarning);
}

void Debug::LogWarning(std::string_view message, const void* /*context*/)
{
    LogWarning(message);
}

void Debug::LogError(std::string_view message)
{
    if (_debugFile)
        _debugFile->Log(message, DebugFile::LogType::LogError);
}

void Debug::LogError(std::string_view message, const void* /*context*/)
{
    LogError(message);
}
