/*
 * Builds the probe's address and records how the probe went. FromDeployment forms the template;
 * GetFeedURL fills it by chaining GetQueryStringParameter, EncryptAes and the query escaping, and
 * stores the result over the template. ProbeEnded keeps the status code for the state dump, while
 * Enables judges an answer without touching that record.
 */
#include "game/services/HouseAdFeed.h"

#include "engine/core/Engine.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Rijndael.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/Url.h"
#include "engine/platform/Application.h"
#include "game/state/DeploymentSettings.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

std::string lowerCase(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which bytes above 127 would be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

HouseAdFeed::Settings HouseAdFeed::FromDeployment(const DeploymentSettings& deployment)
{
    Settings settings;
    if (const std::optional<std::string> base = Url::baseOfHost(deployment.houseAdHost()))
        settings.feedBaseURL = *base + FeedPathAndQuery;
    settings.aesKey = deployment.houseAdAesKey();
    settings.aesIvBase64 = deployment.houseAdAesIvBase64();
    settings.androidGlintcrestId = deployment.androidGlintcrestId();
    return settings;
}

HouseAdFeed::HouseAdFeed(Settings settings) : _settings(std::move(settings))
{
    publishState();
}

HouseAdFeed::~HouseAdFeed()
{
    if (Engine* engine = Engine::instance())
        engine->state().unpublish(this);
}

std::string HouseAdFeed::GetQueryStringParameter() const
{
    // The same id on every platform: the ad server knows the game by its Android id.
    return std::to_string(_settings.androidGlintcrestId) + "|" + lowerCase(Application::productName()) + "|" +
        Application::localIPv4Address() + "|" + Application::deviceModel() + "|" +
        Application::deviceUniqueIdentifier();
}

std::string HouseAdFeed::EncryptAes(std::string_view queryString) const
{
    // A vector that does not decode and an encryption that fails both end as an empty string,
    // which GetFeedURL takes to mean there is no data.
    const std::optional<std::string> iv = Base64::decode(_settings.aesIvBase64);
    if (!iv)
        return {};
    const std::optional<std::string> cipher = Rijndael::encryptCbc(queryString, _settings.aesKey, *iv);
    return cipher ? Base64::encode(*cipher) : std::string();
}

std::string HouseAdFeed::GetFeedURL()
{
    // This is a reference, so the replacement below changes the stored template. A second call
    // finds no placeholder, skips the encryption and keeps the device data as first read.
    std::string& address = _settings.feedBaseURL;
    if (address.find(DataObject) != std::string::npos) {
        const std::string data = EncryptAes(GetQueryStringParameter());
        // Nothing has been replaced yet at this point, so a later call can try again.
        if (data.empty())
            return {};
        const std::string escaped = Url::escapeQueryValue(data);
        const std::string_view placeholder = DataObject;
        // Each search resumes behind the inserted text, so that text is not scanned itself: with
        // the placeholder at 20 and 64 escaped characters, the next search starts at 84.
        for (size_t at = address.find(placeholder); at != std::string::npos;
             at = address.find(placeholder, at + escaped.size()))
            address.replace(at, placeholder.size(), escaped);
    }
    _feedURL = address;
    return address;
}

bool HouseAdFeed::Enables(const HttpRequest& www)
{
    return !www.isNetworkError() && !www.isHttpError() && www.responseCode() == 200;
}

void HouseAdFeed::ProbeEnded(const HttpRequest& www)
{
    _statusCode = www.responseCode();
    // Any positive code counts as answered, so a 404 shows as 404 in the dump, while a code of 0
    // shows as "failed".
    _status = _statusCode > 0 ? Status::Answered : Status::Failed;
}

void HouseAdFeed::publishState()
{
    Engine* engine = Engine::instance();
    if (!engine)
        return;
    engine->state().publish("feed.url", this, [this] { return nlohmann::ordered_json(_feedURL); });
    engine->state().publish("feed.status", this, [this]() -> nlohmann::ordered_json {
        switch (_status) {
        case Status::Pending:
            return "pending";
        case Status::Answered:
            return _statusCode;
        case Status::NotSent:
        case Status::Failed:
            break;
        }
        return "failed";
    });
}
