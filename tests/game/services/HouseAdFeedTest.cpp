/*
 * Checks how HouseAdFeed turns a description of the device into the address of a probe, and which
 * answers to that probe enable the house banner. The description is enciphered, written as Base64,
 * escaped and put into the address template; unescape(), deciphered() and fields() undo those
 * steps for comparison. The probe tests send the request over HTTP to a PublisherServer in the
 * same process and judge its status and log. Feed, helpers and server must share one key and
 * vector, or nothing can be read back.
 */
#include "game/services/HouseAdFeed.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Rijndael.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/Application.h"
#include "game/state/DeploymentSettings.h"
#include "tools/publisher-server/PublisherServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// The key is used as its 32 characters, not decoded first. The vector is Base64 and decodes to 32
// bytes, one cipher block.
constexpr const char* Key = "0123456789abcdef0123456789ABCDEF";
constexpr const char* IvBase64 = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=";

// The default base serves tests that only build or encipher and send nothing. 1001 comes back as
// the first field of the description.
HouseAdFeed::Settings settings(std::string base = "http://127.0.0.1:9/ad?d={dataobject}&p=u&size=320x50&type=0")
{
    return {std::move(base), Key, IvBase64, 1001};
}

std::vector<std::string> fields(const std::string& description)
{
    std::vector<std::string> parts;
    // getline yields no piece for an empty end, so "a|" would give one field. The extra bar turns
    // it into "a||" and the empty last field is kept.
    std::stringstream in(description + "|");
    for (std::string part; std::getline(in, part, '|');)
        parts.push_back(part);
    return parts;
}

// The query value back to its Base64 text: the feed escapes only "+", "/" and "=" in it.
std::string unescape(std::string value)
{
    // Three characters shrink to one, so the search goes on one place after the match. Only
    // lower-case escapes are turned back.
    for (const auto& [escaped, plain] : {std::pair{"%2b", "+"}, std::pair{"%2f", "/"}, std::pair{"%3d", "="}})
        for (size_t at = value.find(escaped); at != std::string::npos; at = value.find(escaped, at + 1))
            value.replace(at, 3, plain);
    return value;
}

// Failures come back as plain words, so a failed comparison names the step that went wrong.
// Stripping the padding would also take zero bytes that end the plain text itself.
std::string deciphered(const std::string& base64)
{
    const std::optional<std::string> cipher = Base64::decode(base64);
    if (!cipher)
        return "not Base64";
    const std::optional<std::string> plain = Rijndael::decryptCbc(*cipher, Key, *Base64::decode(IvBase64));
    return plain ? std::string(Rijndael::stripZeroPadding(*plain)) : "not enciphered";
}

TEST(HouseAdFeedTest, TheDescriptionHasTheFiveFieldsInOrder)
{
    const HouseAdFeed feed(settings());
    // The last three values depend on the machine, so they are asked from Application here and not
    // written out.
    EXPECT_EQ(fields(feed.GetQueryStringParameter()),
              (std::vector<std::string>{"1001", "slam shaft", Application::localIPv4Address(),
                                        Application::deviceModel(), Application::deviceUniqueIdentifier()}));
}

TEST(HouseAdFeedTest, TheDataIsRijndaelOfThirtyTwoByteBlocksInBase64)
{
    const HouseAdFeed feed(settings());
    // The text is filled with zeros to whole blocks of 32 bytes, and Base64 writes 4 characters
    // for every 3 bytes begun. So 1 byte becomes 32 and then 44 characters, 33 become 64 and then
    // 88, 65 become 96 and then 128. Exactly 32 bytes stay at 44: a full block gets no extra one.
    // Blocks of 16 bytes would give 24 characters for the first case.
    const struct {
        size_t plainBytes;
        size_t base64Length;
    } cases[] = {{1, 44}, {32, 44}, {33, 88}, {64, 88}, {65, 128}};
    for (const auto& c : cases) {
        const std::string plain(c.plainBytes, 'x');
        const std::string data = feed.EncryptAes(plain);
        EXPECT_EQ(data.size(), c.base64Length) << c.plainBytes;
        EXPECT_EQ(deciphered(data), plain);
    }
}

TEST(HouseAdFeedTest, TheAddressCarriesTheEscapedDataAndConsumesItsTemplate)
{
    HouseAdFeed feed(settings("https://ads.example.com/ad?d={dataobject}&again={dataobject}"));
    const std::string url = feed.GetFeedURL();
    const std::string prefix = "https://ads.example.com/ad?d=";
    ASSERT_TRUE(url.starts_with(prefix)) << url;
    const size_t again = url.find("&again=");
    ASSERT_NE(again, std::string::npos);
    const std::string d = url.substr(prefix.size(), again - prefix.size());
    // A bare "+" in a query is commonly read as a space, which would spoil the Base64.
    EXPECT_EQ(d.find_first_of("+/= "), std::string::npos) << d;
    // 7 is the length of "&again=". Both placeholders must receive the same text.
    EXPECT_EQ(url.substr(again + 7), d);
    EXPECT_EQ(deciphered(unescape(d)), feed.GetQueryStringParameter());
    // The template is used up: a second call finds no placeholder and returns the same address.
    EXPECT_EQ(feed.GetFeedURL(), url);
    EXPECT_EQ(feed.FeedURL(), url);
}

TEST(HouseAdFeedTest, ABrokenDeploymentSendsNoProbe)
{
    HouseAdFeed::Settings shortKey = settings();
    shortKey.aesKey = "thirty-one bytes of a key, short";
    // The text has 32 characters; dropping one leaves 31, a byte short of a full key.
    shortKey.aesKey.pop_back();
    HouseAdFeed::Settings notBase64 = settings();
    notBase64.aesIvBase64 = "not*base64";
    HouseAdFeed::Settings shortVector = settings();
    // This is valid Base64 but decodes to 16 bytes, half of the block the cipher works on.
    shortVector.aesIvBase64 = "AAECAwQFBgcICQoLDA0ODw==";
    // Each of the four, the empty template included, yields an empty address in place of a partly
    // built one.
    for (const HouseAdFeed::Settings& broken : {shortKey, notBase64, shortVector, settings("")})
        EXPECT_EQ(HouseAdFeed(broken).GetFeedURL(), "");
}

TEST(HouseAdFeedTest, TheHostSettingMakesTheTemplate)
{
    // A bare host name gets https and the fixed path and query. A host written with http is taken
    // only for the local machine, and one that brings its own path is refused.
    const struct {
        const char* host;
        const char* feedBaseURL;
    } cases[] = {
        {"ads.venmark.example.com",
         "https://ads.venmark.example.com/"
         "ad?d={dataobject}&p=u&size=320x50&type=0"},
        {"http://127.0.0.1:8123", "http://127.0.0.1:8123/ad?d={dataobject}&p=u&size=320x50&type=0"},
        {"http://ads.venmark.example.com", ""},  // plain http only to this machine
        {"ads.example.com/ad", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        const std::string json = std::string(R"({"houseAds": {"host": ")") + c.host + R"("}})";
        const std::optional<DeploymentSettings> deployment = DeploymentSettings::parse(json);
        // Parsing succeeds for refused hosts as well; the refusal shows only as an empty
        // feedBaseURL.
        ASSERT_TRUE(deployment) << json;
        EXPECT_EQ(HouseAdFeed::FromDeployment(*deployment).feedBaseURL, c.feedBaseURL) << c.host;
    }
}

// The probe against the local publisher server: it arrives with its fixed parameters and a `d` that the
// server deciphers to the five fields, and only a plain 200 enables the house banner.
class HouseAdFeedProbeTest : public ::testing::Test {
protected:
    void startServer(PublisherServer::AdAnswer answer)
    {
        PublisherServer::Options options;
        options.aesKey = Key;
        options.aesIvBase64 = IvBase64;
        options.adAnswer = answer;
        // The server may log while the test's thread reads, so this callback and lines() take the
        // same mutex.
        server = std::make_unique<PublisherServer>(options, [this](const std::string& line) {
            const std::lock_guard<std::mutex> lock(_linesMutex);
            _lines.push_back(line);
        });
        ASSERT_NE(server->bind(), 0);
        server->start();
    }
    // Takes one probe through its whole course: build the address, mark it sent, send, poll until
    // done, then report the end to the feed. The request moves on only while the client is polled.
    // The loop gives up after 10000 rounds of at least 1 ms, about ten seconds or more, and hands
    // over the request as it then stands.
    std::shared_ptr<HttpRequest> probe(HouseAdFeed& feed)
    {
        const std::shared_ptr<HttpRequest> www = HttpRequest::get(feed.GetFeedURL());
        feed.ProbeSent();
        www->send();
        for (int i = 0; i < 10000 && !www->isDone(); ++i) {
            client.poll();
            std::this_thread::sleep_for(1ms);
        }
        feed.ProbeEnded(*www);
        return www;
    }
    std::vector<std::string> lines()
    {
        std::this_thread::sleep_for(20ms);  // the server logs once it has answered
        const std::lock_guard<std::mutex> lock(_linesMutex);
        return _lines;
    }

    HttpClient client;
    std::unique_ptr<PublisherServer> server;

private:
    std::mutex _linesMutex;
    std::vector<std::string> _lines;
};

TEST_F(HouseAdFeedProbeTest, TheServerReadsTheFiveFieldsOfTheProbe)
{
    startServer(PublisherServer::AdAnswer::Page);
    // The base address is read after startServer(), once the server has been bound.
    HouseAdFeed feed(settings(server->baseUrl() + HouseAdFeed::FeedPathAndQuery));
    EXPECT_TRUE(HouseAdFeed::Enables(*probe(feed)));
    const std::vector<std::string> log = lines();
    // One probe leaves two lines: the request with its status, then the fields the server
    // deciphered from `d`.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(log[0].starts_with("GET /ad?d=")) << log[0];
    EXPECT_TRUE(log[0].ends_with("&p=u&size=320x50&type=0 -> 200")) << log[0];
    const std::vector<std::string> parts = fields(feed.GetQueryStringParameter());
    EXPECT_EQ(log[1],
              "  d: glintcrest id 1001 | product 'slam shaft' | address '" + parts[2] + "' | model '" + parts[3] +
                  "' | identifier '" + parts[4] + "'");
}

TEST_F(HouseAdFeedProbeTest, OnlyAPlainTwoHundredEnablesTheHouseBanner)
{
    using Answer = PublisherServer::AdAnswer;
    // 204 counts as success in HTTP and still must not enable the banner, so a check for the whole
    // 2xx range would fail here.
    const struct {
        Answer answer;
        long status;
    } cases[] = {
        {Answer::NoContent, 204}, {Answer::NotModified, 304}, {Answer::NotFound, 404}, {Answer::ServerError, 500}};
    for (const auto& c : cases) {
        startServer(c.answer);
        // A new feed for each case, since the previous one has used up its template and belongs to
        // a server that is gone.
        HouseAdFeed feed(settings(server->baseUrl() + HouseAdFeed::FeedPathAndQuery));
        const std::shared_ptr<HttpRequest> www = probe(feed);
        EXPECT_EQ(www->responseCode(), c.status);
        EXPECT_FALSE(HouseAdFeed::Enables(*www)) << c.status;
        server.reset();
    }
    // Nobody listens on the last server's port any more.
    HouseAdFeed refused(settings("http://127.0.0.1:9/ad?d={dataobject}"));
    // A probe that gets no answer at all counts like a refusing one.
    EXPECT_FALSE(HouseAdFeed::Enables(*probe(refused)));
}

}  // namespace
