/*
 * Turns the deployment JSON into one settings object that the whole process shares. current reads
 * the chosen or default file on its first call through load, which passes the text to parse and so
 * to read; later calls return the stored result. read walks two tables that tie a group and key to
 * a field, then handles the currency colour and leaves the rest to readStandIns. The helpers share
 * one error string: a null member with an empty error means absent, and any text in it makes the
 * whole file refused. usePath has to come before the first current to have an effect.
 */
#include "game/state/DeploymentSettings.h"

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/files/JsonReader.h"
#include "engine/render/AssetPath.h"
#include "game/util/ColorExtension.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <limits>

namespace {

using Json = nlohmann::json;

// The member `key` of the group object `group` of the file ("" for the top level); null when absent.
// A group that is there but is no object makes the file malformed, named in `error`.
const Json* member(const Json& root, std::string_view group, std::string_view key, std::string& error)
{
    // The root has to be an object already, which read checks before its first lookup.
    const Json* object = &root;
    if (!group.empty()) {
        const auto found = root.find(group);
        if (found == root.end())
            return nullptr;
        // The null returned here looks like an absent member, so callers have to test error as
        // well as the pointer.
        if (!found->is_object()) {
            error = std::string(group) + " should be an object";
            return nullptr;
        }
        object = &*found;
    }
    // A member written as null in the file is still found, so it counts as present and then fails
    // the type check of its reader.
    const auto found = object->find(key);
    return found == object->end() ? nullptr : &*found;
}

std::string memberName(std::string_view group, std::string_view key)
{
    return group.empty() ? std::string(key) : std::string(group) + "." + std::string(key);
}

std::optional<std::int32_t> toInt32(const Json& value)
{
    constexpr std::int64_t Min = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t Max = std::numeric_limits<std::int32_t>::max();
    // The parser stores whole numbers without a minus sign as unsigned, and is_number_integer is
    // true for those too, so the unsigned test comes first; read as signed, a value above the
    // 64-bit signed range would wrap and might pass. 2147483648 is refused here, -2147483648
    // passes below, and 5.0 is a floating-point value that reaches the last return.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        return v <= static_cast<std::uint64_t>(Max) ? std::optional<std::int32_t>(static_cast<std::int32_t>(v))
                                                     : std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        return v >= Min && v <= Max ? std::optional<std::int32_t>(static_cast<std::int32_t>(v)) : std::nullopt;
    }
    return std::nullopt;
}

// "#" (optional) and 3, 4, 6 or 8 hexadecimal digits, the forms ColorExtension reads.
bool isHexColor(std::string_view text)
{
    // Only one "#" is taken off: "#FFC800" leaves six digits and passes, "#" alone leaves none,
    // and "##FFF" leaves four characters of which the first is no digit.
    if (!text.empty() && text.front() == '#')
        text.remove_prefix(1);
    const size_t n = text.size();
    // The lambda takes an unsigned char because isxdigit is undefined for the negative values a
    // plain char can hold.
    return (n == 3 || n == 4 || n == 6 || n == 8) &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// A number of the file within [min, max]; absent leaves `out` as it is.
bool readNumber(const Json* value, std::string_view name, float min, float max, float& out, std::string& error)
{
    if (!value)
        return true;
    // The range is checked as double, before narrowing to float: 1.00000001 would round to 1 as a
    // float, but is refused here when max is 1.
    if (!value->is_number() || value->get<double>() < min || value->get<double>() > max) {
        error = std::string(name) + " should be a number from " + fmt::format("{} to {}", min, max);
        return false;
    }
    out = value->get<float>();
    return true;
}

bool readBool(const Json* value, std::string_view name, bool& out, std::string& error)
{
    if (!value)
        return true;
    if (!value->is_boolean()) {
        error = std::string(name) + " should be true or false";
        return false;
    }
    out = value->get<bool>();
    return true;
}

// [{"title", "line", "color", "link"}, ...]: the publisher's games the ad network's ads show. Only
// the title is required.
bool readCreatives(const Json* value, std::vector<AdNetwork::Creative>& out, std::string& error)
{
    if (!value)
        return true;
    // The message is set in advance so that each early return below can simply give false; the
    // successful end has to clear it again, because callers treat any text in error as a fault.
    error = "adNetwork.creatives should be a list of objects with a title and optional line, color and link texts";
    if (!value->is_array())
        return false;
    // The list is built aside and moved to out only when every item has passed, so one bad item
    // refuses the whole list and leaves out unchanged. An empty list in the file passes and
    // replaces whatever out held.
    std::vector<AdNetwork::Creative> creatives;
    for (const Json& item : *value) {
        if (!item.is_object() || !item.contains("title") || !item["title"].is_string())
            return false;
        AdNetwork::Creative creative;
        creative.title = item["title"].get<std::string>();
        // The pairs tie each optional key to the field it fills, so both texts go through the same
        // check; an absent one leaves the field as Creative sets it up.
        for (const auto& [key, field] : {std::pair{"line", &creative.line}, std::pair{"link", &creative.link}}) {
            const auto found = item.find(key);
            if (found != item.end() && !found->is_string())
                return false;
            if (found != item.end())
                *field = found->get<std::string>();
        }
        const auto color = item.find("color");
        // The digits are checked before the conversion below, so HexToColor is given only the
        // forms isHexColor lets through.
        if (color != item.end() && (!color->is_string() || !isHexColor(color->get_ref<const std::string&>())))
            return false;
        if (color != item.end())
            creative.color = ColorExtension::HexToColor(color->get_ref<const std::string&>());
        creatives.push_back(std::move(creative));
    }
    out = std::move(creatives);
    error.clear();
    return true;
}

}  // namespace

std::string DeploymentSettings::defaultPath()
{
    return AssetPath::resolve(FileName);
}

std::optional<DeploymentSettings>& DeploymentSettings::loaded()
{
    // An empty optional means that nothing has been loaded yet, which differs from loaded settings
    // whose values are all empty. Being local to the function, it is created on first use,
    // whatever the order in which other statics are set up.
    static std::optional<DeploymentSettings> settings;
    return settings;
}

bool DeploymentSettings::load(const std::string& path)
{
    const FileSystem::ReadResult file = FileSystem::read(path, MaxFileBytes);
    std::string error;
    std::optional<DeploymentSettings> parsed;
    if (file.status == FileSystem::ReadStatus::Read)
        parsed = parse(file.text, &error);
    else if (file.status == FileSystem::ReadStatus::TooLarge)
        error = "larger than " + std::to_string(MaxFileBytes) + " bytes";
    // error stays empty when the file could not be read at all, and that chooses between the two
    // wordings of the log line.
    if (!parsed) {
        Log::warning("Deployment settings: " + path +
                     (error.empty() ? " cannot be read" : " is malformed (" + error + ")") +
                     "; every deployment setting is empty.");
        // The defaults are stored even after a failure, replacing any earlier settings. loaded()
        // is therefore filled whatever happens, which current relies on, and a bad file is neither
        // read nor logged again on each call.
        loaded() = DeploymentSettings{};
        return false;
    }
    loaded() = std::move(parsed);
    return true;
}

std::string& DeploymentSettings::chosenPath()
{
    static std::string path;
    return path;
}

void DeploymentSettings::usePath(std::string path)
{
    chosenPath() = std::move(path);
}

const DeploymentSettings& DeploymentSettings::current()
{
    // The path is looked at only while nothing is loaded, so a usePath after that waits for a
    // reset.
    if (!loaded())
        load(chosenPath().empty() ? defaultPath() : chosenPath());
    return *loaded();
}

void DeploymentSettings::reset()
{
    // This destroys the object that current returned, so a reference to it must not be kept across
    // a reset.
    loaded().reset();
    chosenPath().clear();
}

std::optional<DeploymentSettings> DeploymentSettings::parse(std::string_view text, std::string* error)
{
    // read always needs a string to write to, while the caller may pass none. The caller's string
    // is changed only on failure.
    std::string problem;
    std::optional<DeploymentSettings> settings = read(text, problem);
    if (!settings && error)
        *error = std::move(problem);
    return settings;
}

std::optional<DeploymentSettings> DeploymentSettings::read(std::string_view text, std::string& error)
{
    const std::optional<Json> parsed = JsonReader::parse<Json>(text, MaxFileBytes, error);
    if (!parsed)
        return std::nullopt;
    const Json& root = *parsed;
    // The lookups below rely on the root being an object, so a list or a bare value is turned away
    // first.
    if (!root.is_object()) {
        error = "the file should hold one JSON object";
        return std::nullopt;
    }

    struct TextSetting {
        std::string_view group;
        std::string_view key;
        std::string DeploymentSettings::*field;
    };
    // Each row names where a text stands in the file and the field it fills; an empty group means
    // the top level. A new text setting needs a row here besides its field and getter. The
    // contents are not checked, only that the value is a text.
    static const TextSetting texts[] = {
        {"", "buildType", &DeploymentSettings::_buildType},
        {"store", "appleId", &DeploymentSettings::_appleId},
        {"store", "androidUrl", &DeploymentSettings::_androidUrl},
        {"store", "iosUrl", &DeploymentSettings::_iosUrl},
        {"currency", "name", &DeploymentSettings::_currencyName},
        {"ads", "androidAppId", &DeploymentSettings::_androidAdAppId},
        {"ads", "iosAppId", &DeploymentSettings::_iosAdAppId},
        {"ads", "androidBannerId", &DeploymentSettings::_androidBannerId},
        {"ads", "iosBannerId", &DeploymentSettings::_iosBannerId},
        {"ads", "androidInterstitialId", &DeploymentSettings::_androidInterstitialId},
        {"ads", "iosInterstitialId", &DeploymentSettings::_iosInterstitialId},
        {"ads", "androidRewardBasedVideoId", &DeploymentSettings::_androidRewardBasedVideoId},
        {"ads", "iosRewardBasedVideoId", &DeploymentSettings::_iosRewardBasedVideoId},
        {"houseAds", "host", &DeploymentSettings::_houseAdHost},
        {"houseAds", "aesKey", &DeploymentSettings::_houseAdAesKey},
        {"houseAds", "aesIvBase64", &DeploymentSettings::_houseAdAesIvBase64},
        {"crossPromotion", "host", &DeploymentSettings::_crossPromotionHost},
        {"links", "androidDeveloperPage", &DeploymentSettings::_androidDeveloperPageUrl},
        {"links", "iosDeveloperPage", &DeploymentSettings::_iosDeveloperPageUrl},
        {"links", "socialPage", &DeploymentSettings::_socialPageUrl},
        {"links", "privacyPolicy", &DeploymentSettings::_privacyPolicyUrl},
        {"links", "feedbackEmail", &DeploymentSettings::_feedbackEmailAddress},
        {"attribution", "appGuid", &DeploymentSettings::_attributionAppGuid},
        {"analytics", "collector", &DeploymentSettings::_analyticsCollectorUrl},
    };
    struct IdSetting {
        std::string_view group;
        std::string_view key;
        std::int32_t DeploymentSettings::*field;
    };
    static const IdSetting ids[] = {
        {"glintcrest", "androidId", &DeploymentSettings::_androidGlintcrestId},
        {"glintcrest", "iosId", &DeploymentSettings::_iosGlintcrestId},
    };

    // Values go into a local object that is returned only at the end, so a fault found late
    // discards all that was filled in before it.
    DeploymentSettings settings;
    // Faults are found in the order of the table, not of the file: with both buildType and
    // store.appleId given as numbers, the error names buildType, wherever it stands in the text.
    for (const TextSetting& s : texts) {
        const Json* value = member(root, s.group, s.key, error);
        if (value && !value->is_string())
            error = memberName(s.group, s.key) + " should be a text";
        // Catches both kinds of fault, a group that is no object, set by member, and a value that
        // is no text, set just above.
        if (!error.empty())
            return std::nullopt;
        if (value)
            settings.*s.field = value->get<std::string>();
    }
    for (const IdSetting& s : ids) {
        const Json* value = member(root, s.group, s.key, error);
        // An absent member and an unusable one both give nullopt here; only the second, where
        // value is set, is a fault. An absent one leaves the id at 0.
        const std::optional<std::int32_t> id = value ? toInt32(*value) : std::nullopt;
        if (value && !id)
            error = memberName(s.group, s.key) + " should be a whole number from -2147483648 to 2147483647";
        if (!error.empty())
            return std::nullopt;
        if (id)
            settings.*s.field = *id;
    }
    const Json* color = member(root, "currency", "color", error);
    if (color && (!color->is_string() || !isHexColor(color->get_ref<const std::string&>())))
        error = "currency.color should be a text of 3, 4, 6 or 8 hexadecimal digits, like \"#FFC800\"";
    if (!error.empty())
        return std::nullopt;
    // Reached without a colour in the file, the field keeps its white.
    if (color)
        settings._currencyColor = ColorExtension::HexToColor(color->get_ref<const std::string&>());
    if (!readStandIns(root, settings, error))
        return std::nullopt;
    return settings;
}

bool DeploymentSettings::readStandIns(const Json& root, DeploymentSettings& settings, std::string& error)
{
    constexpr float Day = 86400.0f;
    // The readers write straight into the caller's settings, so after a failure these may be
    // partly filled; read drops them in that case.
    AdNetwork::Behaviour& ads = settings._adNetwork;
    const Json* price = member(root, "purchasing", "removeAdsPrice", error);
    if (price && !price->is_string())
        error = "purchasing.removeAdsPrice should be a text";
    if (!error.empty())
        return false;
    if (price)
        settings._removeAdsPrice = price->get<std::string>();
    // The chain stops at the first reader that fails, with its error in place. The last test is
    // needed for a group that is no object: with "adNetwork": 5 each lookup in it gives null, its
    // readers take that as absent and return true, and only the error left by member refuses the
    // file.
    return readNumber(member(root, "adNetwork", "fill", error), "adNetwork.fill", 0.0f, 1.0f, ads.fill, error) &&
           readNumber(member(root, "adNetwork", "loadSeconds", error), "adNetwork.loadSeconds", 0.0f, Day,
                      ads.loadSeconds, error) &&
           readNumber(member(root, "adNetwork", "videoSeconds", error), "adNetwork.videoSeconds", 0.0f, Day,
                      ads.videoSeconds, error) &&
           readCreatives(member(root, "adNetwork", "creatives", error), ads.creatives, error) &&
           readBool(member(root, "purchasing", "initializeFails", error), "purchasing.initializeFails",
                    settings._storeInitializeFails, error) &&
           readBool(member(root, "purchasing", "purchasesFail", error), "purchasing.purchasesFail",
                    settings._storePurchasesFail, error) &&
           error.empty();
}
