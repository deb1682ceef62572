#pragma once

#include "engine/files/BackgroundFile.h"
#include "engine/files/FileSystem.h"

#include <optional>
#include <string>

// A file as it stands once every background write asked for so far is on the disk; nullopt when
// it is missing or unreadable. Tests read what the game saved or logged through this.
inline std::optional<std::string> readWrittenFile(const std::string& path)
{
    BackgroundFile::flushAll();
    return FileSystem::readAllText(path, 64 << 20);
}
