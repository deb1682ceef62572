#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Files in the application's persistent data folder. All calls are synchronous and report failure
// by their result, never by an exception. Nothing here blocks on a FIFO or a device put where a
// data file should be: such a file is refused, as is anything else that is not a regular file.
class FileSystem {
public:
    enum class ReadStatus {
        Read,             // the text is the file's whole content
        Missing,          // no file of that name
        Unreadable,       // there, but it cannot be opened or read (permissions, an I/O error)
        NotARegularFile,  // a folder, a FIFO, a device, a socket
        TooLarge,         // longer than the reader's limit; not read at all
    };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::string text;
    };

    static void setPersistentDataPath(std::string path);
    static const std::string& persistentDataPath();
    // The folder and the file name joined as text, with one separator between them.
    static std::string path(const std::string& fileName);

    // True for an existing regular file (a directory of that name does not count).
    static bool exists(const std::string& path);
    // The whole file, when it is a regular file of at most maxBytes. Every reader sets the limit
    // its files can reasonably reach, so a huge file is refused before any of it is read.
    static ReadResult read(const std::string& path, size_t maxBytes);
    // The same as bytes; nullopt for every outcome but Read.
    static std::optional<std::string> readAllText(const std::string& path, size_t maxBytes);
    // Replaces the file as a whole: the text goes to a temporary file in the same folder (the
    // path with "." and six letters or digits appended), which is flushed to the disk and then
    // renamed over the target. On any failure the temporary file is removed, the old file stays
    // as it was, and the result is false; a target that is not a regular file is never replaced.
    // Allocates nothing, so a writer thread can call it while a frame is measured.
    static bool writeAllText(const std::string& path, std::string_view text);
    // The lines without their line ends ("\n" or "\r\n"); a final line end adds no empty line.
    static std::optional<std::vector<std::string>> readLines(const std::string& path, size_t maxBytes);
    // Appends to the file, creating it when missing.
    static bool appendText(const std::string& path, std::string_view text);
    // Renames a file, replacing what `to` held.
    static bool rename(const std::string& from, const std::string& to);
    // Removes the temporary files that interrupted writes of `path` left behind; returns how many.
    static int removeTemporaryFiles(const std::string& path);

private:
    static inline std::string _persistentDataPath = ".";
};
