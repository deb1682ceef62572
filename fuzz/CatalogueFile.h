#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// The catalogue readers take a path: each input goes into one file of this process, written over
// every time, whose path this returns.
inline std::string catalogueFileWith(const std::uint8_t* data, size_t size)
{
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("slamshaft-fuzz-" + std::to_string(::getpid()) + ".json")).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    return path;
}
