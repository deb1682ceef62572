// What the network costs a frame: whole headless frames through the game host (450x800, software
// renderer) with the house banner on screen in a web view, first alone, then while four requests
// run one after another without end: the ones the game makes at start (the ad probe, the
// cross-promotion list, an icon) from the local publisher server, and, as a worst case, downloads
// of 1 MB each that stream in over about a tenth of a second. Prints ms per frame (mean, p99, max)
// and heap allocations per frame once warm (the goal is 0 for the banner alone; each request
// allocates when it starts and ends).
#include "AllocationCounter.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/host/GameHost.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/render/Camera.h"
#include "engine/services/WebView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "tools/publisher-server/PublisherServer.h"

#include <httplib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

constexpr int MeasuredFrames = 600;
constexpr std::size_t DownloadBytes = 1 << 20;

std::string bannerUrl;
std::vector<std::string> startUrls;     // what the game asks for at start
std::vector<std::string> downloadUrls;  // 1 MB each

// Keeps four requests going, each one that ends followed by the next address of the list.
class Requests : public Component {
public:
    explicit Requests(const std::vector<std::string>& urls) : _urls(urls) {}
    void tick() override
    {
        for (std::shared_ptr<HttpRequest>& slot : _slots)
            if (!slot || slot->isDone()) {
                if (slot && slot->result() == HttpRequest::Result::Success)
                    ++finished;
                slot = HttpRequest::get(_urls[_next++ % _urls.size()]);
                slot->setBodyLimit(DownloadBytes);
                slot->send();
            }
    }
    static inline int finished = 0;

private:
    const std::vector<std::string>& _urls;
    std::size_t _next = 0;
    std::array<std::shared_ptr<HttpRequest>, 4> _slots;
};

void buildBanner(Scene& scene)
{
    scene.createObject("Main Camera").addComponent<Camera>().transform().setPosition({0, 0, -10});
    SceneObject& root = scene.createObject("AdCanvas");
    root.addComponent<RectTransform>();
    root.addComponent<CanvasScaler>().setScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    root.addComponent<Canvas>().setSortOrder(100);
    RectTransform& frame = scene.createObject("HouseBanner", &root.transform()).addComponent<RectTransform>();
    frame.setAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    frame.setPivot({0.5f, 0.0f});
    frame.setSizeDelta({320.0f, 50.0f});
    WebView& view = scene.createObject("AdController").addComponent<WebView>();
    view.setFrame(frame);
    view.load(bannerUrl);
    view.show();
}

void buildBannerAndStartRequests(Scene& scene)
{
    buildBanner(scene);
    scene.createObject("Requests").addComponent<Requests>(startUrls);
}

void buildBannerAndDownloads(Scene& scene)
{
    buildBanner(scene);
    scene.createObject("Requests").addComponent<Requests>(downloadUrls);
}

struct Figures {
    double meanMs = 0;
    double p99Ms = 0;
    double maxMs = 0;
    double allocationsPerFrame = 0;
};

Figures measure(const char* sceneName, const std::string& dataDir)
{
    HostOptions options;
    options.headless = true;
    options.quiet = true;
    options.sceneName = sceneName;
    options.dataDir = dataDir;
    GameHost host(options);
    if (!host.start()) {
        std::fprintf(stderr, "bench_net: the host did not start\n");
        std::exit(1);
    }
    // Warm up until the banner is in and laid out, and the downloads have come round once.
    const WebView* view = host.engine().scene().find("AdController")->getComponent<WebView>();
    for (int i = 0; i < 5000 && (i < 120 || view->loadState() == WebView::LoadState::Loading); ++i) {
        host.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (view->loadState() != WebView::LoadState::Loaded) {
        std::fprintf(stderr, "bench_net: the banner did not load: %s\n", view->loadError().c_str());
        std::exit(1);
    }

    std::vector<double> ms;
    ms.reserve(MeasuredFrames);
    Requests::finished = 0;
    const std::size_t before = AllocationCounter::allocations();
    for (int i = 0; i < MeasuredFrames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        host.frame();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        // Frames of a 60 Hz game, so the downloads run at their own pace beside them.
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    Figures f;
    f.allocationsPerFrame = static_cast<double>(AllocationCounter::allocations() - before) / MeasuredFrames;
    host.finish();
    for (double m : ms)
        f.meanMs += m;
    f.meanMs /= static_cast<double>(ms.size());
    std::sort(ms.begin(), ms.end());
    f.p99Ms = ms[static_cast<size_t>(static_cast<double>(ms.size() - 1) * 0.99)];
    f.maxMs = ms.back();
    return f;
}

}  // namespace

int main()
{
    PublisherServer publisher(PublisherServer::Options{}, [](const std::string&) {});
    publisher.bind();
    publisher.start();
    bannerUrl = publisher.baseUrl() + "/ad";
    startUrls = {bannerUrl + "?d=x&p=u&size=320x50&type=0", publisher.baseUrl() + "/crosspromotion?pid=1001",
                 publisher.baseUrl() + "/icons/3001.png"};

    // 1 MB in 64 KB pieces, about 5 ms apart: a download that takes most of a tenth of a second.
    httplib::Server downloads;
    downloads.Get("/download", [](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(DownloadBytes, "application/octet-stream",
                                 [](size_t offset, size_t length, httplib::DataSink& sink) {
                                     static const std::string piece(64 * 1024, 'x');
                                     std::this_thread::sleep_for(std::chrono::milliseconds(5));
                                     (void)offset;
                                     return sink.write(piece.data(), std::min(length, piece.size()));
                                 });
    });
    const int port = downloads.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { downloads.listen_after_bind(); });
    downloadUrls = {"http://127.0.0.1:" + std::to_string(port) + "/download"};

    Engine::registerScene("BenchBanner", buildBanner);
    Engine::registerScene("BenchBannerStart", buildBannerAndStartRequests);
    Engine::registerScene("BenchBannerDownloads", buildBannerAndDownloads);
    const std::string dataDir =
        (std::filesystem::temp_directory_path() / ("slamshaft-bench-net-" + std::to_string(::getpid()))).string();

    std::printf("headless frame at 450x800 with the house banner shown, %d frames at 60 Hz pacing\n", MeasuredFrames);
    std::printf("%-34s %10s %10s %10s %14s %8s\n", "scene", "mean ms", "p99 ms", "max ms", "allocs/frame", "answers");
    const std::pair<const char*, const char*> scenes[] = {{"BenchBanner", "banner"},
                                                          {"BenchBannerStart", "banner + 4 start requests"},
                                                          {"BenchBannerDownloads", "banner + 4 downloads of 1 MB"}};
    for (const auto& [scene, label] : scenes) {
        const Figures f = measure(scene, dataDir);
        std::printf("%-34s %10.3f %10.3f %10.3f %14.2f %8d\n", label, f.meanMs, f.p99Ms, f.maxMs, f.allocationsPerFrame,
                    Requests::finished);
    }
    downloads.stop();
    serving.join();
    std::filesystem::remove_all(dataDir);
    return 0;
}
