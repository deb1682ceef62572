/*
 * Reads, replaces and appends to files through POSIX calls, with every open descriptor held by a
 * scope-bound owner. The size limit and the regular-file check for reading sit in read, which
 * readAllText narrows to text or nothing and readLines then splits. A whole-file write goes
 * through a temporary file beside the target, and removeTemporaryFiles later finds leftovers by
 * that same name pattern. The only shared state is the data folder: path puts it in front of a
 * file name, while the other calls use the path they are given.
 */
#include "engine/files/FileSystem.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// mkstemp's six replaced characters.
constexpr std::string_view TemporarySuffix = ".XXXXXX";

// Closes the descriptor when the scope ends, whatever way it ends.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (_fd >= 0)
            ::close(_fd);
    }
    int get() const { return _fd; }
    bool valid() const { return _fd >= 0; }
    // Closing can report a late write error, so callers that wrote check it.
    bool close()
    {
        const int fd = _fd;
        // Cleared before the close, so the destructor does not close the same number again; by
        // then it could belong to another file.
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

// O_NONBLOCK keeps open() from waiting for the other end of a FIFO; on a regular file it changes
// nothing, and anything else is refused right after the open.
int openNonBlocking(const char* path, int flags, mode_t mode = 0)
{
    int fd = -1;
    // A signal can interrupt the open before it has done anything, so EINTR means try again and
    // not failure.
    do
        fd = ::open(path, flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool isRegularFile(int fd)
{
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

bool writeAll(int fd, std::string_view text)
{
    size_t done = 0;
    // One write may take only part of the text: of 10 bytes, a first call that takes 6 leaves done
    // at 6, and the next call starts there with 4 to go. Empty text succeeds without a call.
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The rename is durable only once the folder's entry is on the disk; failing that is not fatal.
// The folder's name is cut from the path in place, so nothing is allocated.
void syncFolderOf(const char* path, size_t length)
{
    char folder[PATH_MAX];
    const char* slash = static_cast<const char*>(::memrchr(path, '/', length));
    if (!slash) {
        std::strcpy(folder, ".");
    } else {
        // A slash at the very start is the root folder and must be kept: "/save" gives "/", while
        // "/data/save" has its last slash at 5 and gives "/data".
        const size_t end = slash == path ? 1 : static_cast<size_t>(slash - path);
        std::memcpy(folder, path, end);
        folder[end] = '\0';
    }
    FileDescriptor dir(::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid())
        ::fsync(dir.get());
}

// A target that is there must be a regular file: a FIFO or a folder of that name stays as it is.
bool mayReplace(const char* path)
{
    struct stat info {};
    // Only ENOENT counts as a free name. Any other stat error, such as a folder that may not be
    // searched, refuses the write, since what is there is unknown.
    return ::stat(path, &info) != 0 ? errno == ENOENT : S_ISREG(info.st_mode);
}

bool isTemporaryName(std::string_view name, std::string_view base)
{
    // The length is compared first, so the index of the dot is in range. For the base "save.json"
    // (9 characters) a match has 16: "save.json.a1B2c3" passes, "save.json.backup1" does not.
    if (name.size() != base.size() + TemporarySuffix.size() || name.substr(0, base.size()) != base ||
        name[base.size()] != '.')
        return false;
    for (const char c : name.substr(base.size() + 1))
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}

}  // namespace

void FileSystem::setPersistentDataPath(std::string path)
{
    _persistentDataPath = std::move(path);
}

const std::string& FileSystem::persistentDataPath()
{
    return _persistentDataPath;
}

std::string FileSystem::path(const std::string& fileName)
{
    // An empty folder leaves the name relative to the working directory; a separator here would
    // turn it into a path from the root.
    if (_persistentDataPath.empty() || _persistentDataPath.back() == '/')
        return _persistentDataPath + fileName;
    return _persistentDataPath + "/" + fileName;
}

bool FileSystem::exists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

FileSystem::ReadResult FileSystem::read(const std::string& path, size_t maxBytes)
{
    ReadResult result;
    FileDescriptor file(openNonBlocking(path.c_str(), O_RDONLY));
    if (!file.valid()) {
        // ENOTDIR means that a parent in the path is no folder, so the file cannot exist either
        // and counts as missing.
        result.status = errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Unreadable;
        return result;
    }
    struct stat info {};
    // The checks ask the open descriptor and not the path, so they describe the very file that is
    // read below, even if the name is replaced meanwhile.
    if (::fstat(file.get(), &info) != 0) {
        result.status = ReadStatus::Unreadable;
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.status = ReadStatus::NotARegularFile;
        return result;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        result.status = ReadStatus::TooLarge;
        return result;
    }
    // The size is only a hint for the buffer; the loop reads until the end of the file, so one
    // that shrank or grew still gives what is really there.
    result.text.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result.status = ReadStatus::Unreadable;
            result.text.clear();
            return result;
        }
        if (n == 0) {
            result.status = ReadStatus::Read;
            return result;
        }
        // The file may grow while it is read.
        if (result.text.size() + static_cast<size_t>(n) > maxBytes) {
            result.status = ReadStatus::TooLarge;
            result.text.clear();
            return result;
        }
        result.text.append(buffer, static_cast<size_t>(n));
    }
}

std::optional<std::string> FileSystem::readAllText(const std::string& path, size_t maxBytes)
{
    ReadResult result = read(path, maxBytes);
    if (result.status != ReadStatus::Read)
        return std::nullopt;
    // The text is a member of a local, which a plain return would copy; the move hands over its
    // buffer.
    return std::move(result.text);
}

bool FileSystem::writeAllText(const std::string& path, std::string_view text)
{
    char temp[PATH_MAX];
    // The suffix has 7 characters and the terminating zero needs one more, hence >=. This bound
    // also makes the folder buffer in syncFolderOf large enough.
    if (path.size() + TemporarySuffix.size() >= sizeof temp || !mayReplace(path.c_str()))
        return false;
    std::memcpy(temp, path.data(), path.size());
    std::memcpy(temp + path.size(), TemporarySuffix.data(), TemporarySuffix.size());
    temp[path.size() + TemporarySuffix.size()] = '\0';
    // A unique name, so a temporary file left by a crash never blocks the next save.
    FileDescriptor file(::mkostemp(temp, O_CLOEXEC));
    if (!file.valid())
        return false;
    // mkostemp creates the file for its owner alone, so the mode is widened to 0644. The fsync
    // must come before the rename, or a power cut could leave the new name on content that never
    // reached the disk.
    const bool written = ::fchmod(file.get(), 0644) == 0 && writeAll(file.get(), text) && ::fsync(file.get()) == 0;
    // The close stands first so that it runs even after a failed write, and the rename is reached
    // only when everything before it succeeded.
    if (!file.close() || !written || ::rename(temp, path.c_str()) != 0) {
        ::unlink(temp);
        return false;
    }
    syncFolderOf(path.c_str(), path.size());
    return true;
}

std::optional<std::vector<std::string>> FileSystem::readLines(const std::string& path, size_t maxBytes)
{
    std::optional<std::string> text = readAllText(path, maxBytes);
    if (!text)
        return std::nullopt;
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text->size()) {
        // "a\r\n\nb" gives "a", "" and "b": the first line feed is at 2 and the carriage return
        // before it is dropped, the second is at 3 where the line starts, and the last line ends
        // with the text.
        size_t end = text->find('\n', start);
        if (end == std::string::npos)
            end = text->size();
        size_t stop = end;
        // The bound keeps an empty line from looking at the character before its own start.
        if (stop > start && (*text)[stop - 1] == '\r')
            --stop;
        lines.emplace_back(*text, start, stop - start);
        start = end + 1;
    }
    return lines;
}

bool FileSystem::appendText(const std::string& path, std::string_view text)
{
    // O_APPEND makes each write land at the current end of the file; the mode matters only when
    // the file is created, and the umask still applies to it.
    FileDescriptor file(openNonBlocking(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644));
    if (!file.valid() || !isRegularFile(file.get()))
        return false;
    const bool written = writeAll(file.get(), text);
    return file.close() && written;
}

bool FileSystem::rename(const std::string& from, const std::string& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0;
}

int FileSystem::removeTemporaryFiles(const std::string& path)
{
    namespace fs = std::filesystem;
    const fs::path target(path);
    const std::string base = target.filename().string();
    // A bare file name has no parent path, so its leftovers are looked for in the working
    // directory.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Kept apart from ec, so one file that cannot be checked or removed is skipped and the
        // scan goes on; an error in ec ends the loop.
        std::error_code ignored;
        if (isTemporaryName(name, base) && it->is_regular_file(ignored) && fs::remove(it->path(), ignored))
            ++removed;
    }
    return removed;
}
