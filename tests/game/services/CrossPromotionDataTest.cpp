/*
 * Feeds JSON text to CrossPromotionData::FromJson and checks which games come out. Text that is
 * not a JSON object gives no value at all, while an object gives a list, possibly empty, of the
 * entries with a usable Pid. listOf() wraps the entries under test in the outer object, and
 * pidsOf() reduces the result to its ids for comparison.
 */
#include "game/services/CrossPromotionData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Comparing ids alone shows a dropped, reordered or merged entry in one check.
std::vector<std::int32_t> pidsOf(const CrossPromotionData& data)
{
    std::vector<std::int32_t> pids;
    for (const CrossPromotionGameData& game : data.CrossPromotionGameDataList)
        pids.push_back(game.Pid);
    return pids;
}

// The text is pasted in as it stands, so callers supply the commas between entries.
std::string listOf(const std::string& games)
{
    return R"({"CrossPromotionGameDataList": [)" + games + "]}";
}

TEST(CrossPromotionDataTest, ReadsTheGamesInTheirOrderDuplicatesIncluded)
{
    // The unknown member "Name" does no harm, and the second 7 is kept although its image differs.
    // A missing address reads as an empty string and does not cost the game its place.
    const std::optional<CrossPromotionData> data = CrossPromotionData::FromJson(listOf(
        R"({"Pid": 7, "ImageURL": "https://a.example/7.png", "RedirectURL": "https://store.example/7", "Name": "x"},
           {"Pid": 3}, {"Pid": 7, "ImageURL": "https://a.example/other.png"}, {"Pid": 5})"));
    ASSERT_TRUE(data);
    EXPECT_EQ(pidsOf(*data), (std::vector<std::int32_t>{7, 3, 7, 5}));
    const CrossPromotionGameData& first = data->CrossPromotionGameDataList[0];
    EXPECT_EQ(first.ImageURL, "https://a.example/7.png");
    EXPECT_EQ(first.RedirectURL, "https://store.example/7");
    EXPECT_EQ(data->CrossPromotionGameDataList[1].ImageURL, "");
}

TEST(CrossPromotionDataTest, AnswersOfTheWrongShapeOfferNothingThatCannotBeShown)
{
    // `data` tells whether a value comes back at all, `pids` what it then holds. A Pid has to be
    // checked before it is narrowed: 4294967297 cut to 32 bits would be 1, 7.5 cut to an integer
    // would be 7, and true could pass for 1. One bad entry drops out alone, as the last case shows
    // with 3 and 5.
    const struct {
        std::string body;
        bool data;
        std::vector<std::int32_t> pids;
    } cases[] = {
        {"<html>Service unavailable</html>", false, {}},
        {"", false, {}},
        {"[1, 2, 3]", false, {}},
        {std::string(100, '[') + std::string(100, ']'), false, {}},
        {R"({"Games": []})", true, {}},
        {R"({"CrossPromotionGameDataList": {"Pid": 3}})", true, {}},
        {listOf(R"({"Pid": "3001", "ImageURL": 5, "RedirectURL": null})"), true, {}},
        {listOf(R"({"Pid": 0}, {"Pid": -4}, {"Pid": 7.5}, {"Pid": 4294967297}, {"Pid": true}, 12, "x", null)"),
         true,
         {}},
        {listOf(R"({"Pid": 3}, {"Pid": "4"}, {"Pid": 5})"), true, {3, 5}},
    };
    for (const auto& c : cases) {
        const std::optional<CrossPromotionData> data = CrossPromotionData::FromJson(c.body);
        // Stops the test on a mismatch. The message quotes at most 80 characters of the body.
        ASSERT_EQ(data.has_value(), c.data) << c.body.substr(0, 80);
        if (data) {
            EXPECT_EQ(pidsOf(*data), c.pids) << c.body;
        }
    }
}

TEST(CrossPromotionDataTest, MembersOfAnotherTypeOrTooLongKeepTheirDefaults)
{
    // The prefix comes on top of MaxURLLength letters, so the address is over the limit by the
    // prefix's length.
    const std::string longAddress = "https://a.example/" + std::string(CrossPromotionData::MaxURLLength, 'a');
    const std::optional<CrossPromotionData> data = CrossPromotionData::FromJson(
        listOf(R"({"Pid": 3, "ImageURL": 5, "RedirectURL": ["https://store.example/3"]}, {"Pid": 4, "ImageURL": ")" +
               longAddress + R"(", "RedirectURL": "https://store.example/4"})"));
    ASSERT_TRUE(data);
    ASSERT_EQ(data->CrossPromotionGameDataList.size(), 2u);
    EXPECT_EQ(data->CrossPromotionGameDataList[0].ImageURL, "");
    EXPECT_EQ(data->CrossPromotionGameDataList[0].RedirectURL, "");
    EXPECT_EQ(data->CrossPromotionGameDataList[1].ImageURL, "");
    // The overlong image address is dropped by itself; its game and the game's other address stay.
    EXPECT_EQ(data->CrossPromotionGameDataList[1].RedirectURL, "https://store.example/4");
}

TEST(CrossPromotionDataTest, TenThousandGamesGiveTheFirstHundred)
{
    std::string games;
    for (int pid = 1; pid <= 10000; ++pid)
        games += (pid > 1 ? ",{\"Pid\":" : "{\"Pid\":") + std::to_string(pid) + "}";
    const std::optional<CrossPromotionData> data = CrossPromotionData::FromJson(listOf(games));
    ASSERT_TRUE(data);
    // Stopping here on a wrong size keeps back() off an empty list. The last Pid then shows that
    // the first entries are kept, not the last ones, and fixes the limit at 100.
    ASSERT_EQ(data->CrossPromotionGameDataList.size(), CrossPromotionData::MaxGames);
    EXPECT_EQ(data->CrossPromotionGameDataList.back().Pid, 100);
}

}  // namespace
