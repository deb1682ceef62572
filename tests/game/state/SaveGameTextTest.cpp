/*
 * Checks that the save text written by SaveGameData and SaveGameFile equals the JSON library's own
 * dump of the same record. The fixture draws random records from one generator, so the order of
 * the draws decides every record. One test covers the plain text, the other the signed write, and
 * both pass a single string through 3000 records, so leftovers of a longer earlier text would
 * show.
 */
#include "SaveFixture.h"

#include <bit>
#include <random>

namespace {

using Json = nlohmann::ordered_json;

// The document writer's pretty print, the text every earlier save file was written with.
std::string libraryText(const SaveGameData& record)
{
    // Indents by four spaces and leaves UTF-8 unescaped. The replace handler turns broken UTF-8
    // into U+FFFD; the default strict one would throw on it.
    return record.ToJson().dump(4, ' ', false, Json::error_handler_t::replace);
}

class SaveGameTextTest : public SaveTest {
protected:
    // The fixed seed makes a failing record number repeatable. Adding or reordering a draw changes
    // all later records.
    std::mt19937 random{2001};

    std::int32_t anyInt()
    {
        static constexpr std::int32_t edges[] = {0, 1, -1, 2147483647, -2147483647 - 1};
        return random() % 3 == 0 ? edges[random() % std::size(edges)] : static_cast<std::int32_t>(random());
    }
    // Bit patterns of every kind: normal, tiny, huge, negative zero, NaN and the infinities.
    float anyFloat()
    {
        static constexpr float usual[] = {0.0f, 0.75f, 0.1f, 1.0f / 3.0f, 1.0f, -0.0f};
        return random() % 2 == 0 ? usual[random() % std::size(usual)] : std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    }
    // Texts a player or a damaged file could bring: escapes, control characters, UTF-8 valid and
    // broken, and the digest key itself.
    std::string anyText()
    {
        // The broken pieces are a three-byte sequence cut short, a lone continuation byte and a
        // byte UTF-8 never uses. Neighbours can also join: "\xE2\x82" followed by "\x80" becomes
        // one valid character.
        static const std::string pieces[] = {"1.0.0", "\"", "\\", "\n\t", "\x01", "\x7F", "\xC3\xA9", "\xF0\x9F\x98\x80",
                                             "\xE2\x82", "\x80", "\xFF", "HashOfContents", " PM"};
        std::string s;
        // Zero to five pieces, so empty texts occur too. One piece in five is a single random
        // byte, which may be NUL.
        for (int n = static_cast<int>(random() % 6); n > 0; --n)
            s += random() % 5 == 0 ? std::string(1, static_cast<char>(random())) : pieces[random() % std::size(pieces)];
        return s;
    }
    std::vector<std::int32_t> anyList()
    {
        std::vector<std::int32_t> list(random() % 12);
        for (auto& v : list)
            v = anyInt();
        return list;
    }

    SaveGameData anyRecord()
    {
        SaveGameData r;
        r.Version = anyText();
        r.Score = anyInt();
        r.HighScore = anyInt();
        r.GamePlayCounter = anyInt();
        r.GameOverScoreList = anyList();
        r.Level = anyInt();
        r.AlphaModifier = anyFloat();
        r.BackgroundMusicEnabled = random() % 2;
        r.SoundEffectsEnabled = random() % 2;
        r.BackgroundMusicVolume = anyFloat();
        r.SoundEffectsVolume = anyFloat();
        r.VibrateEnabled = random() % 2;
        r.TutorialEnabled = random() % 2;
        r.CrossPromotionUsedPidList = anyList();
        r.AgeRangeType = anyInt();
        r.UIRateGameEnabled = random() % 2;
        // The second draw fills only the low 32 bits, as it is never negative: -1 and 5 give
        // -4294967291.
        r.UIRateGameNextShowTime = (std::int64_t{anyInt()} << 32) ^ static_cast<std::int64_t>(random());
        r.Coin = anyInt();
        r.CurrentEquippedShopItem = anyInt();
        for (size_t i = 0; i < SaveGameData::ArrayLength; ++i) {
            r.OwnShopItemArray[i] = random() % 2;
            r.MissionCounterArray[i] = anyInt();
            r.MissionClaimedCounterArray[i] = anyInt();
        }
        r.CurrentMissionType = anyInt();
        r.AdsEnabled = random() % 2;
        r.AdsDelayCounter = anyInt();
        r.AdsTemporarilyDisabled = random() % 2;
        r.AdsTemporarilyDisabledTimeLeft = anyText();
        r.HashOfContents = anyText();
        return r;
    }
};

TEST_F(SaveGameTextTest, TheTextIsTheDocumentsPrettyPrintByteForByte)
{
    for (const SaveGameData& record : {SaveGameData{}, defaultRecordOfThisVersion()})
        EXPECT_EQ(record.ToJsonText(), libraryText(record));
    std::string reused;
    for (int i = 0; i < 3000; ++i) {
        const SaveGameData record = anyRecord();
        record.WriteJsonText(reused);
        ASSERT_EQ(reused, libraryText(record)) << "record " << i;
    }
}

TEST_F(SaveGameTextTest, ASaveIntoAReusedBufferIsTheSignedPrettyPrint)
{
    std::string reused;
    for (int i = 0; i < 3000; ++i) {
        SaveGameData record = anyRecord();
        // Taken before Write, which replaces the random HashOfContents in the record with the
        // digest.
        const std::string expected = signedText(record);
        SaveGameFile::Write(record, reused);
        ASSERT_EQ(reused, expected) << "record " << i;
        ASSERT_EQ(record.HashOfContents, independentDigest(reused)) << "record " << i;
        // The record now carries its digest, so dumping it again must give the written text.
        ASSERT_EQ(reused, libraryText(record)) << "record " << i;
    }
}

}  // namespace
