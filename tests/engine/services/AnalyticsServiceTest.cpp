/*
 * Checks the service that keeps events as JSON lines in a file of the data folder and, when given
 * a collector's address, posts them there in batches. The fixture supplies the folder, a fixed
 * clock, an HTTP client and a local server that stores what it receives. customEvent() adds a
 * line, update() hands waiting lines to a request, and frames carry the request on; settle()
 * repeats these steps until nothing is left. The server's handlers run on its own threads, so
 * received posts are shared under a mutex and tests read them through posts().
 */
#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/DateTime.h"
#include "engine/services/AnalyticsService.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/engine/files/TempFolder.h"
#include "tests/engine/files/WrittenFile.h"
#include "tests/engine/net/LocalHttpServer.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Json = nlohmann::json;

// Takes text that is empty or ends with a newline, since the walk ends only when start steps past
// the last one. For "a\nb\n", of size 4, start goes 0, 2, 4 and the result is "a" and "b". An
// empty line in between is kept as an empty string.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Counts log lines and not occurrences, so a line that holds the part twice counts once. Tests
// compare the result with 1 to show that a message was not repeated.
int logged(const std::string& part)
{
    int n = 0;
    for (const std::string& line : Log::recentLines())
        n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
}

// The service in a fresh data folder, on a simulated clock, with an HTTP client and a local
// collector that keeps what it is sent.
class AnalyticsServiceTest : public EngineTest {
protected:
    AnalyticsServiceTest()
    {
        // Fixes the time written into each event, so that whole lines can be compared as text.
        DateTime::useSimulatedClock(DateTime(2025, 1, 1, 12, 0, 0));
        engine.addModule(client);
        local.server().Post("/events", [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(_mutex);
            _posts.push_back({request.body, request.get_header_value("Content-Type")});
            // Read when the request is answered, so a test can choose the status before it sends.
            response.status = _status;
        });
        // Holds its request open until the destructor sets _release, so the client has to give up
        // by itself.
        local.server().Post("/hang", [this](const httplib::Request&, httplib::Response&) {
            while (!_release)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        });
    }
    ~AnalyticsServiceTest() override
    {
        // Comes first, so that a handler still waiting in /hang can return before the server and
        // the flag it reads are destroyed.
        _release = true;
        engine.removeModule(client);
        DateTime::useSystemClock();
    }

    std::string fileText() const { return readWrittenFile(data.file(AnalyticsService::FileName)).value_or(""); }
    // Frames until the service has nothing in flight, with time for the server in between.
    void settle(AnalyticsService& service)
    {
        // The limit of 2000 rounds makes a request that never ends show up as a failed check and
        // not as a test that hangs. Each round sleeps 1 ms or more, which gives the server at
        // least 2 s in all.
        for (int i = 0; i < 2000 && (service.sending() || service.waitingLines() > 0); ++i) {
            service.update();
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    struct Post {
        std::string body;
        std::string contentType;
    };
    // Returns a copy, so the caller can look through it without the lock while server threads may
    // still add posts.
    std::vector<Post> posts()
    {
        const std::lock_guard lock(_mutex);
        return _posts;
    }

    TempFolder data;
    // What the server's threads use, made before the server and gone after it.
    std::atomic<int> _status{200};
    std::atomic<bool> _release{false};
    std::mutex _mutex;
    std::vector<Post> _posts;
    LocalHttpServer local;
    // Gone before the server, with the connections it keeps open.
    HttpClient client;
};

TEST_F(AnalyticsServiceTest, EachEventIsAJsonLineOfTheFileAndTheNextLaunchCountsOn)
{
    {
        // The block ends this service before the second is made, as closing the app would. The
        // second then finds launch 1 in the file and counts itself as 2.
        AnalyticsService first;
        first.customEvent("GameFirstPlay");
        first.customEvent("UIGame");
    }
    EXPECT_EQ(linesOf(fileText()),
              (std::vector<std::string>{R"({"event":"GameFirstPlay","time":"2025-01-01T12:00:00","launch":1})",
                                        R"({"event":"UIGame","time":"2025-01-01T12:00:00","launch":1})"}));
    AnalyticsService second;
    EXPECT_EQ(second.launch(), 2);
    second.customEvent("UIGameOver");
    // Three lines after one more event: starting the service adds no line of its own.
    const std::vector<std::string> lines = linesOf(fileText());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Json::parse(lines[2])["launch"], 2);
    EXPECT_TRUE(Log::recentLines().empty());
}

TEST_F(AnalyticsServiceTest, TheFileKeepsTheNewestThousandLines)
{
    AnalyticsService service;
    // The names carry their numbers, so the two ends show what was dropped: 1005 events with 1000
    // kept lose Event0 to Event4.
    for (int i = 0; i < 1005; ++i)
        service.customEvent("Event" + std::to_string(i));
    const std::vector<std::string> lines = linesOf(fileText());
    ASSERT_EQ(lines.size(), AnalyticsService::MaxLines);
    EXPECT_EQ(Json::parse(lines.front())["event"], "Event5");
    EXPECT_EQ(Json::parse(lines.back())["event"], "Event1004");
}

// Lines that are not ours are left out with one log line; the launch counts on from ours.
TEST_F(AnalyticsServiceTest, LinesThatAreNotEventsAreLeftOut)
{
    // Two lines are good: the first although it ends in "\r\n", and the last although no newline
    // follows it. The five left out are the plain text, the negative launch, the launch too large
    // for 64 bits, the event that is a number, and the array. The empty line is not counted among
    // them.
    std::ofstream(data.file(AnalyticsService::FileName))
        << R"({"event":"UIShop","time":"2024-12-31T10:00:00","launch":4})" << "\r\n"
        << "not json\n"
        << R"({"event":"UIGame","time":"t","launch":-3})" << "\n"
        << R"({"event":"UIGame","time":"t","launch":99999999999999999999})" << "\n"
        << R"({"event":7,"time":"t","launch":2})" << "\n"
        << R"([1, 2, 3])" << "\n\n"
        << R"({"event":"UIMission","time":"2024-12-31T11:00:00","launch":6})";
    AnalyticsService service;
    // The good lines carry launches 4 and 6, so this one is 7; the larger number in a rejected
    // line has no say.
    EXPECT_EQ(service.launch(), 7);
    EXPECT_EQ(service.lineCount(), 2u);
    EXPECT_EQ(logged("5 lines of"), 1);
    service.customEvent("UIGame");
    const std::vector<std::string> lines = linesOf(fileText());
    // Writing the new event also clears the rejected lines from the file: two old lines and one
    // new remain.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Json::parse(lines[0])["event"], "UIShop");
    EXPECT_EQ(Json::parse(lines[1])["event"], "UIMission");
}

TEST_F(AnalyticsServiceTest, AFileTooBigToBeOursIsStartedAfresh)
{
    // One byte over the limit is enough for the content to be given up, and with it any launch
    // count, so the service begins at 1.
    std::ofstream(data.file(AnalyticsService::FileName)) << std::string(AnalyticsService::MaxFileBytes + 1, 'x');
    AnalyticsService service;
    EXPECT_EQ(service.launch(), 1);
    EXPECT_EQ(logged("cannot be read; it is started afresh"), 1);
    service.customEvent("UIGame");
    EXPECT_EQ(linesOf(fileText()).size(), 1u);
}

// A folder in the file's place: nothing is written there, and the events go on.
TEST_F(AnalyticsServiceTest, ANameTakenByAFolderIsLeftAlone)
{
    std::filesystem::create_directory(data.file(AnalyticsService::FileName));
    AnalyticsService service;
    service.customEvent("UIGame");
    service.update();
    EXPECT_TRUE(std::filesystem::is_directory(data.file(AnalyticsService::FileName)));
    EXPECT_EQ(logged("is not a regular file"), 1);
}

// A data folder the writer cannot write to: one log line however many events fail.
TEST_F(AnalyticsServiceTest, AFileThatCannotBeWrittenIsReportedOnce)
{
    std::ofstream(data.file("blocker")) << "a file, not a folder";
    // The data path now names a regular file, so no file can be created beneath it.
    FileSystem::setPersistentDataPath(data.file("blocker"));
    AnalyticsService service;
    for (int i = 0; i < 3; ++i) {
        service.customEvent("UIGame");
        // Flushing after each event keeps the three from sharing one write, so a single log line
        // shows that repeated failures are held back.
        BackgroundFile::flushAll();
        service.update();
    }
    EXPECT_EQ(logged("cannot be written"), 1);
    // The lines stay in memory although none reached the disk.
    EXPECT_EQ(service.lineCount(), 3u);
}

TEST_F(AnalyticsServiceTest, EventsArePostedInBatchesOneRequestAtATime)
{
    AnalyticsService service(local.url("/events"));
    service.customEvent("UIGame");
    service.customEvent("UIGameOver");
    // The first two events leave as one body. No frame runs before settle(), so this request still
    // counts as in flight when the next two arrive.
    service.update();
    EXPECT_TRUE(service.sending());
    // Sent while the first batch is in flight: they wait, and go together.
    service.customEvent("UIShop");
    service.customEvent("UIMission");
    service.update();
    EXPECT_EQ(service.waitingLines(), 2u);
    settle(service);

    const std::vector<Post> sent = posts();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].contentType, AnalyticsService::ContentType);
    ASSERT_EQ(linesOf(sent[0].body).size(), 2u);
    EXPECT_EQ(Json::parse(linesOf(sent[0].body)[1])["event"], "UIGameOver");
    ASSERT_EQ(linesOf(sent[1].body).size(), 2u);
    EXPECT_EQ(Json::parse(linesOf(sent[1].body)[0])["event"], "UIShop");
    // Posting takes nothing out of the file; the four events of both batches are there.
    EXPECT_EQ(linesOf(fileText()).size(), 4u);
}

// A collector that fails, hangs or is not there costs its batch and nothing else.
TEST_F(AnalyticsServiceTest, ACollectorThatFailsDropsItsBatchQuietly)
{
    _status = 500;
    {
        AnalyticsService failing(local.url("/events"));
        failing.customEvent("UIGame");
        // Settled before the next event is added, so the two events cannot share a batch and the
        // second body shows whether the first was tried again.
        settle(failing);
        failing.customEvent("UIGameOver");
        settle(failing);
        ASSERT_EQ(posts().size(), 2u);
        EXPECT_EQ(linesOf(posts()[1].body).size(), 1u) << "the failed batch is not sent again";
    }
    {
        // Short timeouts let the hanging request end well within the rounds settle() allows.
        client.setTimeouts({std::chrono::milliseconds(200), std::chrono::milliseconds(300)});
        AnalyticsService hanging(local.url("/hang"));
        hanging.customEvent("UIGame");
        hanging.update();
        const auto start = std::chrono::steady_clock::now();
        frames(1);
        // The bound of 100 ms is below both timeouts, so a frame that waited for the request to
        // give up would be caught.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100)) << "a frame never waits";
        settle(hanging);
        EXPECT_FALSE(hanging.sending());
    }
    {
        // Nothing is expected to listen on this port, so the connection itself fails.
        AnalyticsService absent("http://127.0.0.1:1/events");
        absent.customEvent("UIGame");
        settle(absent);
        EXPECT_FALSE(absent.sending());
    }
    // Two events from the first service and one from each of the others make four. The log stays
    // empty too, so a failing collector is not reported.
    EXPECT_EQ(linesOf(fileText()).size(), 4u) << "every event is in the file all the same";
    EXPECT_TRUE(Log::recentLines().empty());
}

TEST_F(AnalyticsServiceTest, ACollectorAddressThatMayNotBeFetchedIsRefused)
{
    // The tests above use plain http to this machine without complaint; the same scheme to an
    // outside host is refused.
    AnalyticsService service("http://collector.example.com/events");
    EXPECT_EQ(service.collectorUrl(), "");
    EXPECT_EQ(logged("cannot be used"), 1);
    service.customEvent("UIGame");
    service.update();
    EXPECT_FALSE(service.sending());
    // Without a usable collector the event is not queued for sending, so lines do not pile up.
    EXPECT_EQ(service.waitingLines(), 0u);
}

}  // namespace
