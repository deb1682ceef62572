/*
 * Runs the built program as a child process and checks it from outside: by exit code, by what it
 * prints, and by the screenshot and state dump it writes. The fixture gives the running test its
 * own folder, which holds scripts, settings, saved data and captured output. run() builds a shell
 * command, waits for it to end and reads both streams back into a RunResult, so files written by
 * the program are complete when the test opens them. Tests about malformed input go through tables
 * of cases, where one failing case does not stop the rest.
 */
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    // Stays -1 when the program did not exit by itself, for example when a signal ended it, so a
    // crash can never pass for an expected code.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A file that is missing or cannot be opened reads as an empty string, not as an error, so callers
// that compare contents must also check for emptiness.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps runs of other builds, at the same time, out of this folder.
        _folder = fs::path(::testing::TempDir()) /
                  ("app-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                   std::to_string(::getpid()));
        // Process ids get reused, so a folder left by an earlier process with the same id is
        // cleared first.
        fs::remove_all(_folder);
        fs::create_directories(_folder);
    }
    void TearDown() override
    {
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail a test that has passed.
        std::error_code ignored;
        fs::remove_all(_folder, ignored);
    }

    fs::path path(const std::string& name) const { return _folder / name; }

    // The temporary stream closes at the end of its statement, so the text is on disk before the
    // path is handed to the program. An existing file of that name is overwritten.
    fs::path file(const std::string& name, const std::string& text) const
    {
        std::ofstream(path(name)) << text;
        return path(name);
    }

    // Runs the program headless with the given arguments; stdout and stderr are kept.
    RunResult run(const std::string& arguments) const
    {
        const fs::path out = path("stdout.txt");
        const fs::path err = path("stderr.txt");
        // The arguments go into the shell line as they are, so callers put their own quotes around
        // paths. The dummy drivers let SDL start on a machine without a display or a sound card.
        const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + SLAMSHAFT_BINARY + "' " +
                                    arguments + " >'" + out.string() + "' 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        RunResult result;
        // std::system returns a wait status, not the exit code; the code can only be taken out of
        // it when the process exited normally.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = readFile(out);
        result.err = readFile(err);
        return result;
    }

    // The same name gives the same data folder, so two runs in one test share saved data unless
    // the folder is removed between them.
    std::string headless(const std::string& name) const
    {
        return "--headless --quiet --data-dir '" + path(name).string() + "'";
    }

    fs::path _folder;
};

TEST_F(AppTest, HeadlessRunWritesAPortraitScreenshotAndTheDump)
{
    const fs::path shot = path("shot.png");
    const fs::path state = path("state.json");
    // The number before the colon is the frame to capture, here halfway through the run.
    const RunResult r = run(headless("data") + " --frames 120 --screenshot 60:'" + shot.string() + "' --dump-state '" +
                            state.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;

    SDL_Surface* image = IMG_Load(shot.string().c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 450);
    EXPECT_EQ(image->h, 800);
    SDL_FreeSurface(image);

    const auto dump = nlohmann::json::parse(readFile(state));
    EXPECT_EQ(dump["frame"], 120);
    // 120 frames at 60 per second make 2.0 seconds. The tolerance leaves room for rounding when
    // the frame times are summed.
    EXPECT_NEAR(dump["unscaledTime"].get<double>(), 2.0, 1e-5);
    for (const char* key : {"time", "timeScale", "openedLinks", "log"})
        EXPECT_TRUE(dump.contains(key)) << key;
}

TEST_F(AppTest, SameSeedAndScriptGiveTheSameDump)
{
    const fs::path script = file("script.txt", "wait 30\ntap 225 400\nwait 20\nkey LeftControl\nwait 10\ntap 100 700\n");
    std::string dumps[2];
    for (std::string& dump : dumps) {
        // The second run must start from the same empty data folder as the first, or data saved by
        // the first could change the dump.
        fs::remove_all(path("data"));
        const RunResult r = run(headless("data") + " --seed 1234 --frames 180 --script '" + script.string() +
                                "' --dump-state '" + path("state.json").string() + "'");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        dump = readFile(path("state.json"));
    }
    // Two dumps that were never written would both read as empty and compare equal, so emptiness
    // is ruled out first.
    EXPECT_FALSE(dumps[0].empty());
    EXPECT_EQ(dumps[0], dumps[1]);
}

TEST_F(AppTest, RunSwitchesShowInTheDump)
{
    const fs::path state = path("state.json");
    const RunResult r = run(headless("data") + " --frames 3 --offline --platform ios --dump-state '" + state.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto dump = nlohmann::json::parse(readFile(state));
    EXPECT_EQ(dump["internetReachability"], "NotReachable");
    EXPECT_EQ(dump["platform"], "ios");
    EXPECT_EQ(dump["frame"], 3);
}

TEST_F(AppTest, UsageErrorsExitWithTwoBeforeRunning)
{
    const fs::path badScript = file("bad.txt", "wait 10\nsomersault\n");
    struct Case {
        std::string arguments;
        std::string message;
    };
    // The whole table is built before the first case runs, so each script needs its own file name;
    // a shared name would leave only the last text for all of them.
    const auto script = [&](const std::string& name, const std::string& text) {
        return "--script '" + file(name, text).string() + "'";
    };
    // A message may be just a fragment, since it is searched for inside stderr. Among the edges
    // covered, 1e40 parses as a number but is beyond the range of a float, and 4294967295 is the
    // largest unsigned 32-bit value.
    const Case cases[] = {
        {"--script '" + badScript.string() + "'", "line 2: unknown action 'somersault'"},
        {script("tap1.txt", "tap 1\n"), "line 1: tap needs X Y as two finite numbers, or the name of an object, not '1'"},
        {script("tap3.txt", "wait 2\ntap 1 2 3\n"), "line 2: tap needs X Y"},
        {script("tapnan.txt", "tap nan nan\n"), "line 1: tap needs X Y"},
        {script("taphuge.txt", "tap 1e40 0\n"), "line 1: tap needs X Y"},
        {"--frames abc", "--frames: expected a whole number of frames, 0 or more, not 'abc'\n"},
        {"--frames 1.5", "--frames: expected a whole number of frames, 0 or more, not '1.5'\n"},
        {"--width 0", "--width: expected a whole number of pixels from 1 to 16384, not '0'\n"},
        {"--height 100000", "--height: expected a whole number of pixels from 1 to 16384, not '100000'\n"},
        {"--seed -1", "--seed: expected a whole number from 0 to 4294967295, not '-1'\n"},
        {"--screenshot 0:x.png", "--screenshot"},
        {"--screenshot nothing", "--screenshot"},
        {"--platform windows", "--platform"},
        {"--frames -5", "--frames"},
        {"--no-such-flag", "no-such-flag"},
        {"--scene NoSuchScene", "no scene named 'NoSuchScene'"},
        {"--frames 5 --screenshot 9:x.png", "after the last frame"},
    };
    for (const Case& c : cases) {
        const fs::path state = path("state.json");
        // Without this, a dump left by one case would make the check at the end of the next one
        // fail. Removing a file that is not there is no error.
        fs::remove(state);
        const RunResult r = run(headless("data") + " " + c.arguments + " --dump-state '" + state.string() + "'");
        EXPECT_EQ(r.exitCode, 2) << c.arguments;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.arguments << " said: " << r.err;
        // Keeps the answer to a usage error to a line or so, not the whole help text.
        EXPECT_LT(r.err.size(), 200u) << c.arguments << ": a short message";
        // The dump is requested in every case, so its absence shows that the program stopped
        // before it got as far as writing one.
        EXPECT_FALSE(fs::exists(state)) << c.arguments;
    }
}

TEST_F(AppTest, AMalformedDeploymentFileIsNamedWithTheWrongMember)
{
    // The text is the settings file, the problem the start of what the program says about it. The
    // last text is 10 bytes long and breaks off after the colon, so the parser reports byte 11,
    // one past the end.
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {R"({"store": {"appleId": 123}})", "store.appleId should be a text"},
        {R"({"glintcrest": {"iosId": "7"}})", "glintcrest.iosId should be a whole number from -2147483648 to 2147483647"},
        {R"({"links": []})", "links should be an object"},
        {R"({"currency": {"color": "gold"}})", "currency.color should be a text of 3, 4, 6 or 8 hexadecimal digits"},
        {R"({"store": )", "not JSON: syntax error at byte 11"},
    };
    for (const auto& c : cases) {
        const fs::path settings = file("deployment.json", c.text);
        const RunResult r = run("--headless --scene Game --data-dir '" + path("data").string() +
                                "' --frames 2 --deployment '" + settings.string() + "'");
        // Malformed settings are reported but do not stop the run, unlike the usage errors above,
        // which exit with 2.
        EXPECT_EQ(r.exitCode, 0) << c.text;
        // The search text opens a parenthesis and ends with the problem, so more detail may follow
        // it in the real message.
        EXPECT_NE(r.err.find("Deployment settings: " + settings.string() + " is malformed (" + c.problem), std::string::npos)
            << c.text << " said: " << r.err;
    }
}

TEST_F(AppTest, HelpListsEveryFlag)
{
    // No frame count or data folder is passed: the help must print and exit on its own.
    const RunResult r = run("--help");
    ASSERT_EQ(r.exitCode, 0);
    for (const char* flag : {"--headless", "--frames", "--seed", "--data-dir", "--script", "--screenshot", "--dump-state",
                             "--scene", "--platform", "--offline", "--no-open-urls", "--width", "--height", "--clock",
                             "--quiet"})
        EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
}

TEST_F(AppTest, WindowSizeOptionsSetTheScreenshotSize)
{
    const fs::path shot = path("wide.png");
    // The screenshot is taken on the last frame, 2 of 2, which is still allowed; only a frame
    // beyond the last one is refused. The size is wider than high, so swapped or ignored options
    // would show.
    const RunResult r = run(headless("data") + " --frames 2 --width 320 --height 240 --screenshot 2:'" + shot.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    SDL_Surface* image = IMG_Load(shot.string().c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 320);
    EXPECT_EQ(image->h, 240);
    SDL_FreeSurface(image);
}

}  // namespace
