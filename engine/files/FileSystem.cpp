#include "engine/files/FileSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

bool writeAll(int fd, const std::string& text)
{
    size_t done = 0;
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

std::string folderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The rename is durable only once the folder's entry is on the disk; failing that is not fatal.
void syncFolder(const std::string& folder)
{
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid())
        ::fsync(dir.get());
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
    if (_persistentDataPath.empty() || _persistentDataPath.back() == '/')
        return _persistentDataPath + fileName;
    return _persistentDataPath + "/" + fileName;
}

bool FileSystem::exists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::string> FileSystem::readAllText(const std::string& path)
{
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.valid())
        return std::nullopt;
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    std::string text;
    text.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            return text;
        text.append(buffer, static_cast<size_t>(n));
    }
}

bool FileSystem::writeAllText(const std::string& path, const std::string& text)
{
    const std::string folder = folderOf(path);
    // A unique name, so a temporary file left by a crash never blocks the next save.
    std::string temp = path + ".XXXXXX";
    FileDescriptor file(::mkstemp(temp.data()));
    if (!file.valid())
        return false;
    const bool written = ::fchmod(file.get(), 0644) == 0 && writeAll(file.get(), text) && ::fsync(file.get()) == 0;
    if (!file.close() || !written || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(folder);
    return true;
}

std::optional<std::vector<std::string>> FileSystem::readLines(const std::string& path)
{
    std::optional<std::string> text = readAllText(path);
    if (!text)
        return std::nullopt;
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text->size()) {
        size_t end = text->find('\n', start);
        if (end == std::string::npos)
            end = text->size();
        size_t stop = end;
        if (stop > start && (*text)[stop - 1] == '\r')
            --stop;
        lines.emplace_back(*text, start, stop - start);
        start = end + 1;
    }
    return lines;
}

bool FileSystem::appendText(const std::string& path, const std::string& text)
{
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    if (!file.valid())
        return false;
    const bool written = writeAll(file.get(), text);
    return file.close() && written;
}
