// What the publisher's services cost the frames of the real game: the game scene headless at
// 450 x 800 on the software renderer, standing on the main menu for 1,200 frames at 60 Hz, once
// against the local publisher server (the start's requests: the house ad probe, answered slowly so
// that it runs through the whole measurement, the web view's page, the cross-promotion list and an
// icon, which then slides in) and once offline, where no request goes out. Whole frames (mean, 99th
// percentile, maximum) of each, those of the frames with a request under way apart, and heap
// allocations per frame after the first 300.
#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/files/FileSystem.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderLibraries.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "game/scenes/GameScene.h"
#include "game/state/DeploymentSettings.h"
#include "game/state/SaveGameData.h"
#include "game/state/SaveGameFile.h"
#include "tools/publisher-server/PublisherServer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int Width = 450;
constexpr int Height = 800;
constexpr int Frames = 1200;
constexpr int WarmUpFrames = 300;
constexpr float FrameTime = 1.0f / 60.0f;

using Clock = std::chrono::steady_clock;

// The defaults describe an empty set of samples; count tells such a row of zeros from a measured
// one.
struct Figures {
    double mean = 0.0;
    double p99 = 0.0;
    double max = 0.0;
    std::size_t count = 0;
};

// Takes its samples by value, because sorting would otherwise destroy the caller's frame order. An
// empty set returns early: the mean would divide by zero and size() - 1 would wrap round. This can
// happen for the frames with a request under way when none was.
Figures summarise(std::vector<double> samples)
{
    if (samples.empty())
        return {};
    double sum = 0.0;
    for (double s : samples)
        sum += s;
    std::sort(samples.begin(), samples.end());
    // For 1200 samples the index is 1188, so twelve samples lie at or above the percentile. Small
    // sets fall back on their maximum: 50 samples give 49, the last index.
    const size_t index = std::min(samples.size() - 1, samples.size() * 99 / 100);
    return {sum / static_cast<double>(samples.size()), samples[index], samples.back(), samples.size()};
}

// The timings cover all frames, warm-up included, whereas the allocations and glyphs count only
// what follows the warm-up.
struct Run {
    Figures all;
    Figures duringRequests;
    double allocationsPerFrame = 0.0;
    std::uint64_t glyphsRasterised = 0;  // glyphs drawn into the atlas after the warm-up
    int worstFrame = 0;
    std::size_t requests = 0;
};

// A returning player's data folder, so the game opens on the main menu, not on the age form.
void returningPlayer(const std::filesystem::path& folder)
{
    // Wiping the folder first makes both runs start from the same record, whatever the run before
    // saved there.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    FileSystem::setPersistentDataPath(folder.string());
    SaveGameData record;
    record.Version = Application::version();
    record.AgeRangeType = 3;  // EighteenAndOlder
    // The temporary stream is closed at the end of this statement, so the record is completely on
    // disk before the scene is loaded.
    std::ofstream(folder / "GameData.dat") << SaveGameFile::Write(record);
}

// Builds a whole game on the shared target, plays it frame by frame and tears it down again. The
// save folder and the offline switch are set before the scene loads, since the requests at start
// depend on them.
Run play(OffscreenTarget& target, bool online)
{
    returningPlayer(std::filesystem::temp_directory_path() / "slamshaft-bench-marketing");
    Application::setOffline(!online);
    Engine engine;
    PhysicsWorld physics;
    TweenManager tweens;
    EventSystem events;
    HttpClient client;
    RenderSystem rendering(target.renderer());
    engine.addModule(physics);
    engine.addModule(tweens);
    engine.addModule(events);
    engine.addModule(client);
    engine.addModule(rendering);
    // The same seed before each build gives both runs the same random sequence to begin with, so
    // they differ by the network rather than by chance.
    Random::seed(0);
    Engine::registerScene(GameScene::Name, GameScene::build);
    engine.loadScene(GameScene::Name);

    std::vector<double> all;
    std::vector<double> during;
    std::size_t allocations = 0;
    std::uint64_t glyphsAtWarm = 0;
    int worstFrame = 0;
    for (int frame = 1; frame <= Frames; ++frame) {
        if (frame == WarmUpFrames + 1)
            glyphsAtWarm = rendering.text().stats().glyphs;
        // Sampled before the frame runs: a request that ends during this frame still counts it as
        // busy, while one that starts during it counts from the next frame on.
        const bool busy = client.activeCount() > 0;
        const std::size_t atStart = AllocationCounter::allocations();
        const Clock::time_point start = Clock::now();
        Input::beginFrame();
        events.processInput();
        // The total time is multiplied out from the frame number rather than summed, so rounding
        // errors do not build up; frame 60 stands at about one second.
        engine.runFrame(FrameTime, frame * static_cast<double>(FrameTime));
        rendering.render();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // The clock has already been read, so this scan over all earlier frames is not timed. On a
        // tie the earlier frame stays the worst.
        if (all.empty() || ms > *std::max_element(all.begin(), all.end()))
            worstFrame = frame;
        all.push_back(ms);
        if (busy)
            during.push_back(ms);
        if (frame > WarmUpFrames)
            allocations += AllocationCounter::allocations() - atStart;
    }
    // The values follow the declaration order of Run's fields. Requests are the client's records
    // plus those still active, so a slow answer that has not arrived by the last frame is counted
    // too.
    Run run{summarise(all),
            summarise(during),
            static_cast<double>(allocations) / (Frames - WarmUpFrames),
            rendering.text().stats().glyphs - glyphsAtWarm,
            worstFrame,
            client.records().size() + client.activeCount()};
    // The scene goes while the modules still exist. As locals die in reverse order, the modules
    // declared after the engine would otherwise be gone before it.
    engine.scene().destroyAll();
    engine.removeModule(client);
    // The switch outlives this call, so it is put back for whatever runs next.
    Application::setOffline(false);
    return run;
}

}  // namespace

int main()
{
    auto target = OffscreenTarget::create(Width, Height);
    if (!target || !RenderLibraries::ensureText()) {
        std::fprintf(stderr, "no software renderer or no text rendering\n");
        return 1;
    }
    PublisherServer::Options options;
    // The same two values go to the server here and into the deployment file below, so that the
    // game and the server agree on them.
    options.aesKey = DeploymentSettings::current().houseAdAesKey();
    options.aesIvBase64 = DeploymentSettings::current().houseAdAesIvBase64();
    options.adAnswer = PublisherServer::AdAnswer::Slow;
    // Frames run back to back without pacing, so 1200 of them finish within the ten seconds as
    // long as they average less than about 8.3 ms.
    options.slowDelay = std::chrono::seconds(10);
    PublisherServer server(options, [](const std::string&) {});
    // Binding comes before the deployment file is written, because the file needs the server's
    // address; a result of 0 means that no port was obtained.
    if (server.bind() == 0) {
        std::fprintf(stderr, "the publisher server cannot listen\n");
        return 1;
    }
    server.start();
    const std::filesystem::path deployment = std::filesystem::temp_directory_path() / "slamshaft-bench-publisher.json";
    std::ofstream(deployment) << R"({"houseAds": {"host": ")" << server.baseUrl() << R"(", "aesKey": ")"
                              << options.aesKey << R"(", "aesIvBase64": ")" << options.aesIvBase64
                              << R"("}, "crossPromotion": {"host": ")" << server.baseUrl()
                              << R"("}, "glintcrest": {"androidId": 1001}})";
    // Loaded before either run, so both play with the same deployment and only the offline switch
    // sets them apart.
    DeploymentSettings::load(deployment.string());

    const Run online = play(*target, true);
    const Run offline = play(*target, false);
    server.stop();

    std::printf("bench_marketing: %d frames at 60 Hz on the main menu, software renderer %d x %d\n", Frames, Width,
                Height);
    std::printf("%-52s %12s %12s %12s %8s\n", "measure", "mean", "p99", "max", "frames");
    const auto row = [](const char* what, const Figures& f) {
        std::printf("%-52s %9.3f ms %9.3f ms %9.3f ms %8zu\n", what, f.mean, f.p99, f.max, f.count);
    };
    row("offline: whole frame", offline.all);
    row("publisher server: whole frame", online.all);
    // The last column of this row tells how many of the 1200 frames began with a request active,
    // and so how much its percentile is worth.
    row("publisher server: frames with a request under way", online.duringRequests);
    std::printf("%-52s %zu\n", "requests made against the publisher server", online.requests);
    std::printf("%-52s offline %d, publisher server %d\n", "worst frame", offline.worstFrame, online.worstFrame);
    std::printf("%-52s offline %llu, publisher server %llu\n", "glyphs rasterised after the warm-up",
                static_cast<unsigned long long>(offline.glyphsRasterised),
                static_cast<unsigned long long>(online.glyphsRasterised));
    std::printf("heap allocations per frame after frame %d (%s): offline %.3f, publisher server %.3f\n", WarmUpFrames,
                AllocationCounter::counted(), offline.allocationsPerFrame, online.allocationsPerFrame);
    return 0;
}
