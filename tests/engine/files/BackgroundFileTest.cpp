/*
 * Checks a file whose texts are written in the background while the caller goes on. Tests hand
 * over texts through a buffer, wait with flush, flushAll or the object's end, and then read the
 * file back from disk. Texts may be joined, so only the newest is sure to arrive, but a reader
 * must never meet a partial one. Failures are reported by flush and by a flag.
 */
#include "engine/files/BackgroundFile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <set>
#include <thread>

namespace {

constexpr size_t Limit = 64 << 20;

// Texts of different lengths, so a read that caught a write halfway could not pass for a whole one.
std::string text(int n)
{
    // Letter, length and number all follow from n: 27 gives 1999 times "b" and then "27", so a
    // text can be rebuilt from its number alone.
    return std::string(static_cast<size_t>(1000 + 37 * (n % 50)), static_cast<char>('a' + n % 26)) + std::to_string(n);
}

TEST(BackgroundFileTest, AFlushedFileHoldsTheNewestTextHandedOver)
{
    TempFolder folder;
    BackgroundFile file(FileSystem::path("GameData.dat"));
    std::string buffer;
    for (int i = 0; i < 200; ++i) {
        // The buffer is filled afresh before every write, so nothing here depends on what the call
        // leaves in it.
        buffer = text(i);
        file.write(buffer);
    }
    EXPECT_TRUE(file.flush());
    EXPECT_EQ(FileSystem::readAllText(file.path(), Limit), text(199));
    // Texts handed over while a write ran were joined into the next one.
    EXPECT_GE(file.finishedWrites(), 1u);
    // How many writes run depends on timing, so the test can only bound the count.
    EXPECT_LE(file.finishedWrites(), 200u);
    EXPECT_FALSE(file.lastWriteFailed());
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"GameData.dat"});
}

TEST(BackgroundFileTest, AReaderAtAnyMomentSeesAWholeOldOrNewText)
{
    TempFolder folder;
    BackgroundFile file(FileSystem::path("GameData.dat"));
    std::string buffer = text(0);
    file.write(buffer);
    file.flush();
    std::atomic<bool> writing{true};
    std::set<std::string> seen;
    std::thread reader([&] {
        // Runs beside the writes below without any lock shared with them. A read that gives no
        // text is skipped.
        while (writing)
            if (const auto read = FileSystem::readAllText(file.path(), Limit))
                seen.insert(*read);
    });
    for (int i = 1; i <= 300; ++i) {
        buffer = text(i);
        file.write(buffer);
        // Waiting every tenth round makes sure many different texts reach the disk while the
        // reader runs, instead of being joined into a few.
        if (i % 10 == 0)
            file.flush();
    }
    file.flush();
    writing = false;
    // The set has no lock, so this thread may look at it only after the join.
    reader.join();
    for (const std::string& read : seen) {
        // The number starts at the first digit, and the text rebuilt from it must match in full. A
        // text cut before its number has no digit, so substr throws and the test fails too.
        const int n = std::stoi(read.substr(read.find_first_of("0123456789")));
        EXPECT_EQ(read, text(n));
    }
    EXPECT_EQ(FileSystem::readAllText(file.path(), Limit), text(300));
}

TEST(BackgroundFileTest, AFailedWriteIsReportedAndANewPathStartsClean)
{
    TempFolder folder;
    std::ofstream(folder.file("blocked")) << "x";
    // The path leads through a regular file as if it were a folder, so it can't be opened.
    BackgroundFile file(folder.file("blocked") + "/GameData.dat");
    std::string buffer = "record";
    file.write(buffer);
    EXPECT_FALSE(file.flush());
    EXPECT_TRUE(file.lastWriteFailed());
    EXPECT_EQ(file.finishedWrites(), 1u);

    file.setPath(folder.file("GameData.dat"));
    // The failure belonged to the old path, so the flag is cleared before anything is written to
    // the new one.
    EXPECT_FALSE(file.lastWriteFailed());
    buffer = "record";
    file.write(buffer);
    EXPECT_TRUE(file.flush());
    EXPECT_EQ(FileSystem::readAllText(file.path(), Limit), "record");
}

TEST(BackgroundFileTest, FlushAllAndTheEndOfAFileWaitForEveryWrite)
{
    TempFolder folder;
    // 8 MiB takes long enough to write that flushAll is likely to find work still running.
    const std::string big(8 << 20, 'x');
    {
        BackgroundFile a(FileSystem::path("a.dat"));
        BackgroundFile b(FileSystem::path("b.dat"));
        std::string buffer = big;
        a.write(buffer);
        buffer = big + "b";
        b.write(buffer);
        BackgroundFile::flushAll();
        EXPECT_EQ(FileSystem::readAllText(a.path(), Limit), big);
        EXPECT_EQ(FileSystem::readAllText(b.path(), Limit), big + "b");
        // No flush follows: the destructor at the closing brace has to finish this write before
        // the file is read.
        buffer = "last words";
        a.write(buffer);
    }
    EXPECT_EQ(FileSystem::readAllText(FileSystem::path("a.dat"), Limit), "last words");
}

}  // namespace
