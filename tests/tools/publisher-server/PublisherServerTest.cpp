/*
 * Runs the publisher server inside the test and checks what it answers and logs for the ad probe,
 * the promotion list and the icons. startServer fills in the shipped key, collects the log and
 * starts the server; the fetch helpers then poll the client until an answer is in. Log lines are
 * added by the server and read by the test, so both sides take the same mutex. A test gets another
 * behaviour by starting a new server with changed options.
 */
#include "engine/crypto/Base64.h"
#include "engine/crypto/Rijndael.h"
#include "engine/files/FileSystem.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/Url.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderSystem.h"
#include "tools/publisher-server/PublisherServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;

namespace {

// The shipped deployment's feed key and vector, as the game and the server both read them.
struct FeedKeys {
    std::string key;
    std::string ivBase64;
};

// Read from the deployment file and not repeated here, so a changed key cannot leave these tests
// enciphering with the old one.
FeedKeys shippedKeys()
{
    const auto deployment =
        nlohmann::json::parse(*FileSystem::readAllText(SLAMSHAFT_SOURCE_DIR "/assets/deployment.json", 1 << 20));
    return {deployment["houseAds"]["aesKey"], deployment["houseAds"]["aesIvBase64"]};
}

// The `d` value the game sends: the description enciphered, in Base64, escaped for the query.
std::string dataParameter(const std::string& description, const FeedKeys& keys)
{
    // The key is used as it stands, while the vector is stored in Base64 and decoded first. Base64
    // can contain '+', '/' and '=', which have their own meaning in a query, so the result is
    // escaped.
    const std::string cipher = *Rijndael::encryptCbc(description, keys.key, *Base64::decode(keys.ivBase64));
    return Url::escapeQueryValue(Base64::encode(cipher));
}

class PublisherServerTest : public ::testing::Test {
protected:
    // The options are a copy: the key and vector are overwritten here without touching the
    // caller's object, which can be altered and passed again. Assigning the new server destroys
    // the previous one before the new one binds.
    void startServer(PublisherServer::Options options = {})
    {
        const FeedKeys keys = shippedKeys();
        options.aesKey = keys.key;
        options.aesIvBase64 = keys.ivBase64;
        server = std::make_unique<PublisherServer>(options, [this](const std::string& line) {
            const std::lock_guard<std::mutex> lock(_linesMutex);
            _lines.push_back(line);
        });
        // A zero from bind counts as failure, and the assertion then leaves before start is
        // called.
        ASSERT_NE(server->bind(), 0);
        server->start();
    }
    // No engine loop runs here, so the client is polled by hand. After 10000 rounds, at least 10
    // s, the request comes back unfinished and the caller's check fails where it would otherwise
    // hang.
    std::shared_ptr<HttpRequest> fetch(std::shared_ptr<HttpRequest> request)
    {
        request->send();
        for (int i = 0; i < 10000 && !request->isDone(); ++i) {
            client.poll();
            std::this_thread::sleep_for(1ms);
        }
        return request;
    }
    std::shared_ptr<HttpRequest> get(const std::string& path)
    {
        return fetch(HttpRequest::get(server->baseUrl() + path));
    }
    // The server logs a request before it answers, so once an answer is here its lines are too.
    std::vector<std::string> lines()
    {
        // The lock covers only the copying; the caller reads its own copy without it.
        const std::lock_guard<std::mutex> lock(_linesMutex);
        return _lines;
    }
    nlohmann::json promotion()
    {
        // The false turns parse exceptions off, so text that is not JSON comes back as a discarded
        // value, which one of the broken answers is tested for.
        return nlohmann::json::parse(get("/crosspromotion?pid=1001")->text(), nullptr, false);
    }

    std::unique_ptr<PublisherServer> server;
    HttpClient client;

private:
    std::mutex _linesMutex;
    std::vector<std::string> _lines;
};

TEST_F(PublisherServerTest, TheAdProbeIsLoggedWithTheFiveFieldsOfItsData)
{
    startServer();
    const FeedKeys keys = shippedKeys();
    // The second description has an empty address. Its place between the separators has to
    // survive, or the model would be read as the address.
    for (const std::string& description :
         {std::string("1001|slam shaft|10.0.0.2|Desktop PC|ab12"), std::string("1001|slam shaft||Desktop PC|ab12")}) {
        const std::string query = "/ad?d=" + dataParameter(description, keys) + "&p=u&size=320x50&type=0";
        const std::shared_ptr<HttpRequest> www = get(query);
        EXPECT_EQ(www->responseCode(), 200);
        EXPECT_EQ(www->contentType(), "text/html; charset=utf-8");
        EXPECT_NE(www->text().find("PLAY FREE"), std::string::npos);
    }
    // Each request writes its own line and then one for its data, so requests are at 0 and 2 and
    // data at 1 and 3.
    const std::vector<std::string> log = lines();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_TRUE(log[0].starts_with("GET /ad?d=")) << log[0];
    EXPECT_TRUE(log[0].ends_with("&p=u&size=320x50&type=0 -> 200")) << log[0];
    EXPECT_EQ(log[1],
              "  d: glintcrest id 1001 | product 'slam shaft' | address '10.0.0.2' | model 'Desktop PC' | "
              "identifier 'ab12'");
    EXPECT_EQ(log[3],
              "  d: glintcrest id 1001 | product 'slam shaft' | address '' | model 'Desktop PC' | "
              "identifier 'ab12'");
}

TEST_F(PublisherServerTest, DataThatCannotBeReadIsSaidSoAndTheAdStillAnswers)
{
    startServer();
    // This key has a usable length but is the wrong one, so the value passes the Base64 step and
    // fails only when deciphered.
    const FeedKeys other{"another-key-of-thirty-two-bytes!", shippedKeys().ivBase64};
    // Three ways to fail, namely bad Base64, no value and the wrong key, each still answered with
    // 200.
    EXPECT_EQ(get("/ad?d=not*base64")->responseCode(), 200);
    EXPECT_EQ(get("/ad?p=u")->responseCode(), 200);
    EXPECT_EQ(get("/ad?d=" + dataParameter("1001|slam shaft|10.0.0.2|PC|ab12", other))->responseCode(), 200);
    const std::vector<std::string> log = lines();
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[1], "  d: cannot be read: not Base64");
    EXPECT_EQ(log[3], "  d: missing");
    EXPECT_TRUE(log[5].starts_with("  d: cannot be read: ")) << log[5];
}

TEST_F(PublisherServerTest, TheAdAnswerFollowsItsFlag)
{
    const struct {
        PublisherServer::AdAnswer answer;
        long status;
    } cases[] = {{PublisherServer::AdAnswer::NoContent, 204},
                 {PublisherServer::AdAnswer::ServerError, 500},
                 {PublisherServer::AdAnswer::Slow, 200}};
    for (const auto& c : cases) {
        PublisherServer::Options options;
        options.adAnswer = c.answer;
        // The delay is set for every case, but only the slow one is timed. It still ends in a 200.
        options.slowDelay = 150ms;
        startServer(options);
        // Taken after the server has started, so that only the request is measured.
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(get("/ad")->responseCode(), c.status);
        if (c.answer == PublisherServer::AdAnswer::Slow) {
            EXPECT_GE(std::chrono::steady_clock::now() - started, 150ms);
        }
        // This case's server is gone before the next one is built.
        server.reset();
    }
}

TEST_F(PublisherServerTest, CrossPromotionListsThreeGamesWhoseIconsArePictures)
{
    startServer();
    const nlohmann::json answer = promotion();
    ASSERT_TRUE(answer.is_object());
    const nlohmann::json& games = answer["CrossPromotionGameDataList"];
    ASSERT_EQ(games.size(), 3u);
    // Picture answers become textures, which need a renderer. Nothing is drawn, so a tiny target
    // is enough.
    std::unique_ptr<OffscreenTarget> target = OffscreenTarget::create(8, 8);
    RenderSystem render(target->renderer());
    for (const nlohmann::json& game : games) {
        EXPECT_TRUE(game["Pid"].is_number_integer());
        EXPECT_TRUE(Url::isWebLink(game["RedirectURL"].get<std::string>()));
        const std::shared_ptr<HttpRequest> icon = fetch(HttpRequest::getPicture(game["ImageURL"]));
        ASSERT_EQ(icon->result(), HttpRequest::Result::Success) << icon->error();
        EXPECT_EQ(icon->texture().width(), 128);
    }
    // The same path succeeds with a pid, so the 400 is due to its absence. An icon that is not
    // served and an unknown path both give 404.
    EXPECT_EQ(get("/crosspromotion")->responseCode(), 400);
    EXPECT_EQ(get("/icons/1.png")->responseCode(), 404);
    EXPECT_EQ(get("/elsewhere")->responseCode(), 404);
    EXPECT_EQ(lines().back(), "GET /elsewhere -> 404");
}

TEST_F(PublisherServerTest, BrokenPromotionAnswersForTheGamesTests)
{
    using Answer = PublisherServer::PromotionAnswer;
    PublisherServer::Options options;
    // The options object is reused for each server below, so this icon answer stays set
    // throughout.
    options.iconAnswer = PublisherServer::IconAnswer::NotPicture;

    options.promotionAnswer = Answer::Duplicates;
    startServer(options);
    std::vector<int> pids;
    const nlohmann::json duplicates = promotion();
    for (const nlohmann::json& game : duplicates["CrossPromotionGameDataList"])
        pids.push_back(game["Pid"]);
    // Pid 7 has to arrive twice and in this order, so that a client has a real duplicate to deal
    // with.
    EXPECT_EQ(pids, (std::vector<int>{7, 3, 7, 5}));
    std::unique_ptr<OffscreenTarget> target = OffscreenTarget::create(8, 8);
    RenderSystem render(target->renderer());
    // The request itself goes through, but its body cannot be turned into a picture, hence a
    // processing error and not a connection error.
    EXPECT_EQ(fetch(HttpRequest::getPicture(server->baseUrl() + "/icons/3001.png"))->result(),
              HttpRequest::Result::DataProcessingError);

    options.promotionAnswer = Answer::Empty;
    startServer(options);
    EXPECT_TRUE(promotion()["CrossPromotionGameDataList"].empty());
    options.promotionAnswer = Answer::NoList;
    startServer(options);
    EXPECT_FALSE(promotion().contains("CrossPromotionGameDataList"));
    options.promotionAnswer = Answer::WrongShape;
    startServer(options);
    // A string where the normal answer has an integer.
    EXPECT_TRUE(promotion()["CrossPromotionGameDataList"][0]["Pid"].is_string());
    options.promotionAnswer = Answer::NotJson;
    startServer(options);
    EXPECT_TRUE(promotion().is_discarded());
    options.promotionAnswer = Answer::Many;  // more than the client takes
    startServer(options);
    // The client turns the answer down itself, so its result is checked and not the list.
    EXPECT_EQ(get("/crosspromotion?pid=1001")->result(), HttpRequest::Result::DataProcessingError);
    options.promotionAnswer = Answer::ServerError;
    startServer(options);
    EXPECT_EQ(get("/crosspromotion?pid=1001")->responseCode(), 500);
}

}  // namespace
