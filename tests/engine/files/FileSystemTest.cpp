#include "engine/files/FileSystem.h"

#include "FileSizeLimit.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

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
        FileSystem::setPersistentDataPath(c.folder);
        EXPECT_EQ(FileSystem::persistentDataPath(), c.folder);
        EXPECT_EQ(FileSystem::path("GameData.dat"), c.expected) << c.folder;
    }
}

TEST(FileSystemTest, WriteThenReadGivesTheBytesBackAndLeavesNoTemporaryFile)
{
    TempFolder folder;
    const std::string path = FileSystem::path("a.txt");
    const std::string text("line 1\r\nz\xC3\xBC\0end", 14);
    EXPECT_FALSE(FileSystem::exists(path));
    ASSERT_TRUE(FileSystem::writeAllText(path, text));
    EXPECT_TRUE(FileSystem::exists(path));
    EXPECT_EQ(FileSystem::readAllText(path), text);
    ASSERT_TRUE(FileSystem::writeAllText(path, "shorter"));
    EXPECT_EQ(FileSystem::readAllText(path), "shorter");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"a.txt"});
}

TEST(FileSystemTest, MissingFileAndDirectoryReadAsNothing)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.file("dir"));
    for (const char* name : {"missing.txt", "dir"}) {
        const std::string path = FileSystem::path(name);
        EXPECT_FALSE(FileSystem::exists(path)) << name;
        EXPECT_EQ(FileSystem::readAllText(path), std::nullopt) << name;
        EXPECT_EQ(FileSystem::readLines(path), std::nullopt) << name;
    }
}

TEST(FileSystemTest, WritingOverADirectoryFailsAndLeavesItAlone)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.file("dir"));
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
        FileSizeLimit limit(64);
        EXPECT_FALSE(FileSystem::writeAllText(path, std::string(4096, 'n')));
    }
    EXPECT_EQ(FileSystem::readAllText(path), "old contents");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"GameData.dat"});
}

TEST(FileSystemTest, ATemporaryFileLeftByACrashDoesNotDisturbReadsOrTheNextWrite)
{
    TempFolder folder;
    const std::string path = FileSystem::path("GameData.dat");
    ASSERT_TRUE(FileSystem::writeAllText(path, "old contents"));
    writeRaw(path + ".tmp", "half a new fi");
    writeRaw(path + ".AbC123", "half a new fi");
    EXPECT_EQ(FileSystem::readAllText(path), "old contents");
    ASSERT_TRUE(FileSystem::writeAllText(path, "new contents"));
    EXPECT_EQ(FileSystem::readAllText(path), "new contents");
}

TEST(FileSystemTest, ReadLinesSplitsOnLineEnds)
{
    TempFolder folder;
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
        EXPECT_EQ(FileSystem::readLines(path), c.lines) << c.text;
    }
}

TEST(FileSystemTest, AppendCreatesTheFileThenAddsToIt)
{
    TempFolder folder;
    const std::string path = FileSystem::path("log.txt");
    ASSERT_TRUE(FileSystem::appendText(path, ""));
    EXPECT_EQ(FileSystem::readAllText(path), "");
    ASSERT_TRUE(FileSystem::appendText(path, "a\n"));
    ASSERT_TRUE(FileSystem::appendText(path, "b\n"));
    EXPECT_EQ(FileSystem::readAllText(path), "a\nb\n");
}

}  // namespace
