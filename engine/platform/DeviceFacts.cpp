/*
 * Gathers facts about the machine from small system files, uname and the heap allocator's
 * counters. The text facts go from file to trimmed string to fallback, so a missing or blank file
 * yields a substitute instead of an error. memory() takes its own path, readSmall into
 * kilobyteField, which builds no strings. No result is kept between calls.
 */
#include "engine/platform/DeviceFacts.h"

#include "engine/crypto/Sha256.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// Salting keeps the machine id itself out of anything the game sends or stores.
constexpr std::string_view IdentifierSalt = "Venmark/Slam Shaft/device/1:";

std::string trimmed(std::string text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string readTrimmed(const char* path)
{
    std::ifstream in(path);
    if (!in)
        return {};
    std::ostringstream text;
    text << in.rdbuf();
    return trimmed(text.str());
}

// The value of the first "key<sep>value" line in a file, trimmed.
std::string lineValue(const char* path, std::string_view key, char separator)
{
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // Splits at the first separator, so the value may contain more of them. The key is trimmed
        // because /proc/cpuinfo puts tabs before its colons.
        const auto sep = line.find(separator);
        if (sep != std::string::npos && trimmed(line.substr(0, sep)) == key)
            return trimmed(line.substr(sep + 1));
    }
    return {};
}

std::string unquoted(std::string text)
{
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    return text;
}

// A whole small /proc file into buf; no allocation. Returns the text read.
std::string_view readSmall(const char* path, char* buf, size_t size)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    size_t total = 0;
    // read may return less than asked, so it repeats until end of file, an error or a full buffer.
    // The returned view points into buf and is good only until buf is reused.
    while (total < size) {
        const ssize_t n = ::read(fd, buf + total, size - total);
        if (n <= 0)
            break;
        total += static_cast<size_t>(n);
    }
    ::close(fd);
    return {buf, total};
}

utsname systemName()
{
    utsname u{};
    uname(&u);
    return u;
}

}  // namespace

std::optional<std::uint64_t> DeviceFacts::kilobyteField(std::string_view text, std::string_view key)
{
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // The colon must follow the key directly, so "Swap" does not match "SwapTotal:". The size
        // test comes first to keep the index in range.
        if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ':')
            continue;
        std::string_view rest = line.substr(key.size() + 1);
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
            rest.remove_prefix(1);
        std::uint64_t kilobytes = 0;
        // from_chars does not skip blanks, hence the loop above, and it stops before " kB": 1234
        // kB gives 1'263'616 bytes.
        const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), kilobytes);
        if (ec != std::errc() || ptr == rest.data())
            return std::nullopt;
        return kilobytes * 1024;
    }
    return std::nullopt;
}

std::string DeviceFacts::deviceModel()
{
    std::string model = readTrimmed("/sys/class/dmi/id/product_name");
    if (!model.empty())
        return model;
    const utsname u = systemName();
    return std::string(u.sysname) + " " + u.machine;
}

std::string DeviceFacts::identifierFor(std::string_view machineId)
{
    std::string salted(IdentifierSalt);
    salted += machineId;
    // The result depends only on salt and id, so changing the salt changes the identifier of every
    // machine.
    return Sha256::hexDigest(salted);
}

std::string DeviceFacts::uniqueIdentifier()
{
    // The first file with any text wins. Trimming matters here, since a trailing newline would
    // change the hash.
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        const std::string id = readTrimmed(path);
        if (!id.empty())
            return identifierFor(id);
    }
    // No machine id: the host name is the next most stable thing this machine has.
    return identifierFor(systemName().nodename);
}

std::string DeviceFacts::operatingSystem()
{
    const utsname u = systemName();
    const std::string kernel = std::string(u.sysname) + " " + u.release;
    const std::string distribution = unquoted(lineValue("/etc/os-release", "PRETTY_NAME", '='));
    return distribution.empty() ? kernel : distribution + " (" + kernel + ")";
}

std::string DeviceFacts::processorType()
{
    std::string model = lineValue("/proc/cpuinfo", "model name", ':');
    return model.empty() ? systemName().machine : model;
}

int DeviceFacts::processorCount()
{
    const unsigned count = std::thread::hardware_concurrency();
    return count == 0 ? 1 : static_cast<int>(count);
}

DeviceFacts::Memory DeviceFacts::memory()
{
    char buf[4096];
    Memory m;
    // Both reads share buf, so the first must be parsed to a number before the second overwrites
    // it.
    m.residentBytes = kilobyteField(readSmall("/proc/self/status", buf, sizeof buf), "VmRSS").value_or(0);
    m.systemBytes = kilobyteField(readSmall("/proc/meminfo", buf, sizeof buf), "MemTotal").value_or(0);
    const struct mallinfo2 heap = mallinfo2();
    // Blocks mapped directly from the system are counted in hblkhd, outside arena and uordblks, so
    // both sums add it.
    m.reservedBytes = heap.arena + heap.hblkhd;
    m.allocatedBytes = heap.uordblks + heap.hblkhd;
    return m;
}
