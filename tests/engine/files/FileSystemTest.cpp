/*
 * Checks the file helpers on a real disk: joining paths, reading with a size limit, replacing a
 * file whole, appending, and clearing up leftovers. Most tests work in a temporary folder and list
 * its entries at the end, which shows both that the right file is there and that no temporary file
 * stayed behind. Awkward targets such as directories, fifos, looping links and a full disk must
 * give a plain failure and leave what was there untouched.
 */
#include "engine/files/FileSystem.h"

#include "FileSizeLimit.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace {

constexpr size_t Limit = 1 << 20;

// Sets up files without using the code being tested. The stream is a temporary, so the file is
// closed and its bytes written out when the statement ends.
void writeRaw(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

TEST(FileSystemTest, PathJoinsFolderAndNameWithOneSeparator)
{
    const struct {
        const char* folder;
        const char* expected;
    } cases[] = {
        {"/data", "/data/GameData.dat"},
        {"/data/", "/data/GameData.dat"},
        {"", "GameData.dat"},
    };
    for (const auto& c : cases) {
        // The folder is shared by the whole process and stays set until the next call.
        FileSystem::setPersistentDataPath(c.folder);
        EXPECT_EQ(FileSystem::persistentDataPath(), c.folder);
        EXPECT_EQ(FileSystem::path("GameData.dat"), c.expected) << c.folder;
    }
}

TEST(FileSystemTest, WriteThenReadGivesTheBytesBackAndLeavesNoTemporaryFile)
{
    TempFolder folder;
    const std::string path = FileSystem::path("a.txt");
    // The length is given so the string runs past its zero byte. Carriage return, non-ASCII bytes
    // and zero must all come back unchanged.
    const std::string text("line 1\r\nz\xC3\xBC\0end", 14);
    EXPECT_FALSE(FileSystem::exists(path));
    ASSERT_TRUE(FileSystem::writeAllText(path, text));
    EXPECT_TRUE(FileSystem::exists(path));
    EXPECT_EQ(FileSystem::readAllText(path, Limit), text);
    // A shorter text shows that nothing of the longer one is left at the end of the file.
    ASSERT_TRUE(FileSystem::writeAllText(path, "shorter"));
    EXPECT_EQ(FileSystem::readAllText(path, Limit), "shorter");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"a.txt"});
}

TEST(FileSystemTest, MissingFileAndDirectoryReadAsNothing)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.file("dir"));
    for (const char* name : {"missing.txt", "dir"}) {
        const std::string path = FileSystem::path(name);
        // A directory counts as not existing here, because the question is whether there is a file
        // to read.
        EXPECT_FALSE(FileSystem::exists(path)) << name;
        EXPECT_EQ(FileSystem::readAllText(path, Limit), std::nullopt) << name;
        EXPECT_EQ(FileSystem::readLines(path, Limit), std::nullopt) << name;
    }
}

TEST(FileSystemTest, EachReadSaysWhyItGaveNoText)
{
    TempFolder folder;
    using Status = FileSystem::ReadStatus;
    writeRaw(folder.file("ten.txt"), "0123456789");
    std::filesystem::create_directory(folder.file("dir"));
    ::mkfifo(folder.file("fifo").c_str(), 0644);
    // The link points to its own name in the same folder, so following it never ends and the
    // system gives an error. That is reported as Unreadable, not Missing.
    std::filesystem::create_symlink("loop", folder.file("loop"));
    // The first bytes of /proc/self/mem give an I/O error, as a failing disk would.
    std::filesystem::create_symlink("/proc/self/mem", folder.file("failing"));
    // The limit is inclusive: ten bytes are read with a limit of 10 and refused with 9. A refused
    // file gives no text at all, not its first 9 bytes.
    const struct {
        const char* name;
        size_t maxBytes;
        Status status;
    } cases[] = {
        {"ten.txt", 10, Status::Read},
        {"ten.txt", 9, Status::TooLarge},
        {"missing.txt", 10, Status::Missing},
        {"dir", 10, Status::NotARegularFile},
        {"fifo", 10, Status::NotARegularFile},
        {"loop", 10, Status::Unreadable},
        {"failing", 10, Status::Unreadable},
    };
    for (const auto& c : cases) {
        const FileSystem::ReadResult read = FileSystem::read(folder.file(c.name), c.maxBytes);
        EXPECT_EQ(read.status, c.status) << c.name << " " << c.maxBytes;
        EXPECT_EQ(read.text, c.status == Status::Read ? "0123456789" : "") << c.name;
    }
}

TEST(FileSystemTest, AFifoIsNeverWaitedOnNorReplaced)
{
    TempFolder folder;
    const std::string fifo = folder.file("Debug.dat");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // A plain open of a fifo waits for someone at the other end. Nobody is there, so a call that
    // waited would hang the test instead of failing it.
    EXPECT_FALSE(FileSystem::appendText(fifo, "line\n"));
    EXPECT_FALSE(FileSystem::writeAllText(fifo, "text"));
    EXPECT_EQ(FileSystem::readAllText(fifo, Limit), std::nullopt);
    // Renaming a finished temporary file over the fifo would succeed and turn it into a regular
    // file, so its type is checked as well as its name.
    EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"Debug.dat"});
}

TEST(FileSystemTest, TheTemporaryFilesOfAnInterruptedWriteAreRemovedAndNothingElse)
{
    TempFolder folder;
    // A leftover is the file's name, a dot and exactly six letters or digits, so only "Ab12Cd" and
    // "000000" go. "damaged" has seven letters, "Ab12C" five characters, "Ab-2Cd" a dash, and the
    // last belongs to another file.
    for (const char* name : {"GameData.dat", "GameData.dat.Ab12Cd", "GameData.dat.000000", "GameData.dat.damaged",
                             "GameData.dat.Ab12C", "GameData.dat.Ab-2Cd", "Other.dat.Ab12Cd"})
        writeRaw(folder.file(name), "x");
    // "Folder" has six letters and fits the pattern, but a directory must be kept.
    std::filesystem::create_directory(folder.file("GameData.dat.Folder"));
    EXPECT_EQ(FileSystem::removeTemporaryFiles(FileSystem::path("GameData.dat")), 2);
    // The names are in byte order, with the dash before digits and capitals before small letters.
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"GameData.dat", "GameData.dat.Ab-2Cd", "GameData.dat.Ab12C",
                                                          "GameData.dat.Folder", "GameData.dat.damaged", "Other.dat.Ab12Cd"}));
}

TEST(FileSystemTest, WritingOverADirectoryFailsAndLeavesItAlone)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.file("dir"));
    // A file inside makes the directory non-empty. It doesn't show in the list below, which covers
    // the top level only.
    writeRaw(folder.file("dir/inside"), "x");
    EXPECT_FALSE(FileSystem::writeAllText(FileSystem::path("dir"), "text"));
    EXPECT_FALSE(FileSystem::appendText(FileSystem::path("dir"), "text"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("dir")));
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"dir"});
}

TEST(FileSystemTest, AFolderThatCannotBeWrittenFailsQuietly)
{
    // A file where the folder should be: refused even for a privileged user.
    TempFolder folder;
    writeRaw(folder.file("notAFolder"), "x");
    // Paths now lead through a regular file, so neither call can create anything below it.
    FileSystem::setPersistentDataPath(folder.file("notAFolder"));
    const std::string path = FileSystem::path("a.txt");
    EXPECT_FALSE(FileSystem::writeAllText(path, "text"));
    EXPECT_FALSE(FileSystem::appendText(path, "text"));
    EXPECT_FALSE(FileSystem::exists(path));
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"notAFolder"});
}

TEST(FileSystemTest, AWriteThatFailsHalfwayKeepsTheOldFileAndRemovesTheTemporaryFile)
{
    TempFolder folder;
    const std::string path = FileSystem::path("GameData.dat");
    ASSERT_TRUE(FileSystem::writeAllText(path, "old contents"));
    {
        // The text of 4096 bytes is cut off at 64, after the file was opened. The limit holds for
        // the whole process, so the inner scope lifts it before the checks.
        FileSizeLimit limit(64);
        EXPECT_FALSE(FileSystem::writeAllText(path, std::string(4096, 'n')));
    }
    // The old text survives because new text goes to a temporary file first and takes the real
    // name only once it is complete.
    EXPECT_EQ(FileSystem::readAllText(path, Limit), "old contents");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"GameData.dat"});
}

TEST(FileSystemTest, ATemporaryFileLeftByACrashDoesNotDisturbReadsOrTheNextWrite)
{
    TempFolder folder;
    const std::string path = FileSystem::path("GameData.dat");
    ASSERT_TRUE(FileSystem::writeAllText(path, "old contents"));
    // Leftovers with a fixed ending and with a six-character one both lie beside the file. Neither
    // may be read in its place or stop the next write.
    writeRaw(path + ".tmp", "half a new fi");
    writeRaw(path + ".AbC123", "half a new fi");
    EXPECT_EQ(FileSystem::readAllText(path, Limit), "old contents");
    ASSERT_TRUE(FileSystem::writeAllText(path, "new contents"));
    EXPECT_EQ(FileSystem::readAllText(path, Limit), "new contents");
}

TEST(FileSystemTest, ReadLinesSplitsOnLineEnds)
{
    TempFolder folder;
    // A line end closes a line and doesn't open another, so "one" and "one\n" give the same list.
    // A carriage return before it is dropped, and an empty line in the middle is kept. An empty
    // file gives an empty list, while a missing one gives no list at all.
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\n", {"one"}},
        {"one\r\ntwo\n\nfour", {"one", "two", "", "four"}},
    };
    const std::string path = FileSystem::path("lines.txt");
    for (const auto& c : cases) {
        writeRaw(path, c.text);
        EXPECT_EQ(FileSystem::readLines(path, Limit), c.lines) << c.text;
    }
}

TEST(FileSystemTest, AppendCreatesTheFileThenAddsToIt)
{
    TempFolder folder;
    const std::string path = FileSystem::path("log.txt");
    // Appending nothing still creates the file, so the read below gives an empty text and not the
    // missing value.
    ASSERT_TRUE(FileSystem::appendText(path, ""));
    EXPECT_EQ(FileSystem::readAllText(path, Limit), "");
    ASSERT_TRUE(FileSystem::appendText(path, "a\n"));
    ASSERT_TRUE(FileSystem::appendText(path, "b\n"));
    // Both pieces are there in order, so each call added at the end and kept what was written
    // before.
    EXPECT_EQ(FileSystem::readAllText(path, Limit), "a\nb\n");
}

}  // namespace
