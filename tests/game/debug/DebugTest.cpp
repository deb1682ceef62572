/*
 * Drives the file log from the static Debug calls, from its own Log method and from captured
 * exceptions, and compares the resulting file line by line. A message goes through the first live
 * DebugFile component, gets a time stamp and a type, and is written in the background, so the
 * helpers flush before they read. The clock is simulated to make stamps predictable. Problems with
 * the file itself are reported as console lines, which the tests read from Log::recentLines.
 */
#include "engine/core/Guarded.h"
#include "engine/platform/DateTime.h"
#include "game/debug/Debug.h"
#include "game/debug/DebugException.h"
#include "game/debug/DebugFile.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/engine/files/TempFolder.h"
#include "tests/engine/files/WrittenFile.h"

#include <sys/stat.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Throws from tick on every frame, so that an exception reaches the engine's frame loop the way a
// faulty component's would, with a message but no trace.
class Thrower : public Component {
public:
    void tick() override { throw std::runtime_error("Index was outside the bounds of the array."); }
};

class DebugTest : public EngineTest {
protected:
    // A fixed clock, so whole lines can be compared: 16:13:10 on 27 March 2001.
    DebugTest() { DateTime::useSimulatedClock(DateTime(2001, 3, 27, 16, 13, 10)); }
    // The simulated clock is shared by the whole program and would otherwise stay fixed for later
    // tests.
    ~DebugTest() override { DateTime::useSystemClock(); }

    // The fixed clock in the log's own pattern: hour 16 becomes 4 PM, and month and hour have no
    // leading zero.
    static constexpr const char* Stamp = "3/27/2001 4:13:10 PM";

    std::string logPath() const { return folder.file("Debug.dat"); }
    // Writing happens in the background, so without the flush the last lines could be absent. A
    // file that cannot be read gives an empty list, the same as an empty file; tests that must
    // tell the two apart look at the file system instead.
    std::vector<std::string> logLines() const
    {
        BackgroundFile::flushAll();
        return FileSystem::readLines(logPath(), DebugFile::MaxFileBytes).value_or(std::vector<std::string>{});
    }
    // Counts exact matches of the whole line, so other console output does not disturb the number.
    int consoleWarnings() const
    {
        const auto& lines = Log::recentLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), "Warning: DebugFile - File does not exist!"));
    }

    // Makes a new object on each call, so two calls give two separate objects of the same name.
    SceneObject& debugObject() { return engine.scene().createObject("Debug"); }

    TempFolder folder;
};

TEST_F(DebugTest, WithoutAFileLogNothingIsWrittenAnywhere)
{
    Debug::Log("lost");
    Debug::LogWarning("lost", this);
    Debug::LogError("lost");
    EXPECT_FALSE(std::filesystem::exists(logPath()));
    EXPECT_TRUE(Log::recentLines().empty());
}

// The object passed with a warning leaves no mark in the line. Messages that reach the file are
// not repeated on the console.
TEST_F(DebugTest, EachTypeHasItsSeparator)
{
    debugObject().addComponent<DebugFile>();
    Debug::Log("one");
    Debug::LogWarning("two", this);
    Debug::LogError("three");
    const std::string s = Stamp;
    EXPECT_EQ(logLines(), (std::vector<std::string>{s + " - Log: one", s + " - LogWarning: two", s + " - LogError: three"}));
    EXPECT_TRUE(Log::recentLines().empty());
}

TEST_F(DebugTest, FileLogLinesForEveryTypeAndNoSplitMessages)
{
    DebugFile& file = debugObject().addComponent<DebugFile>();
    file.Log("boom", DebugFile::LogType::LogException);
    // Each line break character becomes one space, so \n gives one and \r\n gives two. A message
    // therefore stays one line and counts once towards the limit.
    file.Log("first\nsecond\r\nthird", DebugFile::LogType::Log);
    // A type outside the known ones still takes a line, but an empty one with neither stamp nor
    // text.
    file.Log("unknown", static_cast<DebugFile::LogType>(7));
    const std::string s = Stamp;
    EXPECT_EQ(logLines(), (std::vector<std::string>{s + " - LogException: boom", s + " - Log: first second  third", ""}));
}

// The default limit is 15 lines. After 16 messages the first is gone, so index i holds message i +
// 2.
TEST_F(DebugTest, TheSixteenthMessageLeavesLinesTwoToSixteen)
{
    debugObject().addComponent<DebugFile>();
    for (int i = 1; i <= 16; ++i)
        Debug::Log(std::to_string(i));
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 15u);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(lines[static_cast<size_t>(i)], std::string(Stamp) + " - Log: " + std::to_string(i + 2));
}

TEST_F(DebugTest, ALongerFileFromBeforeKeepsItsNewestLines)
{
    {
        // The enclosing block closes the stream, so the twenty lines are on disk before the log
        // starts.
        std::ofstream out(logPath());
        for (int i = 1; i <= 20; ++i)
            out << "old " << i << "\n";
    }
    debugObject().addComponent<DebugFile>(15);
    Debug::Log("new");
    std::vector<std::string> expected;
    // The new message takes one of the 15 places, which leaves 14 old lines: 7 to 20.
    for (int i = 7; i <= 20; ++i)
        expected.push_back("old " + std::to_string(i));
    expected.push_back(std::string(Stamp) + " - Log: new");
    EXPECT_EQ(logLines(), expected);
}

TEST_F(DebugTest, ADisabledFileLogIgnoresCalls)
{
    DebugFile& file = debugObject().addComponent<DebugFile>();
    file.setEnabled(false);
    Debug::Log("ignored");
    file.Log("ignored", DebugFile::LogType::LogError);
    EXPECT_FALSE(std::filesystem::exists(logPath()));
}

TEST_F(DebugTest, AFileThatCannotBeCreatedGivesOneConsoleLinePerCall)
{
    std::ofstream(folder.file("blocked")) << "x";
    // The data path now names a regular file, and nothing can be created beneath a regular file,
    // so each message fails.
    FileSystem::setPersistentDataPath(folder.file("blocked"));
    debugObject().addComponent<DebugFile>();
    Debug::Log("a");
    Debug::LogError("b");
    EXPECT_EQ(consoleWarnings(), 2);
}

// Opening a FIFO for writing waits for a reader that never comes: the log refuses every name that
// is not a regular file, says so once, and leaves it as it is.
TEST_F(DebugTest, ANameTakenByAFifoOrAFolderIsRefusedWithOneConsoleLine)
{
    const struct {
        const char* name;
        void (*make)(const std::string& path);
        std::filesystem::file_type type;
    } cases[] = {
        {"a FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }, std::filesystem::file_type::fifo},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, std::filesystem::file_type::directory},
    };
    for (const auto& c : cases) {
        // The console lines of the previous case are cleared, since the comparison below expects
        // exactly one.
        Log::reset();
        std::filesystem::remove_all(logPath());
        c.make(logPath());
        SceneObject& object = debugObject();
        object.addComponent<DebugFile>();
        for (int i = 0; i < 3; ++i)
            Debug::Log("lost");
        BackgroundFile::flushAll();
        const auto& lines = Log::recentLines();
        EXPECT_EQ(lines, std::deque<std::string>{"Warning: DebugFile - " + logPath() + " is not a regular file; nothing is logged to it."}) << c.name;
        EXPECT_EQ(std::filesystem::status(logPath()).type(), c.type) << c.name;
        // The folder still holds just the one entry, so no temporary file was left beside it.
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"Debug.dat"}) << c.name;
        // The frame completes the removal, so that the next case's log is again the first one and
        // receives the Debug calls.
        object.destroy();
        frames(1);
    }
}

// Two lines show that the first log is in use, since the second would have kept one. When the
// first goes, the second does not take its place and the message is dropped.
TEST_F(DebugTest, TheFirstFileLogServesTheFacadeUntilItGoes)
{
    SceneObject& first = debugObject();
    first.addComponent<DebugFile>();
    debugObject().addComponent<DebugFile>(1);  // would keep a single line
    Debug::Log("a");
    Debug::Log("b");
    EXPECT_EQ(logLines().size(), 2u);
    first.destroy();
    frames(1);
    Debug::Log("dropped");
    EXPECT_EQ(logLines().size(), 2u);
}

// An exception gives two lines, the message and the throwing frame up to its closing bracket.
// Without a trace the second line is still written, with nothing after the separator.
TEST_F(DebugTest, AnExceptionInTheFrameLoopGivesItsMessageAndThrowingFrame)
{
    SceneObject& object = debugObject();
    object.addComponent<DebugFile>();
    object.addComponent<DebugException>();
    Log::exception("NullReferenceException: Object reference not set",
                   "UIShop.EquipShopItem () (at Assets/UIShop.cs:10)\nUIController.Update () (at Assets/UIController.cs:5)");
    Log::error("not an exception");
    const std::string s = std::string(Stamp) + " - LogException: ";
    EXPECT_EQ(logLines(), (std::vector<std::string>{s + "NullReferenceException: Object reference not set",
                                                    s + "UIShop.EquipShopItem ()"}));

    engine.scene().createObject("thrower").addComponent<Thrower>();
    frames(1);
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], s + "Index was outside the bounds of the array.");
    EXPECT_EQ(lines[3], s);  // the engine gave no trace
}

TEST_F(DebugTest, TheCaptureListensOnlyWhileItLivesAndOnlyIfEnabledAtCreation)
{
    SceneObject& file = debugObject();
    file.addComponent<DebugFile>();

    // Adding the capture and disabling it happen in one batch, so it is already off when the batch
    // ends and does not start listening.
    engine.scene().beginBatch();
    SceneObject& disabled = engine.scene().createObject("disabled", &file.transform());
    disabled.addComponent<DebugFile>();
    disabled.addComponent<DebugException>().setEnabled(false);
    engine.scene().endBatch();
    Log::exception("ignored", "");
    EXPECT_TRUE(logLines().empty());

    SceneObject& capture = debugObject();
    capture.addComponent<DebugFile>();
    capture.addComponent<DebugException>();
    // The trace is cut after its first closing bracket even when it does not look like a stack
    // frame; the message and this remainder make the two lines.
    Log::exception("seen", "a)b");
    EXPECT_EQ(logLines().size(), 2u);
    capture.destroy();
    frames(1);
    Log::exception("after", "");
    EXPECT_EQ(logLines().size(), 2u);
}

// The times cover the turns of the twelve-hour clock, where midnight and noon both read 12, along
// with one- and two-digit fields and a year below 1000. The clock changes while one log runs, so
// the stamp must be taken for each message.
TEST_F(DebugTest, TheStampIsTheDateTimePatternOfTheLocale)
{
    const DateTime times[] = {
        DateTime(2001, 3, 27, 16, 13, 10), DateTime(2024, 12, 31, 23, 59, 59), DateTime(2020, 1, 1, 0, 0, 0),
        DateTime(2020, 6, 5, 12, 0, 7),    DateTime(999, 10, 10, 1, 2, 3),     DateTime(9999, 12, 31, 11, 59, 59),
    };
    debugObject().addComponent<DebugFile>(100);
    for (const DateTime& t : times) {
        DateTime::useSimulatedClock(t);
        Debug::Log("x");
        ASSERT_FALSE(logLines().empty());
        EXPECT_EQ(logLines().back(), t.toString("M/d/yyyy h:mm:ss tt") + " - Log: x");
    }
}

// The file is compared byte for byte, because line ends matter here. While old and new lines fit
// the limit, the old bytes are kept, \r\n included. Once a line must go, the file is rewritten
// with \n: a, b, c with a limit of 3 and one message leaves b, c and the message.
TEST_F(DebugTest, TheFileStaysTheNewestLinesWhateverItHeldBefore)
{
    const std::string s = std::string(Stamp) + " - Log: ";
    const struct {
        const char* name;
        std::string before;  // the file before the first message; none when empty
        int maxMessages;
        int messages;
        std::string after;
    } cases[] = {
        {"no file", "", 3, 2, s + "1\n" + s + "2\n"},
        {"many times round the limit", "", 3, 40, s + "38\n" + s + "39\n" + s + "40\n"},
        {"room left: the old bytes stay as they are", "a\r\nb\r\n", 4, 1, "a\r\nb\r\n" + s + "1\n"},
        {"full: rewritten with plain line ends", "a\r\nb\r\nc\r\n", 3, 1, "b\nc\n" + s + "1\n"},
        {"an unended last line counts as a line", "a\nb\nc", 3, 2, "c\n" + s + "1\n" + s + "2\n"},
        {"a limit of one keeps the newest message", "a\nb\n", 1, 2, s + "2\n"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(logPath());
        if (!c.before.empty())
            std::ofstream(logPath(), std::ios::binary) << c.before;
        SceneObject& object = debugObject();
        DebugFile& file = object.addComponent<DebugFile>(c.maxMessages);
        for (int i = 1; i <= c.messages; ++i)
            file.Log(std::to_string(i), DebugFile::LogType::Log);
        EXPECT_EQ(readWrittenFile(logPath()).value_or("<none>"), c.after) << c.name;
        object.destroy();
        frames(1);
    }
}

// The log keeps its lines in memory and writes them whole, so a file removed under it comes back
// with the next message, holding the newest lines.
TEST_F(DebugTest, AFileRemovedWhileTheLogRunsComesBackWithTheNewestLines)
{
    DebugFile& file = debugObject().addComponent<DebugFile>(3);
    for (int i = 1; i <= 5; ++i)
        file.Log(std::to_string(i), DebugFile::LogType::Log);
    // The five messages must be on disk before the file is removed; a write still waiting could
    // bring it back too early and hide what the next message does.
    BackgroundFile::flushAll();
    std::filesystem::remove(logPath());
    file.Log("after", DebugFile::LogType::LogError);
    file.Log("again", DebugFile::LogType::Log);
    const std::string s = Stamp;
    EXPECT_EQ(logLines(), (std::vector<std::string>{s + " - Log: 5", s + " - LogError: after", s + " - Log: again"}));
}

}  // namespace
