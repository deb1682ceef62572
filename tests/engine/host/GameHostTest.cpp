/*
 * Runs the whole host, from options to exit code, and judges it by what probe components recorded,
 * by the exit code and by the files a run leaves. A test picks a scene, takes its options from
 * headless(), often adds an input script, and calls run(), or start(), frame() and finish() itself
 * where it must look or act between frames. The probes write to static vectors shared by the tests
 * of the process, so these are cleared before a run whose record counts. State dumps are read
 * through readWrittenFile(), which first waits for pending background writes.
 */
#include "engine/host/GameHost.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/files/FileSystem.h"
#include "engine/net/HttpRequest.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/DateTime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/files/WrittenFile.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

// What the game would have seen of the input, frame by frame.
struct Seen {
    // The game's own frame count, starting at 1. It falls behind the host's frames when the app
    // has been away.
    int frame;
    bool down;
    bool up;
    bool held;
    Vector2 position;
    bool keyDown;
    std::string text;
    std::vector<Input::Touch> touches;
};

// The static outlives the hosts and their scenes, so a test can still read the record after a
// temporary GameHost is gone.
std::vector<Seen>& seen()
{
    static std::vector<Seen> frames;
    return frames;
}

// Records one Seen for each tick, so the length of seen() is also the number of frames the game
// has run. That length is published as "probe.ticks", which a state dump shows nested, as
// dump["probe"]["ticks"].
class InputProbe : public Component {
public:
    void onCreate() override
    {
        // The component is the owner of the entry, and onDestroy() withdraws it by the same
        // pointer. The lambda is asked when a value is wanted, so a trace line gets the count of
        // its own frame.
        Engine::instance()->state().publish("probe.ticks", this, [] { return seen().size(); });
    }
    void tick() override
    {
        std::vector<Input::Touch> touches;
        for (int i = 0; i < Input::touchCount(); ++i)
            touches.push_back(Input::touch(i));
        // The values go in by position, in the order of Seen's fields, so a field added or moved
        // there must be added or moved here too. LeftControl is the one key recorded; a script
        // that tests keys has to press that one.
        seen().push_back({static_cast<int>(Time::frameCount()), Input::getPointerDown(), Input::getPointerUp(),
                          Input::getPointer(), Input::pointerPosition(), Input::getKeyDown(Input::KeyCode::LeftControl),
                          Input::textInput(), std::move(touches)});
    }
    void onDestroy() override { Engine::instance()->state().unpublish(this); }
};

class GameHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registered before a host starts, because start() looks the scene up by options.sceneName
        // and refuses a name it does not know.
        Engine::registerScene("HostProbe", [](Scene& scene) { scene.createObject("Probe").addComponent<InputProbe>(); });
        seen().clear();
        // The process id keeps runs of other builds, at the same time, out of this folder.
        _folder = std::filesystem::path(::testing::TempDir()) /
                  ("host-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                   std::to_string(::getpid()));
        // A folder left behind under the same test name and process id would bring old files into
        // this run, so it goes first. An error throws here and fails the test, while TearDown()
        // ignores one.
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override
    {
        Log::reset();
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

public:
    // Gives a path in the test's folder and, if there is text, writes the file. Without text
    // nothing is created, which suits output paths and the script that must be missing. The stream
    // is a temporary that closes at the end of its statement, so the text is written before the
    // path is returned. It is public because the lambdas of BadSetUpStopsBeforeTheFirstFrame call
    // it through a GameHostTest reference, which protected access would refuse.
    std::string file(const std::string& name, const std::string& text = {})
    {
        const std::string path = (_folder / name).string();
        if (!text.empty())
            std::ofstream(path) << text;
        return path;
    }

    // The common starting point: a run of the probe scene without a window, from which a test
    // changes single fields. The data folder is named here but not made, since making it is the
    // task of start().
    HostOptions headless(int frames)
    {
        HostOptions options;
        options.headless = true;
        options.frames = frames;
        options.quiet = true;
        options.sceneName = "HostProbe";
        options.dataDir = file("data");
        return options;
    }

protected:
    std::filesystem::path _folder;
};

TEST_F(GameHostTest, ScriptedTapIsOnePressOnOneFrame)
{
    HostOptions options = headless(8);
    // Frames count from 1, so wait 2 puts the press on frame 3 and the release on 4. The second
    // wait leads from 4 to 6 for the key, which takes that frame and leaves the text to frame 7.
    options.scriptPath = file("tap.txt", "wait 2\ntap 100 200\nwait 2\nkey LeftControl\ntype hi\n");
    ASSERT_EQ(GameHost(options).run(), GameHost::ExitOk);

    ASSERT_EQ(seen().size(), 8u);
    for (const Seen& s : seen()) {
        SCOPED_TRACE(s.frame);
        EXPECT_EQ(s.down, s.frame == 3);
        EXPECT_EQ(s.held, s.frame == 3);
        EXPECT_EQ(s.up, s.frame == 4);
        EXPECT_EQ(s.keyDown, s.frame == 6);
        EXPECT_EQ(s.text, s.frame == 7 ? "hi" : "");  // the key took frame 6
    }
    // Window pixels from the top-left become screen space from the bottom-left.
    EXPECT_EQ(seen()[2].position, Vector2(100, 600));
}

TEST_F(GameHostTest, ScriptedTouchesAreFingersInTheirFrames)
{
    HostOptions options = headless(5);
    options.scriptPath = file("touch.txt", "wait 1\ntouch 7 down 100 200\ntouch 3 down 300 400\nwait 1\n"
                                           "touch 7 move 110 210\nwait 1\ntouch 7 up\nwait 1\n");
    ASSERT_EQ(GameHost(options).run(), GameHost::ExitOk);

    using Phase = Input::TouchPhase;
    struct Finger {
        int id;
        Vector2 position;
        Phase phase;
    };
    // One row for each frame. The script's numbers 7 and 3 become finger ids 0 and 1 in the order
    // they came down, and finger 1 keeps its id after finger 0 has gone. Heights turn over in the
    // 800-pixel window: 210 from the top is 590 from the bottom. A lifted finger is still listed,
    // as Ended, in the frame of its release.
    const std::vector<std::vector<Finger>> expected = {
        {},
        {{0, {100, 600}, Phase::Began}, {1, {300, 400}, Phase::Began}},
        {{0, {110, 590}, Phase::Moved}, {1, {300, 400}, Phase::Stationary}},
        {{0, {110, 590}, Phase::Ended}, {1, {300, 400}, Phase::Stationary}},
        {{1, {300, 400}, Phase::Stationary}},
    };
    // Asserted before the loop, which indexes seen() by the expected rows.
    ASSERT_EQ(seen().size(), expected.size());
    for (size_t f = 0; f < expected.size(); ++f) {
        SCOPED_TRACE(f + 1);
        ASSERT_EQ(seen()[f].touches.size(), expected[f].size());
        for (size_t i = 0; i < expected[f].size(); ++i) {
            EXPECT_EQ(seen()[f].touches[i].fingerId, expected[f][i].id);
            EXPECT_EQ(seen()[f].touches[i].position, expected[f][i].position);
            EXPECT_EQ(seen()[f].touches[i].phase, expected[f][i].phase);
        }
    }
    // The first finger is the primary pointer too.
    EXPECT_TRUE(seen()[1].down);
    EXPECT_TRUE(seen()[3].up);
}

TEST_F(GameHostTest, RunsTheGivenFramesAtAFixedStepAndSetsTheRunUp)
{
    HostOptions options = headless(30);
    options.platform = Application::RuntimePlatform::IPhonePlayer;
    options.offline = true;
    GameHost host(options);
    // The checks up to the loop look at the state between start() and the first frame: the
    // settings must be in force already, and the clock must not have moved yet.
    ASSERT_TRUE(host.start());
    EXPECT_EQ(FileSystem::persistentDataPath(), options.dataDir);
    EXPECT_TRUE(std::filesystem::is_directory(options.dataDir));
    EXPECT_EQ(Application::platform(), Application::RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(Application::internetReachability(), Application::NetworkReachability::NotReachable);
    EXPECT_EQ(Application::screenWidth(), 450);
    EXPECT_EQ(Application::screenHeight(), 800);
    EXPECT_EQ(DateTime::now(), DateTime(2025, 1, 1, 12, 0, 0));
    while (!host.finished())
        host.frame();
    EXPECT_EQ(host.framesRun(), 30);
    EXPECT_EQ(Time::frameCount(), 30u);
    EXPECT_FLOAT_EQ(Time::deltaTime(), GameHost::HeadlessFrameTime);
    // 30 steps of 1/60 s make 0.5 s. Even this clock is the sum of the fixed steps and not wall
    // time, so the exact figures hold on a slow machine too.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.5, 1e-9);
    EXPECT_EQ(DateTime::now(), DateTime(2025, 1, 1, 12, 0, 0).addSeconds(0.5));
    Application::openURL("https://example.invalid/store");
    EXPECT_EQ(host.finish(), GameHost::ExitOk);
}

TEST_F(GameHostTest, DumpHoldsTheEngineKeysAndTheGamesState)
{
    HostOptions options = headless(12);
    options.dumpStatePath = file("state.json");
    GameHost host(options);
    ASSERT_TRUE(host.start());
    while (!host.finished())
        host.frame();
    // The link and the warning come after the last frame and must still be in the dump, so the
    // dump may not be made before finish(). The probe has to be alive at that point too, or its
    // key would be withdrawn.
    Application::openURL("https://example.invalid/store");
    Log::warning("something to see");
    ASSERT_EQ(host.finish(), GameHost::ExitOk);

    const auto text = readWrittenFile(options.dumpStatePath);
    ASSERT_TRUE(text.has_value());
    const auto dump = nlohmann::json::parse(*text);
    EXPECT_EQ(dump["frame"], 12);
    EXPECT_NEAR(dump["time"].get<double>(), 0.2, 1e-6);
    EXPECT_NEAR(dump["unscaledTime"].get<double>(), 0.2, 1e-6);
    EXPECT_EQ(dump["timeScale"], 1.0);
    EXPECT_EQ(dump["openedLinks"], nlohmann::json::array({"https://example.invalid/store"}));
    EXPECT_EQ(dump["log"].back(), "Warning: something to see");
    EXPECT_EQ(dump["probe"]["ticks"], 12);
}

TEST_F(GameHostTest, TraceWritesTheChosenKeysAfterEveryFrame)
{
    HostOptions options = headless(3);
    // A trace key may name a single value ("probe.ticks"), the group above it ("probe") or nothing
    // that exists. The last still gets a null in each line, so all lines have the same keys.
    options.trace = HostOptions::Trace{{"probe", "probe.ticks", "nothing.here"}, file("trace.jsonl")};
    EXPECT_EQ(GameHost(options).run(), GameHost::ExitOk);

    const auto lines = FileSystem::readLines(options.trace->path, 1 << 16);
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->size(), 3u);
    for (int frame = 1; frame <= 3; ++frame) {
        const auto line = nlohmann::ordered_json::parse((*lines)[frame - 1]);
        EXPECT_EQ(line["frame"], frame);
        EXPECT_EQ(line["timeScale"], 1.0);
        EXPECT_EQ(line["probe"], nlohmann::ordered_json({{"ticks", frame}})) << "a group gives its keys";
        EXPECT_EQ(line["probe.ticks"], frame);
        EXPECT_TRUE(line["nothing.here"].is_null());
    }
}

// Asks for a page once, as the game's services do at start.
class PageProbe : public Component {
public:
    void onBegin() override
    {
        _www = HttpRequest::get("https://ads.example.invalid/ad?p=u");
        _www->send();
    }

private:
    // Held as a member so that the request still has an owner here after onBegin() returns.
    std::shared_ptr<HttpRequest> _www;
};

TEST_F(GameHostTest, OfflineRequestsFailAtOnceAndTheDumpListsThem)
{
    Engine::registerScene("PageProbe", [](Scene& scene) { scene.createObject("Probe").addComponent<PageProbe>(); });
    HostOptions options = headless(3);
    options.sceneName = "PageProbe";
    options.offline = true;
    options.dumpStatePath = file("state.json");
    GameHost host(options);
    ASSERT_EQ(host.run(), GameHost::ExitOk);

    auto dump = nlohmann::json::parse(*readWrittenFile(options.dumpStatePath));
    nlohmann::json& requests = dump["net"]["requests"];
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0]["ms"].is_number_integer());
    requests[0].erase("ms");  // wall-clock time
    // What is left is compared as a whole object, so a field added to the request record fails
    // here until it is listed.
    EXPECT_EQ(requests[0], nlohmann::json::parse(R"({"method": "GET", "url": "https://ads.example.invalid/ad?p=u",
        "status": 0, "bytes": 0, "error": "no network"})"));
}

TEST_F(GameHostTest, BadSetUpStopsBeforeTheFirstFrame)
{
    struct Case {
        const char* name;
        void (*change)(HostOptions&, GameHostTest&);
        int exitCode;
    };
    // ExitUsage answers options that are wrong in themselves, ExitFailure a file system that does
    // not allow what they ask. The screenshot is late because the run has 10 frames and the
    // picture is wanted at 11. The folder "none" does not exist, as file() makes no folders.
    const Case cases[] = {
        {"bad script", [](HostOptions& o, GameHostTest& t) { o.scriptPath = t.file("bad.txt", "wait 1\nfly 2 3\n"); },
         GameHost::ExitUsage},
        {"missing script", [](HostOptions& o, GameHostTest& t) { o.scriptPath = t.file("none.txt"); }, GameHost::ExitUsage},
        {"unknown scene", [](HostOptions& o, GameHostTest&) { o.sceneName = "NoSuchScene"; }, GameHost::ExitUsage},
        {"late screenshot", [](HostOptions& o, GameHostTest& t) { o.screenshots.push_back({11, t.file("s.png")}); },
         GameHost::ExitUsage},
        {"bad clock", [](HostOptions& o, GameHostTest&) { o.clock = "yesterday"; }, GameHost::ExitUsage},
        {"data folder on a file", [](HostOptions& o, GameHostTest& t) { o.dataDir = t.file("plain", "x"); },
         GameHost::ExitFailure},
        {"trace in a missing folder",
         [](HostOptions& o, GameHostTest& t) { o.trace = HostOptions::Trace{{"probe"}, t.file("none/trace.jsonl")}; },
         GameHost::ExitFailure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen().clear();
        HostOptions options = headless(10);
        c.change(options, *this);
        GameHost host(options);
        // After a failed start() the host already counts as finished, so a loop on finished() runs
        // no frame, and finish() can still be called for the exit code.
        EXPECT_FALSE(host.start());
        EXPECT_TRUE(host.finished());
        EXPECT_EQ(host.finish(), c.exitCode);
        EXPECT_TRUE(seen().empty());
    }
}

TEST_F(GameHostTest, TapOnAMissingObjectFailsTheRunButFinishesIt)
{
    HostOptions options = headless(5);
    options.scriptPath = file("missing.txt", "tap Nowhere\n");
    options.dumpStatePath = file("state.json");
    // The script error changes the exit code and not the length of the run: all 5 frames are
    // played and the dump is written, with the message as its last log entry.
    EXPECT_EQ(GameHost(options).run(), GameHost::ExitScriptFailed);
    EXPECT_EQ(seen().size(), 5u);
    const auto dump = nlohmann::json::parse(*readWrittenFile(options.dumpStatePath));
    EXPECT_NE(dump["log"].back().get<std::string>().find("cannot tap 'Nowhere'"), std::string::npos);
}

std::vector<bool>& appPauses()
{
    static std::vector<bool> heard;
    return heard;
}

// Derives from InputProbe so that one run gives both the pause calls and the frames the game had
// around them.
struct AppPauseProbe : InputProbe {
    void onAppPause(bool paused) override { appPauses().push_back(paused); }
};

// Away (the script minimises the window) no frame of the game runs and its clock stands; the game
// hears the leaving and the return once each.
TEST_F(GameHostTest, AwayTheGameHasNoFramesAndHearsTheLeavingAndTheReturn)
{
    Engine::registerScene("AwayProbe", [](Scene& scene) { scene.createObject("Probe").addComponent<AppPauseProbe>(); });
    appPauses().clear();
    HostOptions options = headless(8);
    options.sceneName = "AwayProbe";
    // The pause comes at host frame 3 and the resume at 6, so frames 3, 4 and 5 pass without the
    // game. Of 8 host frames it gets 5, and its clock ends at 5/60 s. The second pause finds the
    // app away already and must not be heard again.
    options.scriptPath = file("away.txt", "wait 2\napp pause\napp pause\nwait 3\napp resume\n");
    options.dumpStatePath = file("state.json");
    ASSERT_EQ(GameHost(options).run(), GameHost::ExitOk);
    EXPECT_EQ(appPauses(), (std::vector<bool>{true, false}));
    ASSERT_EQ(seen().size(), 5u) << "frames 1, 2, 6, 7 and 8";
    EXPECT_EQ(seen()[2].frame, 3) << "the game's third frame came after the return";
    const auto dump = nlohmann::json::parse(*readWrittenFile(options.dumpStatePath));
    EXPECT_EQ(dump["frame"], 5);
    EXPECT_NEAR(dump["unscaledTime"].get<double>(), 5.0 / 60.0, 1e-6);
    EXPECT_FALSE(dump["app"]["paused"].get<bool>());
}

// A desktop window, on SDL's dummy video driver: its events come from the queue.
HostOptions windowed(HostOptions options)
{
    // SDL reads this variable when its video part starts, so it has to be set before the host
    // starts. It stays set for the rest of the process.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    options.headless = false;
    return options;
}

// Apart from its type and the window event the struct is zero, so no particular window is named.
// SDL_PushEvent copies the event, so a local will do, and it may be called from another thread, as
// the minimise test does.
void pushWindowEvent(Uint8 event)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

// A closed window gets no further frame: the frame in which the close comes ends the run at once.
TEST_F(GameHostTest, ClosingTheWindowEndsTheRunWithoutAnotherFrame)
{
    GameHost host(windowed(headless(100)));
    ASSERT_TRUE(host.start());
    host.frame();
    ASSERT_EQ(host.framesRun(), 1);
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    // The close is already in the queue when this call begins, so the call must neither count as a
    // frame nor tick the scene.
    host.frame();
    EXPECT_TRUE(host.finished());
    EXPECT_EQ(host.framesRun(), 1);
    EXPECT_EQ(seen().size(), 1u);
    EXPECT_EQ(host.finish(), GameHost::ExitOk);
}

// Minimised, the loop sleeps on the window's events instead of running frames; restored, the
// frames go on, and the time away is no frame's time.
TEST_F(GameHostTest, AMinimisedWindowSleepsUntilItIsRestored)
{
    GameHost host(windowed(headless(100)));
    ASSERT_TRUE(host.start());
    host.frame();
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // The restore has to come from another thread, because this one is held inside host.frame()
    // until the event arrives.
    std::thread restore([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    });
    const auto before = std::chrono::steady_clock::now();
    host.frame();  // minimised: it sleeps here until the restore wakes it
    const auto waited = std::chrono::steady_clock::now() - before;
    // Joined ahead of the ASSERT below: leaving the test with a std::thread that is still joinable
    // would end the process.
    restore.join();
    // The other thread's 300 ms may begin a little before the measurement does, so the bound is
    // set lower, at 250.
    EXPECT_GE(waited, std::chrono::milliseconds(250));
    EXPECT_EQ(seen().size(), 1u) << "no frame while minimised";
    host.frame();
    ASSERT_EQ(seen().size(), 2u);
    EXPECT_LT(Time::unscaledDeltaTime(), 0.1f) << "the time away is not the next frame's";
    EXPECT_EQ(host.finish(), GameHost::ExitOk);
}

// A finger cannot come down beside the window: the script is wrong, the run still finishes.
TEST_F(GameHostTest, ATapOutsideTheWindowFailsTheRunWithoutAPress)
{
    // The window is 450 by 800 pixels counted from 0, so x 450 and y 800 are the first values
    // outside. The parser takes such points, as it does not know the window; that is why the run
    // ends with ExitScriptFailed after all its frames and not with ExitUsage before the first.
    for (const char* script : {"tap 450 10\n", "tap -1 5\n", "press 10 800\nrelease\n"}) {
        SCOPED_TRACE(script);
        seen().clear();
        HostOptions options = headless(4);
        options.scriptPath = file("outside.txt", script);
        EXPECT_EQ(GameHost(options).run(), GameHost::ExitScriptFailed);
        EXPECT_EQ(seen().size(), 4u);
        for (const Seen& s : seen())
            EXPECT_FALSE(s.down || s.held);
    }
}

// A landscape window plays in a centred portrait area: taps land in its space, the screen facts
// are its, and the dump tells where it lies.
TEST_F(GameHostTest, ALandscapeWindowPlaysInACentredPortraitArea)
{
    HostOptions options = headless(3);
    options.width = 1280;
    options.height = 720;
    // The window is wider than the widest aspect allowed, 3:4, so the area becomes 720 * 3 / 4 =
    // 540 wide, with (1280 - 540) / 2 = 370 pixels on either side. The tap at x 640 then lands at
    // 640 - 370 = 270.
    options.narrowestAspect = 9.0f / 21.0f;
    options.widestAspect = 3.0f / 4.0f;
    options.scriptPath = file("tap.txt", "tap 640 360\n");
    options.dumpStatePath = file("state.json");
    GameHost host(options);
    ASSERT_TRUE(host.start());
    while (!host.finished())
        host.frame();
    EXPECT_EQ(Application::screenWidth(), 540);
    EXPECT_EQ(Application::screenHeight(), 720);
    EXPECT_EQ(host.renderSystem().device().viewSize(), Vector2(540, 720));
    EXPECT_EQ(host.finish(), GameHost::ExitOk);
    ASSERT_FALSE(seen().empty());
    EXPECT_EQ(seen()[0].position, Vector2(270, 360));
    const auto dump = nlohmann::json::parse(*readWrittenFile(options.dumpStatePath));
    EXPECT_EQ(dump["app"]["view"], nlohmann::json::parse("[370.0, 0.0, 540.0, 720.0]"));
}

// A camera with a red background and the probe on a world object, one unit right and two up.
void buildCameraScene(Scene& scene)
{
    Camera& camera = scene.createObject("Main Camera").addComponent<Camera>();
    camera.transform().setPosition({0, 0, -10});
    // ScreenshotShowsTheRenderedFrame reads exactly this red back from its pictures.
    camera.setBackgroundColor(Color(1, 0, 0));
    SceneObject& target = scene.createObject("Target");
    target.transform().setPosition({1, 2, 0});
    target.addComponent<InputProbe>();
}

TEST_F(GameHostTest, TapOnANamedWorldObjectPressesWhereTheCameraShowsIt)
{
    Engine::registerScene("CameraProbe", buildCameraScene);
    HostOptions options = headless(3);
    options.sceneName = "CameraProbe";
    options.scriptPath = file("named.txt", "wait 1\ntap Target\n");
    GameHost host(options);
    ASSERT_TRUE(host.start());
    while (!host.finished())
        host.frame();
    const Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    // Worked out from the live camera before finish(), so the test does not depend on the scene
    // after the run.
    const Vector3 expected = camera->worldToScreenPoint({1, 2, 0});
    EXPECT_EQ(host.finish(), GameHost::ExitOk);
    ASSERT_EQ(seen().size(), 3u);
    EXPECT_TRUE(seen()[1].down);
    EXPECT_EQ(seen()[1].position, Vector2(expected.x, expected.y));
    EXPECT_NE(expected.y, 400.0f);  // off the centre, so a flipped axis would show
}

// A canvas with one button in its lower-left quarter; its clicks are published as "clicks".
void buildButtonScene(Scene& scene)
{
    // Static because the listener and the published lambda are called after this function has
    // returned. It is set back to 0 on each build, as the count would otherwise carry over from an
    // earlier scene.
    static int clicks;
    clicks = 0;
    SceneObject& root = scene.createObject("Canvas");
    root.addComponent<RectTransform>();
    root.addComponent<CanvasScaler>();
    root.addComponent<Canvas>();
    SceneObject& play = scene.createObject("Play", &root.transform());
    RectTransform& rect = play.addComponent<RectTransform>();
    rect.setSizeDelta({120, 60});
    rect.setAnchoredPosition({-100, -200});
    play.addComponent<Image>();
    play.addComponent<Button>().onClick().addListener([] { ++clicks; });
    Engine::instance()->state().publish("clicks", &clicks, [] { return clicks; });
}

TEST_F(GameHostTest, TapOnANamedButtonClicksIt)
{
    Engine::registerScene("ButtonProbe", buildButtonScene);
    HostOptions options = headless(6);
    options.sceneName = "ButtonProbe";
    // Play is pressed on frame 3 and released on 4, the corner pressed on 5 and released on 6. Six
    // frames are therefore just enough for a wrong second click to show in the count.
    options.scriptPath = file("button.txt", "wait 2\ntap Play\nwait 1\ntap 10 10\n");
    options.dumpStatePath = file("state.json");
    ASSERT_EQ(GameHost(options).run(), GameHost::ExitOk);
    const auto dump = nlohmann::json::parse(*readWrittenFile(options.dumpStatePath));
    EXPECT_EQ(dump["clicks"], 1);  // the tap in the corner misses it
}

TEST_F(GameHostTest, ScreenshotShowsTheRenderedFrame)
{
    Engine::registerScene("CameraProbe", buildCameraScene);
    HostOptions options = headless(2);
    options.sceneName = "CameraProbe";
    options.screenshots = {{1, file("first.png")}, {2, file("second.png")}};
    ASSERT_EQ(GameHost(options).run(), GameHost::ExitOk);
    for (const auto& shot : options.screenshots) {
        SDL_Surface* loaded = IMG_Load(shot.path.c_str());
        ASSERT_NE(loaded, nullptr) << shot.path;
        // The conversion puts the bytes in the order R, G, B, A whatever format the file was
        // loaded in; the three pixel checks below rely on that.
        SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->w, 450);
        EXPECT_EQ(image->h, 800);
        // The pixel at (10, 10): rows lie pitch bytes apart, which can be more than the width
        // times 4, and each pixel takes 4 bytes.
        const auto* pixel = static_cast<const Uint8*>(image->pixels) + 10 * image->pitch + 10 * 4;
        EXPECT_EQ(pixel[0], 255);
        EXPECT_EQ(pixel[1], 0);
        EXPECT_EQ(pixel[2], 0);
        SDL_FreeSurface(image);
    }
}

TEST_F(GameHostTest, BodiesFallUnderTheHostsPhysics)
{
    Engine::registerScene("Falling", [](Scene& scene) {
        SceneObject& box = scene.createObject("Box");
        box.transform().setPosition({0, 10, 0});
        box.addComponent<Rigidbody2D>();
        box.addComponent<BoxCollider2D>();
    });
    HostOptions options = headless(30);
    options.sceneName = "Falling";
    GameHost host(options);
    ASSERT_TRUE(host.start());
    while (!host.finished())
        host.frame();
    const SceneObject* box = host.engine().scene().find("Box");
    ASSERT_NE(box, nullptr);
    // Half a second of free fall is about 1.2 units.
    EXPECT_LT(box->transform().position().y, 9.0f);
    // Accepting a drop of one to two units leaves room for the error of stepwise integration, and
    // still catches a box that hangs in the air or falls for twice the time.
    EXPECT_GT(box->transform().position().y, 8.0f);
    host.finish();
}

TEST_F(GameHostTest, QuitFromTheGameEndsTheRun)
{
    Engine::registerScene("QuitAtOnce", [](Scene& scene) {
        struct Quitter : Component {
            void tick() override { Application::quit(); }
        };
        scene.createObject("Quitter").addComponent<Quitter>();
    });
    // With 0 as the frame count the run is not over before it begins. It is the quit in the first
    // tick that ends it, and that frame still counts.
    HostOptions options = headless(0);
    options.sceneName = "QuitAtOnce";
    GameHost host(options);
    EXPECT_EQ(host.run(), GameHost::ExitOk);
    EXPECT_EQ(host.framesRun(), 1);
}

}  // namespace
