#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One catalogue entry that is an object of named members, read strictly: each member is read once
// with the type and the range it must have. A required member that is absent, a member of the wrong
// type or out of range, and a member no read asks for make the entry malformed; the first such
// fault is the entry's problem, in the words of a log line ("has a Price below 0").
class CatalogueEntry {
public:
    enum class Presence { Required, Optional };

    explicit CatalogueEntry(const nlohmann::ordered_json& value);

    // Each read leaves `out` as it is when the member is absent (and optional) or malformed.
    void text(std::string_view name, std::string& out, Presence presence = Presence::Required);
    void whole(std::string_view name, std::int32_t& out, std::int32_t min, std::int32_t max,
               Presence presence = Presence::Required);
    void number(std::string_view name, float& out, float min, float max, Presence presence = Presence::Required);
    // The member as it stands, for a shape of the reader's own (judged with fail); null when absent.
    const nlohmann::ordered_json* member(std::string_view name, Presence presence);
    // A fault the reader found itself; only the first fault of the entry is kept.
    void fail(std::string problem);
    // Whether the entry is well formed; if not, problem says what is wrong.
    bool accepted(std::string& problem) const;

private:
    template <class T> void range(std::string_view name, T value, T min, T max, T& out);

    const nlohmann::ordered_json& _value;
    std::vector<std::string> _read;  // the members asked for, to find the ones nobody knows
    std::string _problem;
};
