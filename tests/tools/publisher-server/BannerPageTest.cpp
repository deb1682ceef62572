/*
 * Loads the publisher server's ad page into a web view over HTTP, draws it and checks three pixels
 * by colour. The constructor builds a canvas and a banner-sized frame, ties the view to it and
 * starts the server. The test then loads, waits, shows and renders, in that order.
 */
#include "engine/net/HttpClient.h"
#include "engine/services/WebView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/RenderFixture.h"
#include "tools/publisher-server/PublisherServer.h"

#include <chrono>
#include <thread>

namespace {

// The server's banner page in a web view the size of a banner slot.
class BannerPageTest : public RenderTest {
protected:
    BannerPageTest() : RenderTest(320, 50)
    {
        engine.addModule(client);
        SceneObject& root = engine.scene().createObject("AdCanvas");
        root.addComponent<RectTransform>();
        // One canvas unit stays one pixel, so the 320 by 50 frame fills the target exactly.
        root.addComponent<CanvasScaler>().setScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
        root.addComponent<Canvas>();
        RectTransform& frame =
            engine.scene().createObject("HouseBanner", &root.transform()).addComponent<RectTransform>();
        frame.setSizeDelta({320.0f, 50.0f});
        view = &engine.scene().createObject("AdController").addComponent<WebView>();
        view->setFrame(frame);
        server.bind();
        server.start();
    }
    // The client is destroyed before the base class's engine, so it has to leave the engine first.
    ~BannerPageTest() override { engine.removeModule(client); }

    PublisherServer server{PublisherServer::Options{}, [](const std::string&) {}};
    HttpClient client;
    WebView* view = nullptr;
};

TEST_F(BannerPageTest, TheBannerShowsTheGameItsIconAndAButton)
{
    view->load(server.baseUrl() + "/ad");
    // Loading moves on with the frames, so the wait has to run them. A failed load ends it too.
    for (int i = 0; i < 3000 && view->loadState() == WebView::LoadState::Loading; ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(view->loadState(), WebView::LoadState::Loaded) << view->loadError();
    view->show();
    system->render();
    system->saveScreenshot(::testing::TempDir() + "publisher-banner.png");
    EXPECT_TRUE(pixel(200, 45).near(Pixel{0x1d, 0x35, 0x57}));    // Tower Tumble's colour
    EXPECT_TRUE(pixel(25, 35).near(Pixel{0xff, 0xc8, 0x00}, 8));  // the base of its tower
    EXPECT_TRUE(pixel(309, 14).near(Pixel{0xe6, 0x39, 0x46}));    // the button
}

}  // namespace
