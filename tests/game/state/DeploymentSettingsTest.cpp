/*
 * Checks how deployment settings are read from JSON: as bare text through parse, as a file through
 * load, or on first use through current. The fixture writes the JSON into a temporary folder, and
 * the tests then read back the process-wide settings and the log that a load leaves behind. A file
 * is taken whole or not at all: one bad value puts the defaults in place of what was loaded before
 * and adds one log line. Settings and log outlive a single test, so the fixture clears them when a
 * test ends.
 */
#include "engine/core/Log.h"
#include "engine/crypto/Base64.h"
#include "game/state/DeploymentSettings.h"
#include "tests/engine/files/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

namespace {

// The log and the current settings are static state, so a test that left them filled could change
// the outcome of the next one in the same process.
class DeploymentSettingsTest : public ::testing::Test {
protected:
    DeploymentSettingsTest() { Log::reset(); }
    ~DeploymentSettingsTest() override
    {
        // Runs before the folder member is destroyed, so the settings are dropped while the file
        // they came from still exists.
        DeploymentSettings::reset();
        Log::reset();
    }

    // Each call writes to the same file name and truncates what was there, so a test that needs
    // two contents must load the first before it writes the second.
    std::string writeFile(const std::string& text) const
    {
        const std::string path = folder.file("deployment.json");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the path is returned, so a load that follows sees the whole text. Binary
        // mode keeps the line ends as given.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Every accessor left at its default.
    static void expectDefaults(const DeploymentSettings& s)
    {
        EXPECT_EQ(s.buildType(), "");
        EXPECT_EQ(s.appleId(), "");
        EXPECT_EQ(s.androidUrl(), "");
        EXPECT_EQ(s.iosUrl(), "");
        EXPECT_EQ(s.currencyName(), "");
        EXPECT_EQ(s.currencyColor(), Color::white());
        EXPECT_EQ(s.androidBannerId(), "");
        EXPECT_EQ(s.houseAdHost(), "");
        EXPECT_EQ(s.houseAdAesKey(), "");
        EXPECT_EQ(s.androidGlintcrestId(), 0);
        EXPECT_EQ(s.iosGlintcrestId(), 0);
        EXPECT_EQ(s.crossPromotionHost(), "");
        EXPECT_EQ(s.privacyPolicyUrl(), "");
        EXPECT_EQ(s.feedbackEmailAddress(), "");
    }

    TempFolder folder;
};

using TextAccessor = const std::string& (DeploymentSettings::*)() const;

// Holds the getter as a member pointer, so one loop can check the text settings and print the name
// of the row that fails.
struct TextCase {
    const char* name;
    TextAccessor accessor;
    const char* expected;
};

// One distinct value per text setting, so a value read into the wrong setting shows.
const char* const FullFile = R"({
  "publisher": "Venmark",
  "buildType": "QABuild",
  "store": { "appleId": "123", "androidUrl": "https://store.test/android", "iosUrl": "https://store.test/ios" },
  "currency": { "name": "Gems", "color": "#FF800040" },
  "ads": {
    "androidAppId": "a-app", "iosAppId": "i-app",
    "androidBannerId": "a-banner", "iosBannerId": "i-banner",
    "androidInterstitialId": "a-inter", "iosInterstitialId": "i-inter",
    "androidRewardBasedVideoId": "a-video", "iosRewardBasedVideoId": "i-video"
  },
  "houseAds": { "host": "ads.test", "aesKey": "key-key", "aesIvBase64": "iv-iv" },
  "glintcrest": { "androidId": 2147483647, "iosId": -7 },
  "crossPromotion": { "host": "promo.test" },
  "links": {
    "androidDeveloperPage": "https://dev.test/android", "iosDeveloperPage": "https://dev.test/ios",
    "socialPage": "https://social.test", "privacyPolicy": "https://privacy.test", "feedbackEmail": "mail@test"
  },
  "attribution": { "appGuid": "guid" },
  "analytics": { "collector": "https://collector.test/events" },
  "somethingNew": { "ignored": true }
})";

// A new text setting needs a value in FullFile and a row here. The colour and the two numeric ids
// do not fit TextAccessor's return type, so the test checks them one by one.
const TextCase FullFileTexts[] = {
    {"buildType", &DeploymentSettings::buildType, "QABuild"},
    {"appleId", &DeploymentSettings::appleId, "123"},
    {"androidUrl", &DeploymentSettings::androidUrl, "https://store.test/android"},
    {"iosUrl", &DeploymentSettings::iosUrl, "https://store.test/ios"},
    {"currencyName", &DeploymentSettings::currencyName, "Gems"},
    {"androidAdAppId", &DeploymentSettings::androidAdAppId, "a-app"},
    {"iosAdAppId", &DeploymentSettings::iosAdAppId, "i-app"},
    {"androidBannerId", &DeploymentSettings::androidBannerId, "a-banner"},
    {"iosBannerId", &DeploymentSettings::iosBannerId, "i-banner"},
    {"androidInterstitialId", &DeploymentSettings::androidInterstitialId, "a-inter"},
    {"iosInterstitialId", &DeploymentSettings::iosInterstitialId, "i-inter"},
    {"androidRewardBasedVideoId", &DeploymentSettings::androidRewardBasedVideoId, "a-video"},
    {"iosRewardBasedVideoId", &DeploymentSettings::iosRewardBasedVideoId, "i-video"},
    {"houseAdHost", &DeploymentSettings::houseAdHost, "ads.test"},
    {"houseAdAesKey", &DeploymentSettings::houseAdAesKey, "key-key"},
    {"houseAdAesIvBase64", &DeploymentSettings::houseAdAesIvBase64, "iv-iv"},
    {"crossPromotionHost", &DeploymentSettings::crossPromotionHost, "promo.test"},
    {"androidDeveloperPageUrl", &DeploymentSettings::androidDeveloperPageUrl, "https://dev.test/android"},
    {"iosDeveloperPageUrl", &DeploymentSettings::iosDeveloperPageUrl, "https://dev.test/ios"},
    {"socialPageUrl", &DeploymentSettings::socialPageUrl, "https://social.test"},
    {"privacyPolicyUrl", &DeploymentSettings::privacyPolicyUrl, "https://privacy.test"},
    {"feedbackEmailAddress", &DeploymentSettings::feedbackEmailAddress, "mail@test"},
    {"attributionAppGuid", &DeploymentSettings::attributionAppGuid, "guid"},
    {"analyticsCollectorUrl", &DeploymentSettings::analyticsCollectorUrl, "https://collector.test/events"},
};

TEST_F(DeploymentSettingsTest, AValidFileFillsEverySettingAndBecomesTheProcessSettings)
{
    // An assert, because after a failed load the defaults would make the rows below fail too and
    // bury the real cause.
    ASSERT_TRUE(DeploymentSettings::load(writeFile(FullFile)));
    const DeploymentSettings& s = DeploymentSettings::current();
    for (const TextCase& c : FullFileTexts)
        EXPECT_EQ((s.*c.accessor)(), c.expected) << c.name;
    // The eight digits are read in the order red, green, blue, alpha: FF is 255, 80 is 128, 00 is
    // 0 and 40 is 64.
    EXPECT_EQ(s.currencyColor(), Color::fromBytes(255, 128, 0, 64));
    // The largest 32-bit value must still be accepted; one more is rejected in the malformed cases
    // below. The negative id after it shows that the sign is kept.
    EXPECT_EQ(s.androidGlintcrestId(), 2147483647);
    EXPECT_EQ(s.iosGlintcrestId(), -7);
    // FullFile also carries a "somethingNew" group, so an entry of that kind must pass without a
    // log line.
    EXPECT_TRUE(Log::recentLines().empty());
}

// What the desktop stand-ins of the ad network and the store answer.
TEST_F(DeploymentSettingsTest, TheStandInsTakeTheirBehaviourFromTheFile)
{
    const auto s = DeploymentSettings::parse(R"({"adNetwork": {"fill": 0.25, "loadSeconds": 2, "videoSeconds": 5,
        "creatives": [{"title": "Tower Tumble", "line": "Up!", "color": "#E63946", "link": "https://store.test/tt"}]},
        "purchasing": {"initializeFails": true, "purchasesFail": true, "removeAdsPrice": "$2.99"}})");
    ASSERT_TRUE(s);
    // Exact comparison works here because 0.25, 2 and 5 have exact binary forms, so reading them
    // as float loses nothing.
    EXPECT_EQ(s->adNetwork().fill, 0.25f);
    EXPECT_EQ(s->adNetwork().loadSeconds, 2.0f);
    EXPECT_EQ(s->adNetwork().videoSeconds, 5.0f);
    // Must stop the test on a mismatch, since indexing an empty list below would be undefined.
    ASSERT_EQ(s->adNetwork().creatives.size(), 1u);
    EXPECT_EQ(s->adNetwork().creatives[0].title, "Tower Tumble");
    EXPECT_EQ(s->adNetwork().creatives[0].color, Color::fromBytes(0xE6, 0x39, 0x46));
    EXPECT_EQ(s->adNetwork().creatives[0].link, "https://store.test/tt");
    EXPECT_TRUE(s->storeInitializeFails());
    EXPECT_TRUE(s->storePurchasesFail());
    EXPECT_EQ(s->removeAdsPrice(), "$2.99");
}

TEST_F(DeploymentSettingsTest, AbsentSettingsAreEmpty)
{
    // Covers both ways a setting can be absent: "links" is present but empty, while "currency" and
    // "glintcrest" are not there at all. Neither makes the parse fail.
    const auto s = DeploymentSettings::parse(R"({"store": {"androidUrl": "https://store.test/android"}, "links": {}})");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->androidUrl(), "https://store.test/android");
    EXPECT_EQ(s->iosUrl(), "");
    EXPECT_EQ(s->currencyColor(), Color::white());
    EXPECT_EQ(s->androidGlintcrestId(), 0);
}

TEST_F(DeploymentSettingsTest, AMissingFileGivesTheDefaultsWithOneLogLine)
{
    // Fills the settings first. Without this the defaults checked below could simply be the
    // untouched starting state, and would not show that a failed load replaces earlier values.
    DeploymentSettings::load(writeFile(FullFile));
    EXPECT_FALSE(DeploymentSettings::load(folder.file("nowhere.json")));
    expectDefaults(DeploymentSettings::current());
    // Asserted before front() is called, which is undefined on an empty list.
    ASSERT_EQ(Log::recentLines().size(), 1u);
    EXPECT_NE(Log::recentLines().front().find("nowhere.json"), std::string::npos);
}

TEST_F(DeploymentSettingsTest, AMalformedFileGivesTheDefaultsWithOneLogLine)
{
    // Each text breaks one rule, and that alone must reject the whole file. A null does not count
    // as absent, 1.5 is not cut to 1, and the two large ids lie just one step outside the 32-bit
    // range. The number 16777215 equals 0xFFFFFF, yet a colour is accepted only as text.
    const char* const cases[] = {
        "",
        "{\"store\": {\"appleId\": \"1\"",                   // cut short
        "not json at all",
        "[\"a list\"]",
        "\"a string\"",
        "{\"store\": \"https://store.test\"}",             // a group that is no object
        "{\"store\": {\"appleId\": 123}}",                 // a text as a number
        "{\"buildType\": null}",
        "{\"glintcrest\": {\"androidId\": \"7\"}}",        // an id as text
        "{\"glintcrest\": {\"androidId\": 1.5}}",
        "{\"glintcrest\": {\"iosId\": 2147483648}}",       // beyond 32 bits
        "{\"glintcrest\": {\"iosId\": -2147483649}}",
        "{\"currency\": {\"color\": \"gold\"}}",           // not a hex colour
        "{\"currency\": {\"color\": \"#12345\"}}",
        "{\"currency\": {\"color\": 16777215}}",
        "{\"adNetwork\": {\"fill\": 1.5}}",            // beyond 0 to 1
        "{\"adNetwork\": {\"loadSeconds\": -1}}",
        "{\"adNetwork\": {\"videoSeconds\": \"15\"}}",
        "{\"adNetwork\": {\"creatives\": [{\"line\": \"no title\"}]}}",
        "{\"adNetwork\": {\"creatives\": [{\"title\": \"A\", \"color\": \"red\"}]}}",
        "{\"purchasing\": {\"purchasesFail\": 1}}",
        "{\"purchasing\": {\"removeAdsPrice\": 2.99}}",
    };
    for (const char* text : cases) {
        Log::reset();
        // Puts real values back in each round, so the defaults expected afterwards must come from
        // this round's failed load and not from the one before.
        DeploymentSettings::load(writeFile(FullFile));
        EXPECT_FALSE(DeploymentSettings::parse(text)) << text;
        EXPECT_FALSE(DeploymentSettings::load(writeFile(text))) << text;
        expectDefaults(DeploymentSettings::current());
        // Three calls have run since the log was cleared, the good load, the bare parse and the
        // failed load, and together they may leave just one line.
        EXPECT_EQ(Log::recentLines().size(), 1u) << text;
    }
}

TEST_F(DeploymentSettingsTest, AFileChosenBeforeTheFirstUseIsReadThen)
{
    DeploymentSettings::usePath(writeFile(FullFile));
    EXPECT_EQ(DeploymentSettings::current().socialPageUrl(), "https://social.test");

    // Drops the settings read above, so that the next call to current() counts as a first use
    // again and has to read the newly chosen path.
    DeploymentSettings::reset();
    DeploymentSettings::usePath(folder.file("nowhere.json"));
    // Reading the missing file would log a line, so an empty log shows that usePath only notes the
    // path.
    EXPECT_TRUE(Log::recentLines().empty()) << "nothing is read before the first use";
    expectDefaults(DeploymentSettings::current());
    EXPECT_EQ(Log::recentLines().size(), 1u);
}

TEST_F(DeploymentSettingsTest, WithoutALoadTheShippedFileIsReadOnFirstUse)
{
    // Makes the call below a first use with no path chosen, whatever ran earlier in the process.
    DeploymentSettings::reset();
    const DeploymentSettings& s = DeploymentSettings::current();
    // Has to come after current(), which does the reading: a missing or malformed shipped file
    // would have left a line by now.
    EXPECT_TRUE(Log::recentLines().empty());
    // Checks only that the values are there, so the shipped file can change its links and hosts
    // without breaking the test.
    EXPECT_FALSE(s.androidUrl().empty());
    EXPECT_FALSE(s.houseAdHost().empty());
    EXPECT_FALSE(s.crossPromotionHost().empty());
    EXPECT_FALSE(s.privacyPolicyUrl().empty());
    EXPECT_FALSE(s.feedbackEmailAddress().empty());
    // The feed cipher's forms: a 32-character key, a vector of 32 bytes in 44 Base64 characters.
    EXPECT_EQ(s.houseAdAesKey().size(), 32u);
    // Base64 turns each 3 bytes into 4 characters and pads the last group, so 32 bytes need 11
    // groups, or 44 characters. The decode below is still needed, as 44 characters can also stand
    // for 31 or 33 bytes.
    ASSERT_EQ(s.houseAdAesIvBase64().size(), 44u);
    const auto iv = Base64::decode(s.houseAdAesIvBase64());
    ASSERT_TRUE(iv);
    EXPECT_EQ(iv->size(), 32u);
    EXPECT_EQ(DeploymentSettings::defaultPath(), std::string(SLAMSHAFT_SOURCE_DIR) + "/assets/deployment.json");
}

}  // namespace
