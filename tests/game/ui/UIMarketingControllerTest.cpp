/*
 * Runs the main menu's cross-promotion against a publisher server inside the test process and
 * checks which games are offered, when the icon and the remove-ads button show, and which links a
 * tap opens. The order matters: startServer or useHost writes the deployment first, load then
 * builds the scene that sends the requests, and settle runs frames until the network is idle. Only
 * after that are the id lists and prompts compared. The log and the client's request records grow
 * over a whole test, so tests with several cases compare differences or totals. The redirect test
 * at the end needs no scene and compares plain strings.
 */
#include "game/ui/UIMarketingController.h"
#include "engine/net/HttpClient.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "game/ui/CrossPromotion.h"
#include "tests/game/flow/ReturningPlayer.h"
#include "tests/game/ui/ScreenFixture.h"
#include "tools/publisher-server/PublisherServer.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

using namespace std::chrono_literals;

namespace {

using Answer = PublisherServer::PromotionAnswer;
using Pids = std::vector<std::int32_t>;

// The real game scene with the cross-promotion service on a local publisher server: the deployment points
// there and gives the game the id `ownId`.
class UIMarketingControllerTest : public ScreenTest {
protected:
    UIMarketingControllerTest()
    {
        // The client joins the engine before any test loads a scene. Both time-outs are far below
        // the five seconds or more that settle can wait, so a request to a silent server ends
        // before settle gives up.
        engine.addModule(client);
        client.setTimeouts({300ms, 600ms});
    }
    ~UIMarketingControllerTest() override
    {
        // The client is a member of this class and dies right after this body, so it has to leave
        // the engine here. The scene goes first, while its objects can still reach the client.
        engine.scene().destroyAll();
        engine.removeModule(client);
    }

    void startServer(Answer answer, PublisherServer::IconAnswer icons = PublisherServer::IconAnswer::Png)
    {
        PublisherServer::Options options;
        options.promotionAnswer = answer;
        options.iconAnswer = icons;
        // Assigning a new server destroys the one of an earlier case. The address is read only
        // after bind, because the deployment has to name the port that was taken.
        server = std::make_unique<PublisherServer>(options, [](const std::string&) {});
        ASSERT_NE(server->bind(), 0);
        server->start();
        useHost(server->baseUrl());
    }
    // A build for testing takes the age range of its settings; a published one, the saved range. No ad
    // fills, so a failed run goes straight to the game over.
    void useHost(const std::string& host, int ownId = 5, const std::string& buildType = "DebugBuild")
    {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before the next line loads it.
        std::ofstream(data.file("deployment.json"))
            << R"({"buildType": ")" << buildType << R"(", "crossPromotion": {"host": ")" << host
            << R"("}, "glintcrest": {"androidId": )" << ownId << R"(}, "adNetwork": {"fill": 0}})";
        DeploymentSettings::load(data.file("deployment.json"));
    }
    // Frames until no request has been under way for a while (the network runs in real time beside them),
    // then long enough for the menu to show what came.
    void settle()
    {
        // Twenty idle passes in a row are needed, because an icon request can follow the list's
        // answer after a short gap; activity sets the count back to 0. The cap of 5000 passes
        // keeps a request that never ends from hanging the test.
        for (int i = 0, quiet = 0; i < 5000 && quiet < 20; ++i) {
            frames(1);
            std::this_thread::sleep_for(1ms);
            quiet = client.activeCount() == 0 ? quiet + 1 : 0;
        }
        frames(40);
    }
    // A new launch on the same save.
    void restart()
    {
        engine.scene().destroyAll();
        load();
        settle();
    }

    UIMarketingController& marketing() { return *UIMarketingController::Instance; }
    RectTransform& icon() { return *object(UIMarketingController::CrossPromotionName).getComponent<RectTransform>(); }
    int marketingLogLines() { return count(debugLog(), "Cross-promotion"); }

    HttpClient client;
    // The target must be declared before the render system: members are initialised in this order,
    // and the render system takes the target's renderer.
    std::unique_ptr<OffscreenTarget> target = OffscreenTarget::create(8, 8);
    RenderSystem render{target->renderer()};
    std::unique_ptr<PublisherServer> server;
};

TEST_F(UIMarketingControllerTest, TheFirstOfEachIdCountsAndTheOwnIdIsNoCandidate)
{
    startServer(Answer::Duplicates);
    load();
    settle();
    // Each id appears once, and 5 is missing because useHost gave the game that id as its own.
    EXPECT_EQ(marketing().PidList(), (Pids{3, 7}));
    EXPECT_EQ(marketing().AvailablePidList(), (Pids{3, 7}));
    ASSERT_TRUE(marketing().CrossPromotionGameLoaded());
    EXPECT_NE(icon().sceneObject().getComponent<CrossPromotion>()->IconImage()->sprite(), nullptr);
    // The first menu showed both prompts once the icon was there; the icon slid in from the right.
    EXPECT_TRUE(marketing().CrossPromotionDisplayed());
    EXPECT_TRUE(marketing().RemoveAdsDisplayed());
    EXPECT_FLOAT_EQ(icon().anchoredPosition().x, -8.0f * UIMarketingController::UnitsPerPoint);
    EXPECT_EQ(marketingLogLines(), 0);
}

TEST_F(UIMarketingControllerTest, AFollowedGameIsNeverOfferedAgainAlsoAfterARestart)
{
    startServer(Answer::Games);
    load();
    settle();
    ASSERT_TRUE(marketing().CrossPromotionDisplayed());
    press(UIMarketingController::CrossPromotionName);
    ASSERT_EQ(Application::openedLinks().size(), 1u);
    // The test does not assume which of the three games comes up, so it compares only the common
    // start of the link and reads the followed id from the record.
    EXPECT_TRUE(
        Application::openedLinks()[0].starts_with("https://play.example.com/store/apps/details?id=com.venmark."));
    ASSERT_EQ(record().CrossPromotionUsedPidList.size(), 1u);
    const std::int32_t followed = record().CrossPromotionUsedPidList[0];
    EXPECT_EQ(marketing().AvailablePidList().size(), 2u);
    EXPECT_FALSE(marketing().CrossPromotionDisplayed());

    restart();
    // The server still sends all three games after the restart, so the full list is unchanged; the
    // saved id is taken out only of the available list.
    EXPECT_EQ(marketing().PidList(), (Pids{3001, 3002, 3003}));
    const Pids available = marketing().AvailablePidList();
    EXPECT_EQ(available.size(), 2u);
    EXPECT_EQ(std::find(available.begin(), available.end(), followed), available.end());
    EXPECT_TRUE(marketing().CrossPromotionDisplayed());
}

TEST_F(UIMarketingControllerTest, WithEveryGameFollowedTheFirstMenuShowsNoPrompt)
{
    startServer(Answer::Games);
    load(false);
    // The ids are marked as followed between load and settle, so they are in the record when
    // settle runs the frames that would bring up the prompts.
    record().CrossPromotionUsedPidList = {3001, 3002, 3003};
    settle();
    EXPECT_TRUE(marketing().AvailablePidList().empty());
    EXPECT_FALSE(marketing().CrossPromotionDisplayed());
    // On the first menu the remove-ads button comes together with the icon, so without a candidate
    // neither shows.
    EXPECT_FALSE(marketing().RemoveAdsDisplayed());
}

TEST_F(UIMarketingControllerTest, AnIconNotYetLoadedIsNotShownInPlaceOfAnother)
{
    startServer(Answer::Games);
    load();
    settle();
    ASSERT_TRUE(marketing().CrossPromotionDisplayed());
    // The run picks the next game, whose icon cannot come: the server is gone.
    server.reset();
    play();
    failRun();
    frames(60);
    press(UIGameOver::MainMenuButton);
    settle();
    EXPECT_EQ(ui().ActiveUI(), UIType::MainMenu);
    EXPECT_FALSE(marketing().CrossPromotionGameLoaded());
    EXPECT_FALSE(marketing().CrossPromotionDisplayed());
    // The previous game's picture has to be cleared when the next game is picked, or the menu
    // could show one game's icon with another game's link.
    EXPECT_EQ(icon().sceneObject().getComponent<CrossPromotion>()->IconImage()->sprite(), nullptr);
    // The remove-ads button does not wait for the icon on later displays.
    EXPECT_TRUE(marketing().RemoveAdsDisplayed());
    EXPECT_EQ(marketingLogLines(), 1);
}

TEST_F(UIMarketingControllerTest, BrokenAnswersShowNoPromptAndLogOneLineEach)
{
    // The first ten answers leave the id list empty. The last one delivers a good list but an icon
    // that is no picture, so the ids are there and still nothing can be shown.
    const struct {
        Answer answer;
        PublisherServer::IconAnswer icons;
        Pids pids;
    } cases[] = {
        {Answer::ServerError, PublisherServer::IconAnswer::Png, {}},
        {Answer::NotFound, PublisherServer::IconAnswer::Png, {}},
        {Answer::NotModified, PublisherServer::IconAnswer::Png, {}},
        {Answer::NotJson, PublisherServer::IconAnswer::Png, {}},
        {Answer::NoList, PublisherServer::IconAnswer::Png, {}},
        {Answer::WrongShape, PublisherServer::IconAnswer::Png, {}},
        {Answer::Empty, PublisherServer::IconAnswer::Png, {}},
        {Answer::Many, PublisherServer::IconAnswer::Png, {}},
        {Answer::Huge, PublisherServer::IconAnswer::Png, {}},
        {Answer::RedirectLoop, PublisherServer::IconAnswer::Png, {}},
        {Answer::Games, PublisherServer::IconAnswer::NotPicture, {3001, 3002, 3003}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        startServer(c.answer, c.icons);
        const int linesBefore = marketingLogLines();
        const size_t requestsBefore = client.records().size();
        load();
        settle();
        EXPECT_EQ(marketing().PidList(), c.pids);
        EXPECT_FALSE(marketing().CrossPromotionGameLoaded());
        EXPECT_FALSE(marketing().CrossPromotionDisplayed());
        EXPECT_FALSE(marketing().RemoveAdsDisplayed());
        EXPECT_TRUE(Application::openedLinks().empty());
        EXPECT_LE(marketingLogLines() - linesBefore, 1);
        // Two requests are enough for the list and one icon; a client that kept retrying would go
        // over the limit.
        EXPECT_LE(client.records().size() - requestsBefore, 2u);
        engine.scene().destroyAll();
        server.reset();
    }
}

TEST_F(UIMarketingControllerTest, AServerThatRefusesOrNeverAnswersShowsNoPrompt)
{
    // A socket that takes connections into its backlog and never reads them.
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0 from the initialisation, so bind picks a free one. getsockname reads it
    // back below, and ntohs turns it from network byte order into the number for the address.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(silent, 4), 0);
    socklen_t length = sizeof address;
    ::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length);
    const int port = ntohs(address.sin_port);

    // The first host accepts the connection and stays silent, so its request runs into the
    // time-out. The second is a loopback port expected to have no listener, so the connection is
    // refused.
    for (const std::string& host : {"http://127.0.0.1:" + std::to_string(port), std::string("http://127.0.0.1:9")}) {
        useHost(host);
        load();
        frames(10);
        if (!host.ends_with(":9")) {
            EXPECT_EQ(client.activeCount(), 1u) << "the silent server's request waits for its time-out";
        }
        settle();
        EXPECT_TRUE(marketing().PidList().empty());
        EXPECT_FALSE(marketing().CrossPromotionDisplayed());
        EXPECT_FALSE(marketing().RemoveAdsDisplayed());
        engine.scene().destroyAll();
    }
    ::close(silent);
    // One line for each of the two hosts: a time-out and a refusal are each logged once.
    EXPECT_EQ(marketingLogLines(), 2);
}

TEST_F(UIMarketingControllerTest, OnlyWebAddressesAreOpened)
{
    startServer(Answer::BadRedirects);
    load();
    settle();
    // One tap for each of the three games. If a prompt fails to come back the loop ends early, and
    // the count of used ids below then falls short of 3.
    for (int tap = 0; tap < 3 && marketing().CrossPromotionDisplayed(); ++tap) {
        press(UIMarketingController::CrossPromotionName);
        frames(30);
        // Back through the menu, which shows the next game once its icon is there.
        play();
        failRun();
        frames(60);
        press(UIGameOver::MainMenuButton);
        settle();
    }
    // A tap marks its game as followed even when the link is not opened, so all three are used up
    // while no link was passed on.
    EXPECT_EQ(record().CrossPromotionUsedPidList.size(), 3u);
    EXPECT_TRUE(Application::openedLinks().empty());
}

TEST_F(UIMarketingControllerTest, NeitherPromptWithoutANetworkNorTheButtonOnceAdsAreRemoved)
{
    startServer(Answer::Games);
    Application::setOffline(true);
    load();
    frames(60);
    // Being offline is checked before anything is sent: there is no failed request, but no request
    // at all. That is why plain frames do here instead of settle.
    EXPECT_TRUE(client.records().empty());
    EXPECT_FALSE(marketing().CrossPromotionDisplayed());
    EXPECT_FALSE(marketing().RemoveAdsDisplayed());
    engine.scene().destroyAll();

    Application::setOffline(false);
    load(false);
    // Set before the first menu shows its prompts. Removed ads take away only the button; the icon
    // still comes.
    record().AdsEnabled = false;
    settle();
    EXPECT_TRUE(marketing().CrossPromotionDisplayed());
    EXPECT_FALSE(marketing().RemoveAdsDisplayed());
}

TEST_F(UIMarketingControllerTest, APlayerUnderThirteenSeesNeitherPrompt)
{
    startServer(Answer::Games);
    // startServer has already written a deployment with the debug build type. This second call
    // replaces it, so that the age range comes from the save.
    useHost(server->baseUrl(), 5, "PublishBuild");
    const struct {
        std::int32_t ageRange;
        bool shown;
    } cases[] = {{1, false}, {2, true}, {3, true}};  // under 13, 13 to 17, 18 and older
    for (const auto& c : cases) {
        SaveGameData saved = answeredRecord();
        saved.AgeRangeType = c.ageRange;
        // The record goes to disk before load, so each case starts like a launch with that age
        // range already answered.
        writeSaveRecord(data.path(), saved);
        load();
        settle();
        EXPECT_EQ(marketing().CrossPromotionDisplayed(), c.shown) << c.ageRange;
        EXPECT_EQ(marketing().RemoveAdsDisplayed(), c.shown) << c.ageRange;
        engine.scene().destroyAll();
    }
}

TEST(UIMarketingControllerRedirectTest, AnIPhoneAsksTheStoreForItsAppPage)
{
    // A link that already has mt=8 stays as it is. Otherwise ?mt=8 goes in front of each
    // &utm_campaign, twice in the fifth case, or at the end of a link without a query. A query
    // without utm_campaign is left alone.
    const struct {
        const char* redirect;
        const char* opened;
    } cases[] = {
        {"https://apps.example/app/id1?a=1&utm_campaign=slam",
         "https://apps.example/app/id1?a=1?mt=8&utm_campaign=slam"},
        {"https://apps.example/app/id1", "https://apps.example/app/id1?mt=8"},
        {"https://apps.example/app/id1?mt=8&utm_campaign=slam", "https://apps.example/app/id1?mt=8&utm_campaign=slam"},
        {"https://apps.example/app/id1?a=1&b=2", "https://apps.example/app/id1?a=1&b=2"},
        {"https://x.example/?a&utm_campaign=1&utm_campaign=2",
         "https://x.example/?a?mt=8&utm_campaign=1?mt=8&utm_campaign=2"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UIMarketingController::IOSRedirectURL(c.redirect), c.opened) << c.redirect;
}

}  // namespace
