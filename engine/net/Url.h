#pragma once

#include <optional>
#include <string>
#include <string_view>

// Web addresses as the game handles them: building them from settings, deciding which ones it may
// fetch or open, escaping query values and resolving a page's relative links.
//
// The fetch rule: https to any host, plain http only to this machine (127.0.0.0/8, ::1,
// "localhost"), which is how the local publisher server is reached during development.
class Url {
public:
    // The parts of an absolute http or https address.
    struct Parts {
        std::string scheme;  // "http" or "https", lower case
        std::string host;    // lower case; an IPv6 address keeps its brackets
        int port = 0;        // 0: the scheme's default
        std::string path;    // from the first "/", "?" or "#" on ("" when there is none)
    };

    // An absolute http(s) address with a plausible host and port and no white space, control
    // characters, quotes, angle brackets or backslashes in it; anything else gives nullopt.
    static std::optional<Parts> parse(std::string_view url);

    static bool isLoopbackHost(std::string_view host);
    // Whether the HTTP client may fetch this address (the rule above).
    static bool isFetchable(std::string_view url);
    // Whether a link may be handed to the system browser: a well-formed http or https address.
    static bool isWebLink(std::string_view url);

    // A host setting as the deployment file gives it, made into the base of an address without a
    // trailing "/": "ads.example.com" and "ads.example.com:8443" mean https; a scheme may be
    // given ("https://ads.example.com", "http://127.0.0.1:8123"), but http only for a loopback
    // host. nullopt for anything else (a path, a bad port, http to another machine, an empty text).
    static std::optional<std::string> baseOfHost(std::string_view hostSetting);

    // A query value escaped as the ad server expects: letters, digits and "-_.~" stay, a space
    // becomes "+", every other byte becomes "%" and two lower-case hex digits ("+" is "%2b").
    static std::string escapeQueryValue(std::string_view value);

    // A reference found on a page made absolute against the page's address: absolute addresses
    // stay, "//host/x" takes the base's scheme, "/x" the base's host, "x" the base's folder, and
    // "?q" or "#f" the base's path. Empty when the base is not an absolute http(s) address.
    static std::string resolve(std::string_view base, std::string_view reference);
};
