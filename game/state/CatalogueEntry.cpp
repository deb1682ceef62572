/*
 * Reads the members of one JSON object into typed fields, checks types and limits, and keeps the
 * first fault as a phrase. The readers go through member(), which notes each name asked for, and
 * accepted() then compares those names with the object's own. It must therefore be called after
 * all the reads. A reader that fails leaves its output unchanged, and after a fault the later ones
 * do nothing.
 */
#include "game/state/CatalogueEntry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// "has a Price", "has an AudioClip": the start of a fault of one member.
std::string quantity(std::string_view name)
{
    // Only capital vowels are looked for, and the name must not be empty.
    std::string text = std::string_view("AEIOU").find(name.front()) == std::string_view::npos ? "has a " : "has an ";
    text.append(name);
    return text;
}

// A limit as a person writes it: 0, 1, 0.5.
std::string shown(double value)
{
    // to_string gives six decimals: "0.500000" loses its zeros and becomes "0.5", while
    // "100.000000" stops at the point, which then goes too, leaving "100".
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

std::optional<std::int64_t> wholeNumber(const nlohmann::ordered_json& value)
{
    constexpr std::int64_t Largest = std::numeric_limits<std::int64_t>::max();
    // Tested first because is_number_integer() also accepts unsigned values. One too large for
    // int64 is held at the largest, so it fails as above the limit instead of turning negative.
    if (value.is_number_unsigned()) {
        const std::uint64_t number = value.get<std::uint64_t>();
        return number > static_cast<std::uint64_t>(Largest) ? Largest : static_cast<std::int64_t>(number);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    return std::nullopt;
}

}  // namespace

CatalogueEntry::CatalogueEntry(const nlohmann::ordered_json& value) : _value(value)
{
    if (!_value.is_object())
        _problem = "is not an object";
}

const nlohmann::ordered_json* CatalogueEntry::member(std::string_view name, Presence presence)
{
    if (!_problem.empty())
        return nullptr;
    // Noted before the lookup.
    _read.emplace_back(name);
    const auto found = _value.find(_read.back());
    if (found != _value.end())
        return &*found;
    if (presence == Presence::Required)
        fail("has no " + std::string(name));
    return nullptr;
}

void CatalogueEntry::text(std::string_view name, std::string& out, Presence presence)
{
    const nlohmann::ordered_json* value = member(name, presence);
    if (!value)
        return;
    if (!value->is_string())
        return fail(quantity(name) + " that is not text");
    out = value->get<std::string>();
}

template <class T> void CatalogueEntry::range(std::string_view name, T value, T min, T max, T& out)
{
    if (value < min)
        return fail(quantity(name) + " below " + shown(static_cast<double>(min)));
    if (value > max)
        return fail(quantity(name) + " above " + shown(static_cast<double>(max)));
    out = value;
}

void CatalogueEntry::whole(std::string_view name, std::int32_t& out, std::int32_t min, std::int32_t max, Presence presence)
{
    const nlohmann::ordered_json* value = member(name, presence);
    if (!value)
        return;
    const std::optional<std::int64_t> number = wholeNumber(*value);
    if (!number)
        return fail(quantity(name) + " that is not a whole number");
    std::int64_t checked = *number;
    // Compared in 64 bits, so a number beyond int32 is refused before the cast below could cut it
    // short.
    range<std::int64_t>(name, checked, min, max, checked);
    if (_problem.empty())
        out = static_cast<std::int32_t>(checked);
}

void CatalogueEntry::number(std::string_view name, float& out, float min, float max, Presence presence)
{
    const nlohmann::ordered_json* value = member(name, presence);
    if (!value)
        return;
    // Finite values only: NaN would pass both comparisons in range().
    if (!value->is_number() || !std::isfinite(value->get<double>()))
        return fail(quantity(name) + " that is not a number");
    range(name, value->get<float>(), min, max, out);
}

void CatalogueEntry::fail(std::string problem)
{
    if (_problem.empty())
        _problem = std::move(problem);
}

bool CatalogueEntry::accepted(std::string& problem) const
{
    std::string fault = _problem;
    // Skipped after a fault, since reading stopped there and unread names would look unknown.
    if (fault.empty())
        for (const auto& [name, value] : _value.items())
            if (std::find(_read.begin(), _read.end(), name) == _read.end()) {
                fault = "has an unknown member \"" + name + "\"";
                break;
            }
    if (fault.empty())
        return true;
    problem = std::move(fault);
    return false;
}
