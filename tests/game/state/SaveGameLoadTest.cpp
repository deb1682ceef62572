/*
 * Starts a controller on save files of many shapes and checks that each ends in one of four
 * outcomes, judged by the record in memory, the tamper flag and what is left on disk. A table
 * pairs a function that builds the file's text with the expected outcome, and one loop writes,
 * loads, checks and removes the controller for each entry. Two further tests call SaveGameFile
 * directly, for the range of text the digest covers and for the way from Write back through Read.
 */
#include "SaveFixture.h"

#include <filesystem>
#include <functional>

namespace {

// Changes only the first occurrence. If the pattern is not there, the test fails and the text
// comes back as it was, so a case cannot quietly run on an unedited file after the layout has
// changed.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

class SaveGameLoadTest : public SaveTest {
protected:
    static SaveGameData sample()
    {
        SaveGameData record = defaultRecordOfThisVersion();
        // The cases search the written text for these values, as in "Coin": 250 and "Level": 4, so
        // a change here has to be made in their patterns too.
        record.Coin = 250;
        record.Level = 4;
        return record;
    }
};

// Selects the checks the loop runs. A digest that does not match costs only the flag and the right
// to write the file; a text that cannot be parsed costs the record, though the old file is kept.
enum class Outcome {
    Loaded,  // the file's record, tamper flag clear, file untouched
    Mended,  // the file's record held to its domains, tamper flag clear, and saved so
    Hacked,  // the file's record, tamper flag set, file untouched
    Erased,  // a default record in memory and in the file, with a valid digest; the old file kept beside it
};

struct LoadCase {
    const char* name;
    // Called in the loop just before the file is written, so a failing replaced() is reported
    // while its own case runs.
    std::function<std::string()> text;
    Outcome outcome;
    // Optional: left empty, the loop does only the checks that belong to the outcome.
    std::function<void(const SaveGameData&)> check = {};
};

TEST_F(SaveGameLoadTest, EveryKindOfFileEndsInAClearOutcome)
{
    const std::string good = signedText(sample());
    // Several cases edit this text after it was signed. An edit before the end of the last key,
    // even a single space, breaks the digest, while whitespace after the key does not count. The
    // byte-order mark case loads without the flag, so the mark has to be left out of the digest as
    // well as the JSON. Digests are compared exactly, so the right one in upper case still counts
    // as tampering.
    const LoadCase cases[] = {
        {"a file as this version writes it", [&] { return good; }, Outcome::Loaded,
         [&](const SaveGameData& r) {
             // sample() carries no digest of its own, so the one stored in the file is added
             // before comparing.
             SaveGameData expected = sample();
             expected.HashOfContents = independentDigest(good);
             EXPECT_EQ(r, expected);
         }},
        {"empty file", [] { return std::string(); }, Outcome::Erased},
        {"truncated file", [&] { return good.substr(0, good.size() / 2); }, Outcome::Erased},
        {"last brace missing", [&] { return good.substr(0, good.size() - 1); }, Outcome::Erased},
        {"bytes that are not UTF-8", [] { return sign(replaced(signedText(sample()), "\"Coin\": 250", "\"Coin\": 250, \"Bad\": \"\xC3\x28\"")); },
         Outcome::Erased},
        {"an array instead of an object", [] { return std::string("[1, 2, 3]"); }, Outcome::Erased},
        {"a bare number", [] { return std::string("42"); }, Outcome::Erased},
        {"null", [] { return std::string("null"); }, Outcome::Erased},
        {"a text in place of a number", [&] { return sign(replaced(signedText(sample()), "\"Coin\": 250", "\"Coin\": \"250\"")); },
         Outcome::Erased},
        {"a number in place of a bool", [&] { return sign(replaced(signedText(sample()), "\"AdsEnabled\": true", "\"AdsEnabled\": 1")); },
         Outcome::Erased},
        {"an object in place of a list", [&] { return sign(replaced(signedText(sample()), "\"GameOverScoreList\": []", "\"GameOverScoreList\": {}")); },
         Outcome::Erased},
        {"a fraction in place of an integer", [&] { return sign(replaced(signedText(sample()), "\"Level\": 4", "\"Level\": 4.5")); },
         Outcome::Erased},
        {"above the int32 range", [&] { return sign(replaced(signedText(sample()), "\"Coin\": 250", "\"Coin\": 2147483648")); },
         Outcome::Erased},
        {"below the int32 range", [&] { return sign(replaced(signedText(sample()), "\"Coin\": 250", "\"Coin\": -2147483649")); },
         Outcome::Erased},
        {"above the int64 range", [&] { return sign(replaced(signedText(sample()), "\"UIRateGameNextShowTime\": 0", "\"UIRateGameNextShowTime\": 9223372036854775808")); },
         Outcome::Erased},
        {"beyond the float range", [&] { return sign(replaced(signedText(sample()), "\"AlphaModifier\": 0.0", "\"AlphaModifier\": 1e39")); },
         Outcome::Erased},
        {"a bad array element", [&] { return sign(replaced(signedText(sample()), "\"OwnShopItemArray\": [\n        true", "\"OwnShopItemArray\": [\n        \"yes\"")); },
         Outcome::Erased},
        {"no HashOfContents member", [] { auto j = sample().ToJson(); j.erase("HashOfContents"); return j.dump(4); },
         Outcome::Hacked, [](const SaveGameData& r) { EXPECT_EQ(r.Coin, 250); EXPECT_EQ(r.HashOfContents, ""); }},
        {"another 64-digit digest", [&] { return replaced(good, independentDigest(good), std::string(64, 'a')); },
         Outcome::Hacked},
        {"the digest in upper case", [&] { std::string upper = independentDigest(good); for (char& ch : upper) ch = static_cast<char>(std::toupper(ch)); return replaced(good, independentDigest(good), upper); },
         Outcome::Hacked},
        {"a changed value", [&] { return replaced(good, "\"Coin\": 250", "\"Coin\": 251"); },
         Outcome::Hacked, [](const SaveGameData& r) { EXPECT_EQ(r.Coin, 251); }},
        {"whitespace changed before the digest key", [&] { return replaced(good, "\"Coin\": 250", "\"Coin\":250"); },
         Outcome::Hacked},
        {"whitespace changed after the digest key", [&] { return replaced(good, "\"HashOfContents\": \"", "\"HashOfContents\"   :\n\t\"") + "\n\n"; },
         Outcome::Loaded, [](const SaveGameData& r) { EXPECT_EQ(r.Coin, 250); }},
        {"another version's layout with its own digest", [] { auto r = sample(); r.HashOfContents = ""; return sign(r.ToJson().dump(-1)); },
         Outcome::Loaded, [](const SaveGameData& r) { EXPECT_EQ(r.Level, 4); }},
        {"a byte-order mark in front", [&] { return "\xEF\xBB\xBF" + good; }, Outcome::Loaded},
        {"unknown members, absent members, arrays of other lengths",
         [] {
             // Builds "0, 1, 2" up to 59, ten elements more than the record holds.
             std::string counters;
             for (int i = 0; i < 60; ++i)
                 counters += (i ? ", " : "") + std::to_string(i);
             // The digest value is written as two bare quotes because sign() puts the digest
             // between the first such pair after the last key. The version is the running one, so
             // the handling of older versions stays out of this case.
             return sign(R"({"Version": ")" + Application::version() +
                         R"(", "Future": {"x": [1]}, "Coin": 7, "OwnShopItemArray": [false, true],)"
                         R"( "MissionCounterArray": [)" + counters + R"(], "HashOfContents": ""})");
         },
         Outcome::Mended,
         [](const SaveGameData& r) {
             // Members absent from the file keep their defaults. The two given shop items override
             // the start of the array and the other 48 stay at their defaults; of the sixty
             // counters, 0 to 49 are kept and 50 to 59 dropped.
             SaveGameData expected;
             expected.Version = Application::version();
             expected.Coin = 7;
             expected.OwnShopItemArray[0] = false;
             expected.OwnShopItemArray[1] = true;
             for (int i = 0; i < 50; ++i)
                 expected.MissionCounterArray[static_cast<size_t>(i)] = i;
             // Taken from the record itself, because mending writes a new text with a new digest;
             // the loop checks that digest through signedText().
             expected.HashOfContents = r.HashOfContents;
             EXPECT_EQ(r, expected);
         }},
    };

    // The cases share one folder, so a damaged file kept by an earlier case may still be there,
    // and the next one has to replace it.
    for (const LoadCase& c : cases) {
        const std::string text = c.text();
        writeSave(text);
        SaveGameController& controller = startController();
        // A reference into the controller, valid only until the controller is destroyed at the end
        // of the round.
        const SaveGameData& record = controller.SaveGameData();
        switch (c.outcome) {
        case Outcome::Loaded:
        case Outcome::Hacked:
            EXPECT_EQ(controller.Hacked(), c.outcome == Outcome::Hacked) << c.name;
            // Compared as text, so even a rewrite with equal values but another layout would fail.
            EXPECT_EQ(readSave(), text) << c.name;
            break;
        case Outcome::Mended:
            EXPECT_FALSE(controller.Hacked()) << c.name;
            // signedText() drops the record's digest and works it out again, so this proves both
            // that the mended values were saved and that their digest is right.
            EXPECT_EQ(readSave(), signedText(record)) << c.name;
            break;
        case Outcome::Erased: {
            const std::string written = readSave();
            SaveGameData expected = defaultRecordOfThisVersion();
            expected.HashOfContents = independentDigest(written);
            EXPECT_FALSE(controller.Hacked()) << c.name;
            EXPECT_EQ(record, expected) << c.name;
            EXPECT_EQ(SaveGameData::FromJsonText(written), expected) << c.name;
            // Compares an optional with the text, so a copy that does not exist differs from one
            // that exists but is empty. The empty file must be kept as well.
            EXPECT_EQ(readWrittenFile(damagedPath()), text) << c.name;
            break;
        }
        }
        if (c.check) {
            // The expectations inside the check functions do not name their case, so the trace
            // adds it to their failure messages.
            SCOPED_TRACE(c.name);
            c.check(record);
        }
        // Comes after the last use of record. Without it the next controller would find an
        // instance in place and destroy itself instead of loading.
        controller.sceneObject().destroy();
        frames(1);
    }
}

TEST_F(SaveGameLoadTest, TheDigestCoversTheTextUpToTheLastKey)
{
    const struct {
        const char* name;
        std::string text;
        // The part of the text that the digest should cover. It ends with the last letter of the
        // key, before the closing quote; a key at position 0 is treated like an absent one, and
        // the whole text counts.
        std::string kept;
    } cases[] = {
        {"last occurrence", "{\"HashOfContents\": 1, \"HashOfContents\": \"abc\"}", "{\"HashOfContents\": 1, \"HashOfContents"},
        {"at position 0", "HashOfContents\": \"abc\"", "HashOfContents\": \"abc\""},
        {"absent", "{\"Coin\": 1}", "{\"Coin\": 1}"},
        {"empty", "", ""},
    };
    // independentDigest() makes the same cut itself, but a text already cut there stays the same
    // when cut again.
    for (const auto& c : cases)
        EXPECT_EQ(SaveGameFile::Digest(c.text), independentDigest(c.kept)) << c.name;
    // Nothing after the key takes part: not the stored digest, not the whitespace around it.
    EXPECT_EQ(SaveGameFile::Digest("{\"HashOfContents\": \"abc\"}"),
              SaveGameFile::Digest("{\"HashOfContents\"  :\n  \"def\"  }\n"));
    // A literal value, so this check does not rest on two pieces of digest code agreeing with each
    // other.
    EXPECT_EQ(SaveGameFile::Digest(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST_F(SaveGameLoadTest, WrittenTextCarriesTheDigestOfItselfWhateverTheOldDigestHeld)
{
    // The last two contain the key's name. If the old digest were still in the text when the new
    // one is worked out, the last occurrence of the key would lie inside that value and the cut
    // would fall in the wrong place.
    for (const char* old : {"", "0000", "HashOfContents", "\"HashOfContents\": \""}) {
        SaveGameData record = sample();
        record.HashOfContents = old;
        // Write also stores the new digest in the record passed to it, which the next line and the
        // final comparison rely on.
        const std::string text = SaveGameFile::Write(record);
        EXPECT_EQ(record.HashOfContents, independentDigest(text)) << old;
        const auto contents = SaveGameFile::Read(text);
        ASSERT_TRUE(contents) << old;
        EXPECT_TRUE(contents->digestMatches) << old;
        EXPECT_EQ(contents->record, record) << old;
    }
}

}  // namespace
