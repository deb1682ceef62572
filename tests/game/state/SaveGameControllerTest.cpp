/*
 * Checks how the save controller keeps its record in memory and GameData.dat in step, from the
 * first start through edits, failed writes and a second controller. Loading happens when the
 * controller is started, so a test that needs a certain file or folder prepares it before calling
 * startController(). After that the tests change the record through the reference that
 * SaveGameData() returns, call SaveGame() and compare memory with the text on disk. Expected
 * digests come from the fixture's own OpenSSL helper, not from the game's code.
 */
#include "SaveFixture.h"

#include "game/debug/DebugFile.h"
#include "tests/engine/files/FileSizeLimit.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// Every field away from its default and within its domain, the floats among values a decimal text
// cannot hold exactly.
SaveGameData fullRecord()
{
    SaveGameData r;
    // A save replaces this with the running version, so a comparison after SaveGame() has to
    // adjust it, while ResetGame() must keep it.
    r.Version = "7.7.7";
    r.Score = 1234;
    r.HighScore = 2147483647;
    r.GamePlayCounter = 42;
    r.GameOverScoreList = {9, 8, 7, 0, 2147483647, 1};
    r.Level = 13;
    r.AlphaModifier = 0.1f;
    r.BackgroundMusicEnabled = false;
    r.SoundEffectsEnabled = false;
    r.BackgroundMusicVolume = 1.0f / 3.0f;
    r.SoundEffectsVolume = 0.0f;
    r.VibrateEnabled = false;
    r.TutorialEnabled = false;
    r.CrossPromotionUsedPidList = {3, 1, 4};
    r.AgeRangeType = 3;
    r.UIRateGameEnabled = false;
    r.UIRateGameNextShowTime = 631'234'567'890'123'456;
    r.Coin = 999'999;
    r.CurrentEquippedShopItem = 49;
    r.OwnShopItemArray.fill(true);
    // One item differs from the rest, so a load that filled the array with a single value or
    // shifted it would show.
    r.OwnShopItemArray[7] = false;
    r.CurrentMissionType = 17;
    // The counters run 0, 3, 6 and so on, which makes a shifted index visible. The claimed values
    // alternate between 0 and 1 because loading holds larger ones to 1, which would break the
    // round trip.
    for (size_t i = 0; i < SaveGameData::ArrayLength; ++i) {
        r.MissionCounterArray[i] = static_cast<int>(i * 3);
        r.MissionClaimedCounterArray[i] = static_cast<int>(i % 2);
    }
    r.AdsEnabled = false;
    r.AdsDelayCounter = 0;
    r.AdsTemporarilyDisabled = true;
    r.AdsTemporarilyDisabledTimeLeft = "12/31/2024 11:59:59 PM";
    // A save must overwrite this text with a real digest, but ResetGame() has to carry it over
    // unchanged.
    r.HashOfContents = "not a digest";
    return r;
}

class SaveGameControllerTest : public SaveTest {
protected:
    // The file holds a default record of this version with a valid digest, and so does memory.
    void expectErased(const SaveGameController& controller, const std::string& what)
    {
        const std::string text = readSave();
        SaveGameData expected = defaultRecordOfThisVersion();
        // Taking the digest from the file's text, not from the record, catches a wrong digest that
        // memory and file agree on.
        expected.HashOfContents = independentDigest(text);
        EXPECT_EQ(controller.SaveGameData(), expected) << what;
        // FromJsonText gives an optional, and an empty one never equals a record, so a text that
        // does not parse fails here too.
        EXPECT_EQ(SaveGameData::FromJsonText(text), expected) << what;
        EXPECT_FALSE(controller.Hacked()) << what;
    }
};

TEST_F(SaveGameControllerTest, FirstStartWritesAPrettyDefaultRecordWithAValidDigest)
{
    // The folder is still empty, so the start itself has to create the file, without a call to
    // SaveGame().
    SaveGameController& controller = startController();
    ASSERT_TRUE(std::filesystem::exists(savePath()));
    expectErased(controller, "first start");

    const std::string text = readSave();
    EXPECT_EQ(text, controller.SaveGameData().ToJsonText());
    // Eighteen characters: the brace, the newline, four spaces of indent, nine for the quoted key,
    // then colon, space and opening quote. The comparison stops before the version, so it holds
    // for any version.
    EXPECT_EQ(text.substr(0, 18), "{\n    \"Version\": \"");
    // The digest covers the text only up to its last key, so a member written after it would go
    // unprotected. The closing brace therefore has to follow directly.
    EXPECT_NE(text.find("\n    \"HashOfContents\": \"" + independentDigest(text) + "\"\n}"), std::string::npos);
    // Members in the record's order, HashOfContents last.
    const auto json = nlohmann::ordered_json::parse(text);
    // ordered_json keeps the members in file order; plain json would sort them by key and hide a
    // change of order.
    std::vector<std::string> keys;
    for (const auto& item : json.items())
        keys.push_back(item.key());
    const std::vector<std::string> expected{
        "Version", "Score", "HighScore", "GamePlayCounter", "GameOverScoreList", "Level", "AlphaModifier",
        "BackgroundMusicEnabled", "SoundEffectsEnabled", "BackgroundMusicVolume", "SoundEffectsVolume",
        "VibrateEnabled", "TutorialEnabled", "CrossPromotionUsedPidList", "AgeRangeType", "UIRateGameEnabled",
        "UIRateGameNextShowTime", "Coin", "CurrentEquippedShopItem", "OwnShopItemArray", "CurrentMissionType",
        "MissionCounterArray", "MissionClaimedCounterArray", "AdsEnabled", "AdsDelayCounter",
        "AdsTemporarilyDisabled", "AdsTemporarilyDisabledTimeLeft", "HashOfContents"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(json["OwnShopItemArray"].size(), 50u);
    // Neither a temporary file nor a damaged copy may be left beside the save.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"GameData.dat"});
}

TEST_F(SaveGameControllerTest, SaveAndLoadKeepEveryField)
{
    SaveGameController& controller = startController();
    controller.SaveGameData() = fullRecord();
    controller.SaveGame();
    // Copied after the save, because saving stamps the version and the digest into the record in
    // memory as well.
    const SaveGameData saved = controller.SaveGameData();
    EXPECT_EQ(saved.Version, Application::version());
    EXPECT_EQ(saved.HashOfContents, independentDigest(readSave()));

    // Memory is cleared first, so the values compared below can only have come from the file.
    controller.SaveGameData() = SaveGameData();
    controller.LoadGame();
    EXPECT_FALSE(controller.Hacked());
    EXPECT_EQ(controller.SaveGameData(), saved);
    SaveGameData expected = fullRecord();
    expected.Version = saved.Version;
    expected.HashOfContents = saved.HashOfContents;
    EXPECT_EQ(controller.SaveGameData(), expected);
}

TEST_F(SaveGameControllerTest, AHandEditedFileIsUsedButNeverRewritten)
{
    SaveGameData record = defaultRecordOfThisVersion();
    record.Coin = 5;
    std::string text = signedText(record);
    // The record was signed before this edit, so the stored digest no longer fits the text. The
    // nine characters replaced below are the quoted key, the colon, the space and the 5.
    const size_t at = text.find("\"Coin\": 5");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 9, "\"Coin\": 9000");
    writeSave(text);

    SaveGameController& controller = startController();
    EXPECT_TRUE(controller.Hacked());
    EXPECT_EQ(controller.SaveGameData().Coin, 9000);
    // The record in memory stays editable, but with the tamper flag set neither a save nor an
    // erase may reach the file or clear the flag.
    controller.SaveGameData().Coin = 1;
    controller.SaveGame();
    controller.EraseGame();
    EXPECT_EQ(readSave(), text);
    EXPECT_TRUE(controller.Hacked());
    EXPECT_EQ(engine.state().snapshot()["saveHacked"], true);
}

TEST_F(SaveGameControllerTest, AFileOfAnOlderVersionOffersTheRatingAgainAndTakesTheNewVersionAtTheNextSave)
{
    const struct {
        const char* version;
        bool rateEnabledAfterLoad;
    } cases[] = {
        {"0.9.0", true},
        {"", true},
        {nullptr, false},  // this version
    };
    for (const auto& c : cases) {
        SaveGameData record;
        record.Version = c.version ? c.version : Application::version();
        // Stored as false in each case, so a true after loading can only come from the version
        // check.
        record.UIRateGameEnabled = false;
        record.Coin = 77;
        // The digest is valid, which keeps the version difference apart from tampering.
        const std::string text = signedText(record);
        writeSave(text);

        SaveGameController& controller = startController();
        const std::string what = c.version ? c.version : "this version";
        EXPECT_FALSE(controller.Hacked()) << what;
        EXPECT_EQ(controller.SaveGameData().UIRateGameEnabled, c.rateEnabledAfterLoad) << what;
        EXPECT_EQ(controller.SaveGameData().Coin, 77) << what;
        EXPECT_EQ(readSave(), text) << what << ": not saved at once";

        controller.SaveGame();
        const auto saved = SaveGameData::FromJsonText(readSave());
        ASSERT_TRUE(saved) << what;
        EXPECT_EQ(saved->Version, Application::version()) << what;
        EXPECT_EQ(saved->UIRateGameEnabled, c.rateEnabledAfterLoad) << what;
        // A second controller destroys itself while another one is the instance, so this one has
        // to be gone before the next case starts its own.
        controller.sceneObject().destroy();
        frames(1);
    }
}

TEST_F(SaveGameControllerTest, ASaveThatFailsHalfwayKeepsTheOldFileAndTheRecordInMemory)
{
    SaveGameController& controller = startController();
    controller.SaveGameData().Coin = 10;
    controller.SaveGame();
    const std::string before = readSave();
    controller.SaveGameData().Coin = 20;
    {
        // Half the size of the old file: the new text is about as long, since only 10 became 20,
        // so the write must break off partway. FlushSave() is asked inside the block, while the
        // limit still holds.
        FileSizeLimit limit(before.size() / 2);
        controller.SaveGame();
        EXPECT_FALSE(controller.FlushSave());
    }
    EXPECT_EQ(readSave(), before);
    EXPECT_EQ(controller.SaveGameData().Coin, 20);
    // The unfinished attempt must not leave a temporary file behind.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"GameData.dat"});
    controller.SaveGame();
    EXPECT_EQ(SaveGameData::FromJsonText(readSave())->Coin, 20);
}

TEST_F(SaveGameControllerTest, AFolderThatCannotBeWrittenLeavesTheDefaultRecordInMemoryWithOneLogLine)
{
    // A file where the folder should be; the file log in the same place cannot write either, so
    // each line the game logs shows up as the file log's one console warning.
    std::ofstream(folder.file("blocked")) << "x";
    // A path below a regular file cannot be created, whatever the user's permissions. It is set
    // before the controller starts, as the first load and save already use it.
    FileSystem::setPersistentDataPath(folder.file("blocked"));
    SceneObject& object = engine.scene().createObject("Debug");
    object.addComponent<DebugFile>();
    SaveGameController& controller = startController();

    expectDefaultRecord(controller.SaveGameData());
    EXPECT_FALSE(controller.Hacked());
    controller.SaveGameData().Coin = 3;
    controller.SaveGame();
    controller.SaveGame();
    EXPECT_EQ(controller.SaveGameData().Coin, 3);
    const auto& lines = Log::recentLines();
    // The first start and both saves have nowhere to write, yet together they may log only one
    // line.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Warning: DebugFile - File does not exist!"), 1);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"blocked"});
}

TEST_F(SaveGameControllerTest, ResetGameKeepsTheSixSurvivingFields)
{
    SaveGameData record = fullRecord();
    record.ResetGame();
    // Starts from defaults and copies just the survivors, so a field that ResetGame() wrongly
    // keeps shows up as a difference.
    SaveGameData expected;
    const SaveGameData full = fullRecord();
    expected.Version = full.Version;
    expected.UIRateGameEnabled = full.UIRateGameEnabled;
    expected.UIRateGameNextShowTime = full.UIRateGameNextShowTime;
    expected.AdsEnabled = full.AdsEnabled;
    expected.AdsDelayCounter = full.AdsDelayCounter;
    expected.HashOfContents = full.HashOfContents;
    EXPECT_EQ(record, expected);
    EXPECT_FALSE(record.AdsEnabled);
    // The full record owned 49 of the 50 items; after the reset only item 0, which a default
    // record owns, is left.
    EXPECT_EQ(std::count(record.OwnShopItemArray.begin(), record.OwnShopItemArray.end(), true), 1);
    EXPECT_TRUE(record.OwnShopItemArray[0]);

    const SaveGameData before = record;
    record.NewGameReset();
    EXPECT_EQ(record, before);
}

TEST_F(SaveGameControllerTest, OneInstanceOwnsTheRecordAndSurvivesSceneLoads)
{
    SaveGameController& first = startController();
    EXPECT_EQ(SaveGameController::Instance, &first);
    EXPECT_TRUE(first.sceneObject().survivesSceneLoad());
    SaveGameController& second = startController();
    EXPECT_EQ(SaveGameController::Instance, &first);
    // The duplicate is marked as destroyed at once but may be used only until the next frame,
    // which is why this check comes before it.
    EXPECT_TRUE(second.sceneObject().isDestroyed());
    // Lets the duplicate's removal run its course, which must not clear the Instance that belongs
    // to the first controller.
    frames(1);
    EXPECT_EQ(SaveGameController::Instance, &first);
}

TEST_F(SaveGameControllerTest, TheStateDumpShowsTheRecordAsWritten)
{
    SaveGameController& controller = startController();
    controller.SaveGameData().Coin = 12;
    controller.SaveGame();
    const auto state = engine.state().snapshot();
    // The file's text includes the version and digest stamped by the save, so the dump has to show
    // those and not the values from before it.
    EXPECT_EQ(state["save"], nlohmann::ordered_json::parse(readSave()));
    EXPECT_EQ(state["saveHacked"], false);
}

}  // namespace
