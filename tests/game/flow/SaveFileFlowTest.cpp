#include "game/state/SaveGameData.h"
#include "tests/engine/files/WrittenFile.h"
#include "tests/game/flow/ProgramRunTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The real program started on save files that no honest run leaves behind: what it does with each
// is also written to Debug.dat, where a test device's recent messages are read later, although the
// record is read before anything else of the game exists.
class SaveFileFlowTest : public ProgramRunTest {
protected:
    bool debugFileHas(const std::string& part) const
    {
        return readWrittenFile(data.file("Debug.dat")).value_or("").find(part) != std::string::npos;
    }
    SaveGameData saved() const
    {
        return SaveGameData::FromJsonText(readWrittenFile(data.file("GameData.dat")).value_or("")).value_or(SaveGameData{});
    }
};

TEST_F(SaveFileFlowTest, ValuesOutsideTheirRangesAreMendedSavedAndLogged)
{
    SaveGameData record = answered();
    record.Coin = -50;
    record.Level = 0;
    writeSave(record);
    run("", 5);
    EXPECT_TRUE(debugFileHas("Mended the save record: Coin was -50")) << "Debug.dat: the coins";
    EXPECT_TRUE(debugFileHas("Mended the save record: Level was 0")) << "Debug.dat: the level";
    EXPECT_EQ(saved().Coin, 0);
    EXPECT_EQ(saved().Level, 1);
}

TEST_F(SaveFileFlowTest, AFileThatIsNoRecordIsKeptBesideTheNewOneAndLogged)
{
    std::ofstream(data.file("GameData.dat"), std::ios::trunc) << std::string(100'000, '[');
    run("", 5);
    EXPECT_TRUE(debugFileHas("is not a save record; it is kept as"));
    EXPECT_EQ(fs::file_size(data.file("GameData.dat.damaged")), 100'000u);
    EXPECT_EQ(saved().Coin, 0) << "a new record replaces it";
}

TEST_F(SaveFileFlowTest, AFileThatCannotBeReadIsSaidOnTheConsoleAndInTheLog)
{
    fs::remove(data.file("GameData.dat"));
    fs::create_directory(data.file("GameData.dat"));
    const Json state = run("", 5);
    int consoleLines = 0;
    for (const Json& line : state["log"])
        consoleLines += line.get<std::string>().find("is not a regular file") != std::string::npos;
    EXPECT_EQ(consoleLines, 1);
    EXPECT_TRUE(debugFileHas("is not a regular file; it is left as it is"));
    EXPECT_TRUE(fs::is_directory(data.file("GameData.dat")));
}

}  // namespace
