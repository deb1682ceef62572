#include "SaveFixture.h"

#include "game/debug/DebugFile.h"
#include "tests/engine/files/FileSizeLimit.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

// Save files and data folders that no honest run leaves behind: each must end in a clear outcome
// that loses nothing it need not lose.
namespace {

namespace fs = std::filesystem;

class SaveGameHostileTest : public SaveTest {
protected:
    SaveGameHostileTest() { startLog(); }

    // A file log that reads Debug.dat afresh, so a test can start it again after removing the file.
    void startLog() { engine.scene().createObject("Debug").addComponent<DebugFile>(100); }

    // The lines the game logged to Debug.dat that contain `part`.
    std::vector<std::string> logged(const std::string& part) const
    {
        std::vector<std::string> lines;
        const std::string text = readWrittenFile(folder.file("Debug.dat")).value_or("");
        for (size_t start = 0, end = 0; start < text.size(); start = end + 1) {
            end = text.find('\n', start);
            const std::string line = text.substr(start, end - start);
            if (line.find(part) != std::string::npos)
                lines.push_back(line);
        }
        return lines;
    }
    long consoleLines(const std::string& part) const
    {
        const auto& lines = Log::recentLines();
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    // A signed file of this version with the members replaced.
    static std::string signedWith(const nlohmann::ordered_json& members)
    {
        nlohmann::ordered_json json = defaultRecordOfThisVersion().ToJson();
        for (const auto& [key, value] : members.items())
            json[key] = value;
        json["HashOfContents"] = "";
        return sign(json.dump(4));
    }
};

std::string nested(size_t depth)
{
    return "{\"a\":" + std::string(depth, '[') + std::string(depth, ']') + ",\"b\":0}";
}

TEST_F(SaveGameHostileTest, DeepNestingAndHugeFilesAreRefusedBeforeParsingAndKeptBesideTheNewRecord)
{
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"16 kB of nesting", nested(8'000)},
        {"175 kB of nesting", nested(87'000)},
        {"nesting just past the limit", nested(64)},
        {"3 MB of [", std::string(3 << 20, '[')},
    };
    for (const auto& c : cases) {
        writeSave(c.text);
        SaveGameController& controller = startController();
        expectDefaultRecord(controller.SaveGameData());
        EXPECT_FALSE(controller.Hacked()) << c.name;
        EXPECT_EQ(SaveGameData::FromJsonText(readSave()), controller.SaveGameData()) << c.name;
        EXPECT_EQ(fs::file_size(damagedPath()), c.text.size()) << c.name;
        controller.sceneObject().destroy();
        frames(1);
    }
}

TEST_F(SaveGameHostileTest, NestingWithinTheLimitIsReadAsAnyUnknownMember)
{
    const std::string text = signedWith(
        {{"Coin", 5}, {"Future", nlohmann::ordered_json::parse(std::string(62, '[') + std::string(62, ']'))}});
    writeSave(text);
    SaveGameController& controller = startController();
    EXPECT_EQ(controller.SaveGameData().Coin, 5);
    EXPECT_EQ(readSave(), text);
    EXPECT_FALSE(fs::exists(damagedPath()));
}

TEST_F(SaveGameHostileTest, HostileValuesWithAValidDigestAreHeldToTheirDomainsLoggedOnceEachAndSaved)
{
    const std::vector<int> tenThousand(10'000, 3);
    std::vector<int> claimed(50, 0);
    std::vector<int> claimedMended(50, 0);
    claimed[5] = 7;
    claimedMended[5] = 1;
    const struct {
        const char* field;
        nlohmann::ordered_json hostile;
        nlohmann::ordered_json mended;
    } cases[] = {
        {"Level", 2147483647, SaveGameData::MaxLevel},
        {"Coin", -50, 0},
        {"Score", -1, 0},
        {"GamePlayCounter", 2147483647, SaveGameData::MaxCount},
        {"GameOverScoreList", tenThousand, std::vector<int>(10, 3)},
        {"CrossPromotionUsedPidList", tenThousand, std::vector<int>(100, 3)},
        {"AlphaModifier", -0.5, 0.0},
        {"BackgroundMusicVolume", 1e30, 1.0},
        {"SoundEffectsVolume", -2.0, 0.0},
        {"AgeRangeType", 9, 0},
        {"UIRateGameNextShowTime", -1, 0},
        {"CurrentEquippedShopItem", 1000, 49},
        {"CurrentMissionType", -3, 0},
        {"MissionClaimedCounterArray", claimed, claimedMended},
        {"AdsDelayCounter", -4, 0},
    };
    nlohmann::ordered_json members = nlohmann::ordered_json::object();
    for (const auto& c : cases)
        members[c.field] = c.hostile;
    const std::string text = signedWith(members);
    writeSave(text);

    SaveGameController& controller = startController();
    EXPECT_FALSE(controller.Hacked());
    const nlohmann::ordered_json record = controller.SaveGameData().ToJson();
    for (const auto& c : cases) {
        EXPECT_EQ(record[c.field], c.mended) << c.field;
        EXPECT_EQ(logged(std::string("Mended the save record: ") + c.field + " ").size(), 1u) << c.field;
    }
    EXPECT_EQ(logged("Mended the save record").size(), std::size(cases));
    // The mended record is what the file now holds, with a digest of its own.
    EXPECT_EQ(readSave(), signedText(controller.SaveGameData()));
}

TEST_F(SaveGameHostileTest, AHandEditedFileWithHostileValuesIsHeldToTheDomainsInMemoryButNeverRewritten)
{
    std::string text = signedWith({{"Level", 7}});
    text.replace(text.find("\"Level\": 7"), 10, "\"Level\": -5");
    writeSave(text);
    SaveGameController& controller = startController();
    EXPECT_TRUE(controller.Hacked());
    EXPECT_EQ(controller.SaveGameData().Level, 1);
    EXPECT_EQ(readSave(), text);
}

TEST_F(SaveGameHostileTest, ArraysOfAnotherLengthAreMendedToFifty)
{
    const std::string text = signedWith({{"OwnShopItemArray", {true, true}}, {"MissionCounterArray", std::vector<int>(60, 2)}});
    writeSave(text);
    SaveGameController& controller = startController();
    EXPECT_TRUE(controller.SaveGameData().OwnShopItemArray[1]);
    EXPECT_FALSE(controller.SaveGameData().OwnShopItemArray[2]);
    EXPECT_EQ(controller.SaveGameData().MissionCounterArray[49], 2);
    EXPECT_EQ(logged("Mended the save record: OwnShopItemArray had 2 elements instead of 50").size(), 1u);
    EXPECT_EQ(logged("Mended the save record: MissionCounterArray had 60 elements instead of 50").size(), 1u);
    EXPECT_EQ(readSave(), signedText(controller.SaveGameData()));
}

// A save file that is there but cannot be read now may be readable at the next start: it is left
// exactly as it is, and this launch plays on a record that it never writes.
TEST_F(SaveGameHostileTest, AFileThatCannotBeReadIsLeftAloneAndTheGamePlaysOnARecordInMemory)
{
    const std::string progress = signedWith({{"Coin", 123}});
    const struct {
        const char* name;
        std::function<void(const std::string& path)> make;
        bool asRootToo;
        std::string said = " cannot be read";
    } cases[] = {
        // /proc/self/mem is a regular file whose first bytes give an I/O error when read.
        {"an I/O error", [](const std::string& p) { fs::create_symlink("/proc/self/mem", p); }, true},
        {"a link to itself", [](const std::string& p) { fs::create_symlink(fs::path(p).filename(), p); }, true},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, true, " is not a regular file"},
        {"a FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }, true, " is not a regular file"},
        {"no permission", [&](const std::string& p) { std::ofstream(p) << progress; fs::permissions(p, fs::perms::none); },
         false},
    };
    for (const auto& c : cases) {
        if (!c.asRootToo && ::geteuid() == 0)
            continue;
        Log::reset();
        fs::remove_all(savePath());
        fs::remove(folder.file("Debug.dat"));
        startLog();
        c.make(savePath());
        const fs::file_status before = fs::symlink_status(savePath());

        SaveGameController& controller = startController();
        EXPECT_EQ(controller.SaveGameData(), SaveGameData()) << c.name;
        EXPECT_FALSE(controller.Hacked()) << c.name;
        controller.SaveGameData().Coin = 9;
        controller.SaveGame();
        controller.EraseGame();
        frames(2);
        EXPECT_TRUE(controller.FlushSave()) << c.name;

        EXPECT_EQ(fs::symlink_status(savePath()).type(), before.type()) << c.name;
        EXPECT_EQ(fs::symlink_status(savePath()).permissions(), before.permissions()) << c.name;
        EXPECT_FALSE(fs::exists(damagedPath())) << c.name;
        EXPECT_EQ(consoleLines("SaveGameController - " + savePath()), 1) << c.name;
        EXPECT_EQ(logged("SaveGameController - " + savePath() + c.said).size(), 1u) << c.name;
        controller.sceneObject().destroy();
        frames(1);
    }

    // The progress is there for the next start once the file can be read again.
    if (::geteuid() != 0) {
        fs::permissions(savePath(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(startController().SaveGameData().Coin, 123);
    }
}

TEST_F(SaveGameHostileTest, TemporaryFilesOfInterruptedSavesAreRemovedAtStart)
{
    for (const char* name : {"GameData.dat.Ab12Cd", "GameData.dat.x9Y8z7", "Debug.dat.xYz789", "GameData.dat.damaged"})
        std::ofstream(folder.file(name)) << "half a file";
    startLog();
    startController();
    BackgroundFile::flushAll();
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"GameData.dat", "GameData.dat.damaged"}));
}

// A first start in a folder that cannot be written, and a disk that fills up mid-run: the console
// hears it once per run of failures, and so does the log.
TEST_F(SaveGameHostileTest, AWriteThatFailsIsSaidOnceOnTheConsole)
{
    std::ofstream(folder.file("blocked")) << "x";
    FileSystem::setPersistentDataPath(folder.file("blocked"));
    SaveGameController& controller = startController();
    for (int i = 0; i < 3; ++i) {
        controller.SaveGameData().Coin = i;
        controller.SaveGame();
        frames(1);
    }
    controller.FlushSave();
    frames(1);
    EXPECT_EQ(consoleLines("Error: SaveGameController - Cannot write " + folder.file("blocked")), 1);

    // Writable again: the next save lands, and a later failure is a new run of failures.
    Log::reset();
    FileSystem::setPersistentDataPath(folder.path());
    controller.SaveGame();
    EXPECT_TRUE(controller.FlushSave());
    {
        FileSizeLimit limit(64);
        controller.SaveGame();
        EXPECT_FALSE(controller.FlushSave());
    }
    controller.SaveGame();
    controller.FlushSave();
    EXPECT_EQ(consoleLines("Error: SaveGameController - Cannot write " + savePath()), 1);
}

}  // namespace
