#pragma once

#include "engine/math/Color.h"
#include "engine/services/AdNetwork.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The publisher's values supplied with a build: the game's store pages, the ad account's ids, the
// house-ad and cross-promotion servers, the feed's cipher key and vector, the maker's pages and
// the feedback address. They live in a JSON file beside the assets (deployment.json), which the
// command line can replace, so no key or address is part of the code.
//
// Every value is optional in the file; an absent one is empty (0 for the numeric ids, white for
// the currency colour). A file that is missing, unreadable or malformed gives those defaults too.
class DeploymentSettings {
public:
    static constexpr const char* FileName = "deployment.json";
    // Far above the shipped file's 2 kB; a bigger file is refused unread.
    static constexpr size_t MaxFileBytes = 64 << 10;

    // deployment.json under the assets root.
    static std::string defaultPath();
    // Makes the file's settings the process's own. A missing, unreadable or malformed file gives
    // the defaults, with one log line that names the file and, for a malformed one, the member
    // that is wrong; returns whether the file was taken.
    static bool load(const std::string& path);
    // The file current() reads on its first call instead of the default one (the command line's
    // choice; read when the game first asks, so its log line goes where the game's lines go).
    static void usePath(std::string path);
    // The process's settings: the last load, or else the chosen file, read on the first call.
    static const DeploymentSettings& current();
    // Forgets the loaded settings and the chosen file, so the next current() reads the default file.
    static void reset();

    // Settings from JSON text: an object whose members are all of their expected types (unknown
    // members are ignored). Anything else gives nullopt, and `error` says what is wrong in a few
    // words that name the member ("store.appleId should be a text").
    static std::optional<DeploymentSettings> parse(std::string_view text, std::string* error = nullptr);

    // "DebugBuild", "QABuild", "PublishBuild", or empty for the game's own default.
    const std::string& buildType() const { return _buildType; }

    // The game's own store pages.
    const std::string& appleId() const { return _appleId; }
    const std::string& androidUrl() const { return _androidUrl; }
    const std::string& iosUrl() const { return _iosUrl; }

    const std::string& currencyName() const { return _currencyName; }
    Color currencyColor() const { return _currencyColor; }

    // The ad network account.
    const std::string& androidAdAppId() const { return _androidAdAppId; }
    const std::string& iosAdAppId() const { return _iosAdAppId; }
    const std::string& androidBannerId() const { return _androidBannerId; }
    const std::string& iosBannerId() const { return _iosBannerId; }
    const std::string& androidInterstitialId() const { return _androidInterstitialId; }
    const std::string& iosInterstitialId() const { return _iosInterstitialId; }
    const std::string& androidRewardBasedVideoId() const { return _androidRewardBasedVideoId; }
    const std::string& iosRewardBasedVideoId() const { return _iosRewardBasedVideoId; }

    // The publisher's own ad server: host name, the feed's 32-character key and its Base64 vector.
    const std::string& houseAdHost() const { return _houseAdHost; }
    const std::string& houseAdAesKey() const { return _houseAdAesKey; }
    const std::string& houseAdAesIvBase64() const { return _houseAdAesIvBase64; }
    // This game's ids with the publisher's house-ad and cross-promotion service.
    std::int32_t androidGlintcrestId() const { return _androidGlintcrestId; }
    std::int32_t iosGlintcrestId() const { return _iosGlintcrestId; }
    const std::string& crossPromotionHost() const { return _crossPromotionHost; }

    // The maker's pages and addresses.
    const std::string& androidDeveloperPageUrl() const { return _androidDeveloperPageUrl; }
    const std::string& iosDeveloperPageUrl() const { return _iosDeveloperPageUrl; }
    const std::string& socialPageUrl() const { return _socialPageUrl; }
    const std::string& privacyPolicyUrl() const { return _privacyPolicyUrl; }
    const std::string& feedbackEmailAddress() const { return _feedbackEmailAddress; }

    // The app's id with the install-attribution service.
    const std::string& attributionAppGuid() const { return _attributionAppGuid; }
    // Where analytics events are posted besides the file they go to; empty for nowhere.
    const std::string& analyticsCollectorUrl() const { return _analyticsCollectorUrl; }

    // How the desktop stand-ins of the phone services answer: the ad network's fill rate, delays
    // and creatives (adNetwork), whether the store fails to start or to sell (purchasing), and the
    // price the store lists for the ad removal.
    const AdNetwork::Behaviour& adNetwork() const { return _adNetwork; }
    bool storeInitializeFails() const { return _storeInitializeFails; }
    bool storePurchasesFail() const { return _storePurchasesFail; }
    const std::string& removeAdsPrice() const { return _removeAdsPrice; }

private:
    static std::optional<DeploymentSettings> read(std::string_view text, std::string& error);
    // The stand-ins' members of the file into the settings; false, with the error, for a malformed one.
    static bool readStandIns(const nlohmann::json& root, DeploymentSettings& settings, std::string& error);
    static std::optional<DeploymentSettings>& loaded();
    static std::string& chosenPath();

    std::string _buildType;
    std::string _appleId;
    std::string _androidUrl;
    std::string _iosUrl;
    std::string _currencyName;
    Color _currencyColor = Color::white();
    std::string _androidAdAppId;
    std::string _iosAdAppId;
    std::string _androidBannerId;
    std::string _iosBannerId;
    std::string _androidInterstitialId;
    std::string _iosInterstitialId;
    std::string _androidRewardBasedVideoId;
    std::string _iosRewardBasedVideoId;
    std::string _houseAdHost;
    std::string _houseAdAesKey;
    std::string _houseAdAesIvBase64;
    std::int32_t _androidGlintcrestId = 0;
    std::int32_t _iosGlintcrestId = 0;
    std::string _crossPromotionHost;
    std::string _androidDeveloperPageUrl;
    std::string _iosDeveloperPageUrl;
    std::string _socialPageUrl;
    std::string _privacyPolicyUrl;
    std::string _feedbackEmailAddress;
    std::string _attributionAppGuid;
    std::string _analyticsCollectorUrl;
    AdNetwork::Behaviour _adNetwork;
    bool _storeInitializeFails = false;
    bool _storePurchasesFail = false;
    std::string _removeAdsPrice;
};
