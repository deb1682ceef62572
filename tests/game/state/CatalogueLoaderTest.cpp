/*
 * Runs the catalogue loader over a three-fruit catalogue written to a temporary file, and checks
 * both what is read and the exact log lines. open() judges the file as a whole and is told which
 * dictionaries to expect; read() then turns each name into a key through fruitOf and each value
 * into a FruitData through readFruit, leaving out what either refuses. reportMissing() comes last,
 * since it compares the finished map with the number of entries expected. The log is shared by the
 * whole process, so the fixture and the loops reset it before they count lines.
 */
#include "engine/core/Log.h"
#include "game/state/CatalogueEntry.h"
#include "game/state/CatalogueLoader.h"
#include "tests/engine/files/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// A small catalogue of its own: fruits by name, each with a label, a weight and an optional ripeness.
enum class Fruit { Fruit1, Fruit2, Fruit3 };

struct FruitData {
    std::string Label;
    // Zero lies below the smallest weight readFruit accepts, so this default cannot be mistaken
    // for a value read from a file.
    std::int32_t Weight = 0;
    // Stands when the file leaves the member out.
    float Ripeness = 0.5f;
};

// Names count from 1 and indices from 0, so "Fruit3" gives 2. The cast relies on the enumerators
// running from 0 without gaps, and the count of 3 has to grow with them.
std::optional<Fruit> fruitOf(std::string_view name)
{
    const std::optional<int> index = CatalogueLoader::numberedIndex(name, "Fruit", 3);
    return index ? std::optional<Fruit>(static_cast<Fruit>(*index)) : std::nullopt;
}

// The way back from fruitOf, used for naming missing entries: index 2 gives "Fruit3".
std::string nameOf(Fruit fruit)
{
    return CatalogueLoader::numberedName("Fruit", static_cast<int>(fruit));
}

// The member calls return nothing to check here; a fault is held in the entry until accepted()
// hands it over as the problem text.
std::optional<FruitData> readFruit(const CatalogueLoader::Json& value, std::string& problem)
{
    CatalogueEntry entry(value);
    FruitData fruit;
    entry.text("Label", fruit.Label);
    // Both limits are allowed: the tests read weights of 1 and of 1000.
    entry.whole("Weight", fruit.Weight, 1, 1000);
    // Optional forgives absence only. A null or a value out of range still costs the whole entry.
    entry.number("Ripeness", fruit.Ripeness, 0.0f, 1.0f, CatalogueEntry::Presence::Optional);
    // Has to follow every member call, because a member that none of them asked for counts as
    // unknown.
    if (!entry.accepted(problem))
        return std::nullopt;
    return fruit;
}

class CatalogueLoaderTest : public ::testing::Test {
protected:
    // Clears lines left by earlier tests; the destructor does the same for those that follow.
    CatalogueLoaderTest() { Log::reset(); }
    ~CatalogueLoaderTest() override { Log::reset(); }

    std::string write(const std::string& text) const
    {
        const std::string path = folder.file("fruit.json");
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before anyone opens it. Binary mode keeps the bytes exactly as given, and a
        // second call replaces the first text.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Opens the file and reads its one dictionary, "FruitDictionary".
    std::map<Fruit, FruitData> load(const std::string& path, bool expectOpen = true) const
    {
        CatalogueLoader catalogue("Fruit catalogue", path);
        EXPECT_EQ(catalogue.open({"FruitDictionary"}), expectOpen);
        // After an expected failure the empty map comes from this helper and not from the loader,
        // so such callers have to judge by the log.
        return expectOpen ? catalogue.read<Fruit, FruitData>("FruitDictionary", fruitOf, readFruit)
                          : std::map<Fruit, FruitData>{};
    }
    static std::vector<std::string> logLines() { return {Log::recentLines().begin(), Log::recentLines().end()}; }

    TempFolder folder;
};

TEST_F(CatalogueLoaderTest, ReadsEveryWellFormedEntryWithoutALogLine)
{
    const auto fruits = load(write(R"({"FruitDictionary": {
        "Fruit1": {"Label": "Apple", "Weight": 180, "Ripeness": 0.9},
        "Fruit3": {"Label": "", "Weight": 1000}
    }})"));
    ASSERT_EQ(fruits.size(), 2u);
    EXPECT_EQ(fruits.at(Fruit::Fruit1).Label, "Apple");
    EXPECT_EQ(fruits.at(Fruit::Fruit1).Weight, 180);
    EXPECT_FLOAT_EQ(fruits.at(Fruit::Fruit1).Ripeness, 0.9f);
    EXPECT_EQ(fruits.at(Fruit::Fruit3).Label, "") << "empty text is text";
    EXPECT_FLOAT_EQ(fruits.at(Fruit::Fruit3).Ripeness, 0.5f) << "an absent optional member keeps its default";
    // Fruit2 is absent, yet nothing is logged: absence is reported only when reportMissing() is
    // called.
    EXPECT_TRUE(logLines().empty());
}

// A file that cannot be read as a whole: one line naming the file, and an empty catalogue.
TEST_F(CatalogueLoaderTest, AnUnreadableFileLeavesTheCatalogueEmptyWithOneLine)
{
    struct Case {
        const char* name;
        std::string text;  // written to the file; empty: no file at all
        const char* says;
    };
    // The oversized text is well-formed JSON with the expected dictionary, so its size is its only
    // fault: the padding alone fills the limit of 1024 * 1024 = 1048576 bytes, and the rest goes
    // past it.
    const std::vector<Case> cases = {
        {"missing", "", "cannot be read"},
        {"not JSON", R"({"FruitDictionary": {)", "is malformed (not JSON"},
        {"an array", R"([{"FruitDictionary": {}}])", "is malformed (not one JSON object)"},
        {"too deep", std::string(100, '[') + std::string(100, ']'), "is malformed"},
        {"too large", "{\"FruitDictionary\": {}, \"pad\": \"" + std::string(CatalogueLoader::MaxFileBytes, 'x') + "\"}",
         "is malformed (larger than 1048576 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::reset();
        // "none.json" is never written, which makes the missing file.
        const std::string path = c.text.empty() ? folder.file("none.json") : write(c.text);
        load(path, false);
        const std::vector<std::string> lines = logLines();
        ASSERT_EQ(lines.size(), 1u);
        const std::string& line = lines.front();
        // rfind with position 0 can match only at the very start, so this tests a prefix.
        EXPECT_EQ(line.rfind("Warning: Fruit catalogue " + path + " ", 0), 0u) << line;
        EXPECT_NE(line.find(c.says), std::string::npos) << line;
        EXPECT_NE(line.find("; it is empty."), std::string::npos) << line;
    }
}

// One bad entry among good ones: one line naming the file and that entry; the others are read.
TEST_F(CatalogueLoaderTest, AMalformedEntryIsLeftOutWithOneLineNamingIt)
{
    struct Case {
        const char* entry;  // the second entry, after a good "Fruit1"
        const char* line;   // what the log says after the file's path
    };
    // 18446744073709551615 is 2^64 - 1. Squeezed into a signed number it would turn into -1 and be
    // reported as below 1, so the expected "above 1000" shows that the size survives. The misspelt
    // "Wieght" breaks two rules at once, and the missing Weight is reported ahead of the unknown
    // member.
    const Case cases[] = {
        {R"("Fruit2": "pear")", R"("Fruit2" is not an object; left out.)"},
        {R"("Fruit2": {"Weight": 5})", R"("Fruit2" has no Label; left out.)"},
        {R"("Fruit2": {"Label": 7, "Weight": 5})", R"("Fruit2" has a Label that is not text; left out.)"},
        {R"("Fruit2": {"Label": "Pear", "Weight": 2.5})", R"("Fruit2" has a Weight that is not a whole number; left out.)"},
        {R"("Fruit2": {"Label": "Pear", "Weight": "5"})", R"("Fruit2" has a Weight that is not a whole number; left out.)"},
        {R"("Fruit2": {"Label": "Pear", "Weight": 0})", R"("Fruit2" has a Weight below 1; left out.)"},
        {R"("Fruit2": {"Label": "Pear", "Weight": 18446744073709551615})", R"("Fruit2" has a Weight above 1000; left out.)"},
        {R"("Fruit2": {"Label": "Pear", "Weight": 5, "Ripeness": 1.5})", R"("Fruit2" has a Ripeness above 1; left out.)"},
        {R"("Fruit2": {"Label": "Pear", "Weight": 5, "Ripeness": null})", R"("Fruit2" has a Ripeness that is not a number; left out.)"},
        {R"("Fruit2": {"Label": "Pear", "Wieght": 5})", R"("Fruit2" has no Weight; left out.)"},
        {R"("Fruit2": {"Label": "Pear", "Weight": 5, "Colour": "green"})", R"("Fruit2" has an unknown member "Colour"; left out.)"},
        {R"("Fruit4": {"Label": "Plum", "Weight": 5})", R"("Fruit4" is no entry of FruitDictionary; left out.)"},
        {R"("Fruit02": {"Label": "Plum", "Weight": 5})", R"("Fruit02" is no entry of FruitDictionary; left out.)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Log::reset();
        // The bad entry is spliced in behind a good one, and the last two braces close the
        // dictionary and the file's object.
        const std::string path =
            write(std::string(R"({"FruitDictionary": {"Fruit1": {"Label": "Apple", "Weight": 180}, )") + c.entry + "}}");
        const auto fruits = load(path);
        EXPECT_EQ(fruits.size(), 1u);
        EXPECT_EQ(fruits.count(Fruit::Fruit1), 1u);
        // Comparing the whole list also proves that there is no second line.
        EXPECT_EQ(logLines(), std::vector<std::string>{"Warning: Fruit catalogue " + path + ": " + c.line});
    }
}

TEST_F(CatalogueLoaderTest, DictionariesThatAreNotThereOrNotKnownAreReported)
{
    struct Case {
        const char* text;
        const char* line;
    };
    // Unlike an unreadable file, these open successfully: a dictionary that is absent, of the
    // wrong kind or empty costs only its own entries.
    const Case cases[] = {
        {R"({})", R"("FruitDictionary" is missing; it has no entries.)"},
        {R"({"FruitDictionary": []})", R"("FruitDictionary" is not an object; it has no entries.)"},
        {R"({"FruitDictionary": {}})", R"("FruitDictionary" has no entries.)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Log::reset();
        const std::string path = write(c.text);
        EXPECT_TRUE(load(path).empty());
        EXPECT_EQ(logLines(), std::vector<std::string>{"Warning: Fruit catalogue " + path + ": " + c.line});
    }

    // An unknown dictionary beside the expected one is reported but does not stop the expected one
    // from being read.
    Log::reset();
    const std::string path =
        write(R"({"VegetableDictionary": {}, "FruitDictionary": {"Fruit1": {"Label": "Apple", "Weight": 1}}})");
    EXPECT_EQ(load(path).size(), 1u);
    EXPECT_EQ(logLines(), std::vector<std::string>{"Warning: Fruit catalogue " + path +
                                                   R"(: "VegetableDictionary" is no part of the catalogue; left out.)"});
}

TEST_F(CatalogueLoaderTest, MissingKeysAreNamedInOneLine)
{
    const std::string path = write(R"({"FruitDictionary": {"Fruit2": {"Label": "Pear", "Weight": 5}}})");
    CatalogueLoader catalogue("Fruit catalogue", path);
    ASSERT_TRUE(catalogue.open({"FruitDictionary"}));
    const auto fruits = catalogue.read<Fruit, FruitData>("FruitDictionary", fruitOf, readFruit);
    // A count of 2 expects Fruit1 and Fruit2, so only Fruit1 is missing; a count of 3 adds Fruit3
    // and turns "is" into "are".
    catalogue.reportMissing(fruits, 2, nameOf);
    catalogue.reportMissing(fruits, 3, nameOf);
    catalogue.reportMissing(fruits, 0, nameOf);  // nothing expected: no line
    EXPECT_EQ(logLines(), (std::vector<std::string>{
                              "Warning: Fruit catalogue " + path + R"(: "Fruit1" is missing.)",
                              "Warning: Fruit catalogue " + path + R"(: "Fruit1", "Fruit3" are missing.)",
                          }));
}

// An entry left out for its fault is not named again among the missing ones.
TEST_F(CatalogueLoaderTest, AMalformedEntryIsNotReportedAgainAsMissing)
{
    const std::string path = write(R"({"FruitDictionary": {"Fruit2": {"Label": "Pear"}}})");
    CatalogueLoader catalogue("Fruit catalogue", path);
    ASSERT_TRUE(catalogue.open({"FruitDictionary"}));
    // This read is what records Fruit2 as left out; the checks below depend on it.
    const auto fruits = catalogue.read<Fruit, FruitData>("FruitDictionary", fruitOf, readFruit);
    EXPECT_TRUE(catalogue.leftOut("Fruit2"));
    EXPECT_FALSE(catalogue.leftOut("Fruit1"));
    // The map lacks Fruit1 and Fruit2 alike, but only Fruit1 is named, because Fruit2 already had
    // its own line.
    catalogue.reportMissing(fruits, 2, nameOf);
    catalogue.reportMissing(fruits, 3, nameOf);
    EXPECT_EQ(logLines(), (std::vector<std::string>{
                              "Warning: Fruit catalogue " + path + R"(: "Fruit2" has no Weight; left out.)",
                              "Warning: Fruit catalogue " + path + R"(: "Fruit1" is missing.)",
                              "Warning: Fruit catalogue " + path + R"(: "Fruit1", "Fruit3" are missing.)",
                          }));
}

TEST(CatalogueNames, NumberedEnumerationValues)
{
    struct Case {
        const char* name;
        std::optional<int> index;
    };
    // With a count of 50 the last name is "Mission50", index 49. Zero, a leading zero, a sign, a
    // trailing space and another case are refused, so each value has exactly one spelling, and the
    // long number is refused without overflowing.
    const Case cases[] = {{"Mission1", 0},         {"Mission50", 49},       {"Mission51", std::nullopt},
                          {"Mission0", std::nullopt}, {"Mission01", std::nullopt}, {"Mission", std::nullopt},
                          {"Mission+1", std::nullopt}, {"Mission1 ", std::nullopt}, {"mission1", std::nullopt},
                          {"Mission99999999999", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(CatalogueLoader::numberedIndex(c.name, "Mission", 50), c.index) << c.name;
    // The first and last index give back the very names accepted above, so the two functions undo
    // each other.
    EXPECT_EQ(CatalogueLoader::numberedName("Mission", 0), "Mission1");
    EXPECT_EQ(CatalogueLoader::numberedName("Mission", 49), "Mission50");
}

}  // namespace
