/*
 * Converts the save record to and from JSON and brings its values back into their allowed ranges.
 * One field walk, visitFields, drives the JSON document, the directly written text and the
 * reading, so all three agree on names and order. Reading starts from a default record, overwrites
 * the members it finds, and ends with ClampToDomains. A value of the wrong type refuses the whole
 * record, while a value that is merely out of range is mended and described in an optional list.
 */
#include "game/state/SaveGameData.h"

#include "engine/files/JsonReader.h"
#include "engine/platform/DateTime.h"
#include "game/util/JsonText.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <type_traits>

namespace {

using Json = nlohmann::ordered_json;

// Every field once, in file order, with its member name; reading and writing both walk this.
template <class Record, class Visitor> void visitFields(Record& r, Visitor&& visit)
{
    // These strings are the member names on the disk. Renaming one makes older files look as if
    // they lacked that member, and the field then silently keeps its default. A field left out
    // here is neither written nor read.
    visit("Version", r.Version);
    visit("Score", r.Score);
    visit("HighScore", r.HighScore);
    visit("GamePlayCounter", r.GamePlayCounter);
    visit("GameOverScoreList", r.GameOverScoreList);
    visit("Level", r.Level);
    visit("AlphaModifier", r.AlphaModifier);
    visit("BackgroundMusicEnabled", r.BackgroundMusicEnabled);
    visit("SoundEffectsEnabled", r.SoundEffectsEnabled);
    visit("BackgroundMusicVolume", r.BackgroundMusicVolume);
    visit("SoundEffectsVolume", r.SoundEffectsVolume);
    visit("VibrateEnabled", r.VibrateEnabled);
    visit("TutorialEnabled", r.TutorialEnabled);
    visit("CrossPromotionUsedPidList", r.CrossPromotionUsedPidList);
    visit("AgeRangeType", r.AgeRangeType);
    visit("UIRateGameEnabled", r.UIRateGameEnabled);
    visit("UIRateGameNextShowTime", r.UIRateGameNextShowTime);
    visit("Coin", r.Coin);
    visit("CurrentEquippedShopItem", r.CurrentEquippedShopItem);
    visit("OwnShopItemArray", r.OwnShopItemArray);
    visit("CurrentMissionType", r.CurrentMissionType);
    visit("MissionCounterArray", r.MissionCounterArray);
    visit("MissionClaimedCounterArray", r.MissionClaimedCounterArray);
    visit("AdsEnabled", r.AdsEnabled);
    visit("AdsDelayCounter", r.AdsDelayCounter);
    visit("AdsTemporarilyDisabled", r.AdsTemporarilyDisabled);
    visit("AdsTemporarilyDisabledTimeLeft", r.AdsTemporarilyDisabledTimeLeft);
    visit("HashOfContents", r.HashOfContents);
}

// A float goes out as its shortest decimal text (0.1, not 0.100000001490116), read back exactly.
double shortestDouble(float value)
{
    // The shortest text identifies the float uniquely, so parsing it as a double and later
    // narrowing that to float gives the same float again.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double shortest = 0.0;
    std::from_chars(text, end, shortest);
    return shortest;
}

Json toJson(float value)
{
    return shortestDouble(value);
}

template <class T> Json toJson(const T& value)
{
    // Floats do not come through here: the non-template overload above is preferred for them.
    // Anything that is neither a string nor a number is taken as a list and converted element by
    // element.
    if constexpr (std::is_same_v<T, std::string> || std::is_arithmetic_v<T>) {
        return value;
    } else {
        Json array = Json::array();
        for (const auto& element : value)
            array.push_back(toJson(element));
        return array;
    }
}

// The file's text written directly, member for member as the document's pretty print lays it out.
constexpr std::string_view MemberIndent = "\n    \"";
// Members sit one level of four spaces deep and elements two. MemberIndent also carries the
// opening quote of the member's name.
constexpr std::string_view ElementIndent = "\n        ";

// These overloads mirror toJson type by type. A change to how one of them spells a value has to be
// made in both, or the text and the document drift apart.
void appendText(std::string& out, const std::string& value)
{
    JsonText::AppendString(out, value);
}

void appendText(std::string& out, bool value)
{
    JsonText::AppendBool(out, value);
}

void appendText(std::string& out, std::int32_t value)
{
    JsonText::AppendNumber(out, std::int64_t{value});
}

void appendText(std::string& out, std::int64_t value)
{
    JsonText::AppendNumber(out, value);
}

void appendText(std::string& out, float value)
{
    JsonText::AppendNumber(out, shortestDouble(value));
}

template <class List> void appendText(std::string& out, const List& list)
{
    // The pretty print keeps an empty list on one line, so it must not get the line breaks used
    // below.
    if (std::empty(list)) {
        out += "[]";
        return;
    }
    out += '[';
    bool first = true;
    // The comma goes before each element but the first, so none trails. A list of 1 and 2 gives
    // "[", then 1 and a comma on one line, 2 on the next, and the bracket on its own line.
    for (const auto& element : list) {
        if (!first)
            out += ',';
        out += ElementIndent;
        appendText(out, element);
        first = false;
    }
    out += "\n    ]";
}

bool fromJson(const Json& json, std::string& out)
{
    // Another writer may spell a string with no value as null.
    if (json.is_null()) {
        out.clear();
        return true;
    }
    if (!json.is_string())
        return false;
    out = json.get_ref<const std::string&>();
    return true;
}

bool fromJson(const Json& json, bool& out)
{
    if (!json.is_boolean())
        return false;
    out = json.get<bool>();
    return true;
}

template <class Int> bool fromJsonInteger(const Json& json, Int& out)
{
    using Limits = std::numeric_limits<Int>;
    // Unsigned values are tested first because is_number_integer is true for them too, and reading
    // a huge one as a signed 64-bit value would wrap. For a 32-bit field 3000000000 is refused
    // here, -5 goes on to the signed branch, and 5.0 is refused as not an integer.
    if (json.is_number_unsigned()) {
        const auto v = json.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(Limits::max()))
            return false;
        out = static_cast<Int>(v);
        return true;
    }
    if (!json.is_number_integer())
        return false;
    const auto v = json.get<std::int64_t>();
    if (v < Limits::min() || v > Limits::max())
        return false;
    out = static_cast<Int>(v);
    return true;
}

bool fromJson(const Json& json, std::int32_t& out)
{
    return fromJsonInteger(json, out);
}

bool fromJson(const Json& json, std::int64_t& out)
{
    return fromJsonInteger(json, out);
}

bool fromJson(const Json& json, float& out)
{
    if (!json.is_number())
        return false;
    const double v = json.get<double>();
    // Checked while still a double, since converting a value beyond float's range is undefined.
    // Whole numbers such as 1 are accepted as well.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        return false;
    out = static_cast<float>(v);
    return true;
}

bool fromJson(const Json& json, std::vector<std::int32_t>& out)
{
    if (!json.is_array())
        return false;
    // Filled aside and moved in only when every element was good, so a failure leaves the field
    // untouched. The length is not limited here; clampLength cuts it later.
    std::vector<std::int32_t> values(json.size());
    for (size_t i = 0; i < values.size(); ++i)
        if (!fromJson(json[i], values[i]))
            return false;
    out = std::move(values);
    return true;
}

// Elements beyond the array's length are dropped unread; missing ones keep the new record's value.
template <class T, size_t N> bool fromJson(const Json& json, std::array<T, N>& out)
{
    if (!json.is_array())
        return false;
    // Starting from the current values is what lets a short array keep the defaults at its end.
    // With a length of 10 and 7 elements in the file, indexes 7 to 9 stay as they were.
    std::array<T, N> values = out;
    const size_t count = std::min(json.size(), N);
    for (size_t i = 0; i < count; ++i)
        if (!fromJson(json[i], values[i]))
            return false;
    out = values;
    return true;
}

// Tells a std::array from a vector at compile time. Only the former has a length that the file can
// get wrong.
template <class T> struct FixedArray : std::false_type {};
template <class T, size_t N> struct FixedArray<std::array<T, N>> : std::true_type {};

// The array's length in the file, when it was not the record's.
template <class Field> void noteLength(const char* name, const Json& json, std::vector<std::string>* mended)
{
    if constexpr (FixedArray<Field>::value) {
        const size_t length = std::tuple_size_v<Field>;
        if (mended && json.size() != length)
            mended->push_back(fmt::format("{} had {} elements instead of {}", name, json.size(), length));
    }
}

template <class T> void clampValue(const char* name, T& value, T low, T high, std::vector<std::string>* mended)
{
    // Values in range leave at once, so only real changes are noted. A Level of 0 with a lower end
    // of 1 becomes 1, and the note gives both numbers.
    if (value >= low && value <= high)
        return;
    const T was = value;
    value = std::clamp(value, low, high);
    if (mended)
        mended->push_back(fmt::format("{} was {}, outside {} to {}; now {}", name, was, low, high, value));
}

// A number that names no value of its enumeration goes back to the enumeration's default.
void resetOutside(const char* name, std::int32_t& value, std::int32_t high, std::vector<std::string>* mended)
{
    if (value >= 0 && value <= high)
        return;
    if (mended)
        mended->push_back(fmt::format("{} was {}, outside 0 to {}; now 0", name, value, high));
    value = 0;
}

template <class List, class T>
void clampElements(const char* name, List& list, T low, T high, std::vector<std::string>* mended)
{
    // Counted so that a list gets one note in total, however many of its elements were moved.
    size_t outside = 0;
    for (auto& element : list) {
        if (element < low || element > high) {
            element = std::clamp(element, low, high);
            ++outside;
        }
    }
    if (mended && outside > 0)
        mended->push_back(
            fmt::format("{} had {} elements outside {} to {}; each is now the nearer end", name, outside, low, high));
}

void clampLength(const char* name, std::vector<std::int32_t>& list, size_t maxLength, std::vector<std::string>* mended)
{
    if (list.size() <= maxLength)
        return;
    if (mended)
        mended->push_back(fmt::format("{} had {} elements, more than {}; the first {} are kept", name, list.size(),
                                      maxLength, maxLength));
    // The elements at the front are kept and the surplus is cut from the end.
    list.resize(maxLength);
}

}  // namespace

void SaveGameData::ClampToDomains(std::vector<std::string>* mended)
{
    // The highest valid index of an array with ArrayLength elements, used for the fields that
    // select one item or mission.
    constexpr std::int32_t LastIndex = static_cast<std::int32_t>(ArrayLength) - 1;
    constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();
    clampValue("Score", Score, 0, Int32Max, mended);
    clampValue("HighScore", HighScore, 0, Int32Max, mended);
    clampValue("GamePlayCounter", GamePlayCounter, 0, MaxCount, mended);
    // The length is cut before the elements are checked, so dropped elements are neither clamped
    // nor counted in the note.
    clampLength("GameOverScoreList", GameOverScoreList, MaxGameOverScores, mended);
    clampElements("GameOverScoreList", GameOverScoreList, 0, Int32Max, mended);
    clampValue("Level", Level, 1, MaxLevel, mended);
    clampValue("AlphaModifier", AlphaModifier, 0.0f, 1.0f, mended);
    clampValue("BackgroundMusicVolume", BackgroundMusicVolume, 0.0f, 1.0f, mended);
    clampValue("SoundEffectsVolume", SoundEffectsVolume, 0.0f, 1.0f, mended);
    clampLength("CrossPromotionUsedPidList", CrossPromotionUsedPidList, MaxCrossPromotionPids, mended);
    // Not the nearer end: an unknown age range is asked again, never taken for an adult's.
    resetOutside("AgeRangeType", AgeRangeType, MaxAgeRangeType, mended);
    // The zero is spelled as 64-bit because clampValue deduces a single type from the value and
    // both ends; a plain 0 would not compile.
    clampValue("UIRateGameNextShowTime", UIRateGameNextShowTime, std::int64_t{0}, DateTime::MaxTicks, mended);
    clampValue("Coin", Coin, 0, Int32Max, mended);
    clampValue("CurrentEquippedShopItem", CurrentEquippedShopItem, 0, LastIndex, mended);
    clampValue("CurrentMissionType", CurrentMissionType, 0, LastIndex, mended);
    clampElements("MissionCounterArray", MissionCounterArray, 0, MaxCount, mended);
    clampElements("MissionClaimedCounterArray", MissionClaimedCounterArray, 0, 1, mended);
    clampValue("AdsDelayCounter", AdsDelayCounter, 0, MaxCount, mended);
}

void SaveGameData::ResetGame()
{
    // Starts from defaults and carries over only the fields named below, so coins, score, level
    // and sound settings are all reset. A new field is reset too unless it is added here. Strings
    // can be moved out because the whole record is overwritten at the end.
    SaveGameData reset;
    reset.Version = std::move(Version);
    reset.UIRateGameEnabled = UIRateGameEnabled;
    reset.UIRateGameNextShowTime = UIRateGameNextShowTime;
    reset.AdsEnabled = AdsEnabled;
    reset.AdsDelayCounter = AdsDelayCounter;
    reset.HashOfContents = std::move(HashOfContents);
    *this = std::move(reset);
}

nlohmann::ordered_json SaveGameData::ToJson() const
{
    Json json = Json::object();
    // ordered_json keeps members in the order of insertion, which is the order of the walk.
    visitFields(*this, [&json](const char* name, const auto& field) { json[name] = toJson(field); });
    return json;
}

std::string SaveGameData::ToJsonText() const
{
    std::string text;
    WriteJsonText(text);
    return text;
}

void SaveGameData::WriteJsonText(std::string& text) const
{
    // Clearing a string normally keeps its capacity, so a caller that passes the same buffer each
    // time avoids fresh allocations.
    text.clear();
    text += '{';
    bool first = true;
    visitFields(*this, [&](const char* name, const auto& field) {
        if (!first)
            text += ',';
        text += MemberIndent;
        // Names go out without escaping, which holds only while they contain no quotes,
        // backslashes or control characters.
        text += name;
        text += "\": ";
        appendText(text, field);
        first = false;
    });
    text += "\n}";
}

std::optional<SaveGameData> SaveGameData::FromJson(const nlohmann::ordered_json& json, std::vector<std::string>* mended)
{
    if (!json.is_object())
        return std::nullopt;
    // Members missing from the file keep this default record's values, and members the record does
    // not know are ignored.
    SaveGameData record;
    bool valid = true;
    visitFields(record, [&](const char* name, auto& field) {
        const auto it = json.find(name);
        // The walk cannot be stopped early, so after the first bad field the remaining visits do
        // nothing. Lines already added to mended stay there even though no record is returned.
        if (!valid || it == json.end())
            return;
        valid = fromJson(*it, field);
        if (valid)
            noteLength<std::remove_reference_t<decltype(field)>>(name, *it, mended);
    });
    if (!valid)
        return std::nullopt;
    // Runs only after every field has been read. A Coin of -5 is mended to 0 here, but 3000000000
    // does not fit the field and has already refused the record.
    record.ClampToDomains(mended);
    return record;
}

std::optional<SaveGameData> SaveGameData::FromJsonText(std::string_view text, std::vector<std::string>* mended)
{
    std::string error;
    const std::optional<Json> json = JsonReader::parse(text, MaxFileBytes, error);
    if (!json)
        return std::nullopt;
    // The parser's error text is dropped: malformed input and JSON that is no record both come
    // back as an empty result.
    return FromJson(*json, mended);
}
