#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/Application.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/engine/net/LocalHttpServer.h"

#include <chrono>

using namespace std::chrono_literals;

namespace {

// Waits on one request in a routine and notes the frame it resumed on.
class Fetcher : public Component {
public:
    std::shared_ptr<HttpRequest> www;
    int resumedOnFrame = 0;
    int* frame = nullptr;

    Routine fetch()
    {
        co_await www->send();
        resumedOnFrame = *frame;
    }
};

class HttpRoutineTest : public EngineTest {
protected:
    HttpRoutineTest()
    {
        Application::reset();
        engine.addModule(client);
        local.server().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(150ms);
            res.set_content("done", "text/plain");
        });
    }
    ~HttpRoutineTest() override
    {
        engine.removeModule(client);
        Application::reset();
    }

    Fetcher& addFetcher(const std::string& url)
    {
        Fetcher& fetcher = engine.scene().createObject("Fetcher").addComponent<Fetcher>();
        fetcher.www = HttpRequest::get(url);
        fetcher.frame = &frame;
        fetcher.startRoutine(fetcher.fetch());
        return fetcher;
    }
    // Real frames of about a millisecond each, until the condition holds.
    template <class Condition> void runUntil(Condition done)
    {
        for (int i = 0; i < 5000 && !done(); ++i) {
            ++frame;
            frames(1);
            std::this_thread::sleep_for(1ms);
        }
    }

    // The server goes last: the client closes its kept-alive connections first.
    LocalHttpServer local;
    HttpClient client;
    int frame = 0;
};

TEST_F(HttpRoutineTest, ARoutineResumesAfterTheAnswerWhileFramesGoOn)
{
    Fetcher& fetcher = addFetcher(local.url("/slow"));
    runUntil([&] { return fetcher.resumedOnFrame != 0; });
    EXPECT_EQ(fetcher.www->text(), "done");
    // The frames ran on while the server took its time.
    EXPECT_GT(fetcher.resumedOnFrame, 10);
}

TEST_F(HttpRoutineTest, AFailureKnownAtOnceDoesNotSuspend)
{
    Application::setOffline(true);
    frame = 7;
    Fetcher& fetcher = addFetcher(local.url("/slow"));
    // It ran to its end when it was started, before any frame.
    EXPECT_EQ(fetcher.resumedOnFrame, 7);
    EXPECT_TRUE(fetcher.www->isNetworkError());
}

TEST_F(HttpRoutineTest, ARequestOutlivesTheRoutineThatWaitedOnIt)
{
    Fetcher& fetcher = addFetcher(local.url("/slow"));
    const std::weak_ptr<HttpRequest> request = fetcher.www;
    fetcher.www.reset();
    fetcher.sceneObject().setActive(false);  // ends the routine
    frames(1);
    ASSERT_FALSE(request.expired());
    runUntil([&] { return client.activeCount() == 0; });
    EXPECT_TRUE(request.expired());
    ASSERT_EQ(client.records().size(), 1u);
    EXPECT_EQ(client.records()[0].status, 200);
}

}  // namespace
