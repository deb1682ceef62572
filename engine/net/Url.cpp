/*
 * Decides which web addresses are accepted and builds new ones from a base. parse() is the gate:
 * it refuses forbidden characters, schemes other than http and https, and malformed hosts, and the
 * functions that take a whole address go through it. Scheme and host come out in lower case, while
 * path, query and fragment stay together in Parts::path as written. resolve() does not judge the
 * address it returns, so a caller about to fetch it still has to ask isFetchable().
 */
#include "engine/net/Url.h"

#include <charconv>
#include <vector>

namespace {

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

char toLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowerCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = toLower(c);
    return out;
}

// Characters no address of ours may hold: they end addresses in pages and command lines, or hide
// what an address says.
bool isForbidden(char c)
{
    // Where char is signed, bytes from 0x80 up would be negative and fail the first test as if
    // they were control characters.
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\' || c == '`';
}

bool isHostNameChar(char c)
{
    return isAsciiLetter(c) || isDigit(c) || c == '-' || c == '.' || c == '_';
}

bool isIPv6Char(char c)
{
    return isDigit(c) || (toLower(c) >= 'a' && toLower(c) <= 'f') || c == ':' || c == '.';
}

bool parsePort(std::string_view text, int& port)
{
    // Five digits always fit an int; 99999 still converts and then fails the range check.
    if (text.empty() || text.size() > 5)
        return false;
    for (char c : text)
        if (!isDigit(c))
            return false;
    std::from_chars(text.data(), text.data() + text.size(), port);
    return port >= 1 && port <= 65535;
}

// "host", "host:port", "[v6]" or "[v6]:port" into its host and port.
bool parseAuthority(std::string_view authority, std::string& host, int& port)
{
    std::size_t hostEnd = 0;
    if (authority.starts_with('[')) {
        hostEnd = authority.find(']');
        // At least two characters must stand between the brackets, as in "[::]", where the closing
        // one is at 3.
        if (hostEnd == std::string_view::npos || hostEnd < 3)
            return false;
        for (char c : authority.substr(1, hostEnd - 1))
            if (!isIPv6Char(c))
                return false;
        // The brackets stay part of the host, so origin() can write it back unchanged.
        ++hostEnd;
    } else {
        hostEnd = std::min(authority.find(':'), authority.size());
        const std::string_view name = authority.substr(0, hostEnd);
        if (name.empty() || name.front() == '.' || name.front() == '-')
            return false;
        for (char c : name)
            if (!isHostNameChar(c))
                return false;
    }
    host = lowerCase(authority.substr(0, hostEnd));
    const std::string_view rest = authority.substr(hostEnd);
    // Without a port the caller's value is left alone; "host:" with nothing after the colon is
    // refused.
    if (rest.empty())
        return true;
    return rest.front() == ':' && parsePort(rest.substr(1), port);
}

bool isDottedLoopback(std::string_view host)
{
    int parts = 0;
    std::size_t start = 0;
    while (start <= host.size()) {
        const std::size_t dot = std::min(host.find('.', start), host.size());
        const std::string_view part = host.substr(start, dot - start);
        int value = -1;
        if (part.empty() || part.size() > 3 ||
            std::from_chars(part.data(), part.data() + part.size(), value).ptr != part.data() + part.size() ||
            value > 255 || (parts == 0 && value != 127))
            return false;
        ++parts;
        start = dot + 1;
    }
    return parts == 4;
}

// The scheme of a reference ("mailto", "javascript"), or empty when it has none.
std::string_view schemeOf(std::string_view reference)
{
    if (reference.empty() || !isAsciiLetter(reference.front()))
        return {};
    for (std::size_t i = 1; i < reference.size(); ++i) {
        const char c = reference[i];
        if (c == ':')
            return reference.substr(0, i);
        // A '/', '?' or '#' before the first colon ends the search, so "a/b:c" is a relative path
        // without a scheme.
        if (!isAsciiLetter(c) && !isDigit(c) && c != '+' && c != '-' && c != '.')
            return {};
    }
    return {};
}

// Takes "." and ".." segments out of an absolute path.
std::string removeDotSegments(std::string_view path)
{
    std::vector<std::string_view> segments;
    // The path must begin with '/', which is skipped here. "/a/b/../c" gives "/a/c"; a ".." with
    // nothing left to drop is ignored, so "/../x" gives "/x".
    std::size_t start = 1;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, slash - start);
        const bool last = slash == path.size();
        if (segment == "..") {
            if (!segments.empty())
                segments.pop_back();
            // The empty segment keeps the closing slash of a directory: "/a/b/.." gives "/a/".
            if (last)
                segments.emplace_back();
        } else if (segment == ".") {
            if (last)
                segments.emplace_back();
        } else {
            segments.push_back(segment);
        }
        start = slash + 1;
    }
    std::string out;
    for (std::string_view segment : segments) {
        out += '/';
        out += segment;
    }
    return out.empty() ? "/" : out;
}

std::string origin(const Url::Parts& parts)
{
    std::string out = parts.scheme + "://" + parts.host;
    if (parts.port != 0)
        out += ":" + std::to_string(parts.port);
    return out;
}

}  // namespace

std::optional<Url::Parts> Url::parse(std::string_view url)
{
    for (char c : url)
        if (isForbidden(c))
            return std::nullopt;
    const std::size_t separator = url.find("://");
    if (separator == std::string_view::npos)
        return std::nullopt;
    Parts parts;
    parts.scheme = lowerCase(url.substr(0, separator));
    if (parts.scheme != "http" && parts.scheme != "https")
        return std::nullopt;
    const std::string_view rest = url.substr(separator + 3);
    const std::size_t pathStart = std::min(rest.find_first_of("/?#"), rest.size());
    const std::string_view authority = rest.substr(0, pathStart);
    // Credentials in an address only serve to disguise its host.
    if (authority.find('@') != std::string_view::npos || !parseAuthority(authority, parts.host, parts.port))
        return std::nullopt;
    parts.path = std::string(rest.substr(pathStart));
    return parts;
}

bool Url::isLoopbackHost(std::string_view host)
{
    const std::string lower = lowerCase(host);
    return lower == "localhost" || lower == "[::1]" || lower == "::1" || isDottedLoopback(lower);
}

bool Url::isFetchable(std::string_view url)
{
    const std::optional<Parts> parts = parse(url);
    return parts && (parts->scheme == "https" || isLoopbackHost(parts->host));
}

bool Url::isWebLink(std::string_view url)
{
    return parse(url).has_value();
}

std::optional<std::string> Url::baseOfHost(std::string_view hostSetting)
{
    const bool hasScheme = hostSetting.find("://") != std::string_view::npos;
    const std::string address = hasScheme ? std::string(hostSetting) : "https://" + std::string(hostSetting);
    const std::optional<Parts> parts = parse(address);
    if (!parts || (parts->path != "" && parts->path != "/") || !isFetchable(address))
        return std::nullopt;
    return origin(*parts);
}

std::string Url::escapeQueryValue(std::string_view value)
{
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(value.size() * 3);
    for (char c : value) {
        // Escaping goes byte by byte, so "a b&c" gives "a+b%26c" and a multi-byte UTF-8 character
        // gives one escape per byte. Being unsigned keeps u >> 4 within Hex.
        const auto u = static_cast<unsigned char>(c);
        if (isAsciiLetter(c) || isDigit(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += Hex[u >> 4];
            out += Hex[u & 0x0f];
        }
    }
    return out;
}

std::string Url::resolve(std::string_view base, std::string_view reference)
{
    const std::optional<Parts> parts = parse(base);
    if (!parts)
        return {};
    // A reference with its own scheme replaces the base entirely, "mailto:x" included.
    if (!schemeOf(reference).empty())
        return std::string(reference);
    // Tested before the single slash below, which would take "//host/x" for a path on the base's
    // host.
    if (reference.starts_with("//"))
        return parts->scheme + ":" + std::string(reference);
    const std::string_view path = parts->path;
    const std::string_view pathOnly = path.substr(0, std::min(path.find_first_of("?#"), path.size()));
    if (reference.empty())
        return origin(*parts) + std::string(path);
    if (reference.front() == '#')
        return origin(*parts) + std::string(path.substr(0, std::min(path.find('#'), path.size()))) +
            std::string(reference);
    if (reference.front() == '?')
        return origin(*parts) + (pathOnly.empty() ? "/" : std::string(pathOnly)) + std::string(reference);
    const std::size_t tail = std::min(reference.find_first_of("?#"), reference.size());
    std::string merged;
    if (reference.front() == '/') {
        merged = std::string(reference.substr(0, tail));
    } else {
        const std::size_t slash = pathOnly.rfind('/');
        merged = (slash == std::string_view::npos ? std::string("/") : std::string(pathOnly.substr(0, slash + 1))) +
            std::string(reference.substr(0, tail));
    }
    return origin(*parts) + removeDotSegments(merged) + std::string(reference.substr(tail));
}
