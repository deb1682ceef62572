#pragma once

#include <optional>
#include <string>
#include <vector>

// Files in the application's persistent data folder. All calls are synchronous and report failure
// by their result, never by an exception.
class FileSystem {
public:
    static void setPersistentDataPath(std::string path);
    static const std::string& persistentDataPath();
    // The folder and the file name joined as text, with one separator between them.
    static std::string path(const std::string& fileName);

    // True for an existing regular file (a directory of that name does not count).
    static bool exists(const std::string& path);
    // The whole file as bytes; nullopt when it is missing, unreadable or not a regular file.
    static std::optional<std::string> readAllText(const std::string& path);
    // Replaces the file as a whole: the text goes to a temporary file in the same folder, which is
    // flushed to the disk and then renamed over the target. On any failure the temporary file is
    // removed, the old file stays as it was, and the result is false.
    static bool writeAllText(const std::string& path, const std::string& text);
    // The lines without their line ends ("\n" or "\r\n"); a final line end adds no empty line.
    static std::optional<std::vector<std::string>> readLines(const std::string& path);
    // Appends to the file, creating it when missing.
    static bool appendText(const std::string& path, const std::string& text);

private:
    static inline std::string _persistentDataPath = ".";
};
