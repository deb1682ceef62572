/*
 * Plays a short run against a publisher server inside the test process and checks which answers
 * let the house banner take the slot. A test first starts the server, which also writes a
 * deployment file naming its address, and then plays the script with that file. The evidence comes
 * from two sides: the program's dumped state tells what it did with the answer, and the server's
 * log tells what was asked of it.
 */
#include "engine/platform/Application.h"
#include "tests/game/flow/ProgramRunTest.h"
#include "tools/publisher-server/PublisherServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>

namespace {

using Json = nlohmann::json;

// Into a run, past its start: the banner slot is taken then.
constexpr const char* IntoARun = "wait 60\ntap Play\nwait 90\n";
// The two waits take 60 + 90 = 150 frames; the remaining two leave room for the tap between them.
constexpr int IntoARunFrames = 152;

// The program against a local publisher server that logs each request and the five fields of the
// probe's `d`, deciphered with the shipped deployment's key and vector.
class HouseBannerFlowTest : public ProgramRunTest {
protected:
    void startServer(PublisherServer::AdAnswer answer)
    {
        std::ifstream shipped(SLAMSHAFT_SOURCE_DIR "/assets/deployment.json");
        Json deployment = Json::parse(shipped);
        PublisherServer::Options options;
        options.aesKey = deployment["houseAds"]["aesKey"];
        options.aesIvBase64 = deployment["houseAds"]["aesIvBase64"];
        options.adAnswer = answer;
        // Longer than the run: the probe is still under way when it ends.
        options.slowDelay = std::chrono::seconds(5);
        // The test's own thread is blocked while the program runs, so requests are logged from
        // another thread and the list needs the lock.
        server = std::make_unique<PublisherServer>(options, [this](const std::string& line) {
            const std::lock_guard<std::mutex> lock(_linesMutex);
            _lines.push_back(line);
        });
        ASSERT_NE(server->bind(), 0);
        server->start();
        // The address is read after bind has succeeded, and both services get it, so neither uses
        // its shipped host during the run.
        deployment["houseAds"]["host"] = server->baseUrl();
        deployment["crossPromotion"]["host"] = server->baseUrl();
        std::ofstream(data.file("publisher.json")) << deployment.dump(2);
    }
    Json play(const std::string& script, int frames, const std::string& flags = "")
    {
        return run(script, frames, "--deployment '" + data.file("publisher.json") + "' " + flags);
    }
    std::vector<std::string> lines()
    {
        // Hands out a copy made under the lock, so a test can keep iterators into it while the
        // server goes on logging.
        const std::lock_guard<std::mutex> lock(_linesMutex);
        return _lines;
    }

    std::unique_ptr<PublisherServer> server;

private:
    std::mutex _linesMutex;
    // Lines in order of arrival, from every server the test has started; nothing clears them in
    // between.
    std::vector<std::string> _lines;
};

TEST_F(HouseBannerFlowTest, TheProbeCarriesTheFiveFieldsAndThePageShowsDuringARun)
{
    startServer(PublisherServer::AdAnswer::Page);
    const Json state = play(IntoARun, IntoARunFrames);
    const std::string url = state["feed"]["url"];
    EXPECT_TRUE(url.starts_with(server->baseUrl() + "/ad?d=")) << url;
    EXPECT_TRUE(url.ends_with("&p=u&size=320x50&type=0")) << url;
    EXPECT_EQ(state["feed"]["status"], 200);
    EXPECT_EQ(state["ads"]["customAdInitialized"], true);
    EXPECT_EQ(state["ads"]["banner"], "house");

    // One probe, then the web view's load of the same address.
    const std::vector<std::string> log = lines();
    // The log holds the path without the host, so the base address is cut off the front, leaving
    // "GET /ad?d=... -> 200".
    const std::string probe = "GET " + url.substr(server->baseUrl().size()) + " -> 200";
    const auto first = std::find(log.begin(), log.end(), probe);
    ASSERT_NE(first, log.end()) << probe;
    // The deciphered fields are logged on the line right after their request, so there must be a
    // next line before it is read.
    ASSERT_NE(first + 1, log.end());
    EXPECT_EQ(*(first + 1), "  d: glintcrest id 1001 | product 'slam shaft' | address '" +
                                Application::localIPv4Address() + "' | model '" + Application::deviceModel() +
                                "' | identifier '" + Application::deviceUniqueIdentifier() + "'");
    EXPECT_EQ(std::count(log.begin(), log.end(), probe), 2);
}

TEST_F(HouseBannerFlowTest, APlayerUnderEighteenNeverGetsTheHouseBanner)
{
    startServer(PublisherServer::AdAnswer::Page);
    for (const int ageRange : {1, 2}) {
        // The save is written anew for each age, so the two runs start from the same record except
        // for the age range.
        SaveGameData record = answered();
        record.AgeRangeType = ageRange;
        writeSave(record);
        const Json state = play(IntoARun, IntoARunFrames);
        EXPECT_EQ(state["feed"]["status"], 200) << "the probe goes out whatever the age";
        EXPECT_EQ(state["ads"]["customAdInitialized"], false) << ageRange;
        EXPECT_NE(state["ads"]["banner"], "house") << ageRange;
    }
}

TEST_F(HouseBannerFlowTest, OnlyAPlainTwoHundredTakesTheBannerSlot)
{
    using Answer = PublisherServer::AdAnswer;
    const struct {
        Answer answer;
        // Held as JSON because the dump gives a number once an answer has come but the text
        // "pending" while the probe still waits.
        Json status;
    } cases[] = {{Answer::NoContent, 204}, {Answer::NotModified, 304}, {Answer::NotFound, 404},
                 {Answer::ServerError, 500}, {Answer::Slow, "pending"}};
    for (const auto& c : cases) {
        // Each case gets its own server and overwrites publisher.json with that server's address.
        // After the loop the file still names the last one, which the final run relies on to be
        // refused.
        startServer(c.answer);
        const Json state = play(IntoARun, IntoARunFrames);
        EXPECT_EQ(state["feed"]["status"], c.status);
        EXPECT_EQ(state["ads"]["customAdInitialized"], false);
        EXPECT_NE(state["ads"]["banner"], "house");
        server.reset();
    }
    // Nobody listens on the last server's port any more: the probe fails at once.
    const Json refused = play(IntoARun, IntoARunFrames);
    EXPECT_EQ(refused["feed"]["status"], "failed");
    EXPECT_EQ(refused["ads"]["customAdInitialized"], false);
}

}  // namespace
