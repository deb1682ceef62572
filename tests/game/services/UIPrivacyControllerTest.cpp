/*
 * Exercises the age gate from its bare rules up to the running form, then the two services that
 * depend on its answer. The rule tests call static functions and need no scene, while the others
 * run on PrivacyTest, whose load() builds the scene and runs the frame in which the gate decides
 * or asks. Whatever that frame depends on, the save, the build or the window, therefore has to be
 * set before load(). Tests then act through the layout in use and read the outcome from the gate,
 * the save record and calls.calls, a list that outlives the scene.
 */
#include "engine/services/AnalyticsService.h"
#include "tests/engine/files/WrittenFile.h"
#include "tests/game/services/PrivacyFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using AgeRangeType = UIPrivacyController::AgeRangeType;
using Calls = std::vector<std::string>;

// The lists are compared whole, so a changed order fails just as a missing call does: services
// first, then the two screen calls.
const Calls Thirteen{"SetupAdNetwork", "CustomBannerPrivacyCheck", "SetupPurchases", "UpdateGameUI", "DisplayFirstUI"};
// One call fewer than Thirteen: purchases are not set up for a child, while the ad network and its
// banner check still are.
const Calls UnderThirteen{"SetupAdNetwork", "CustomBannerPrivacyCheck", "UpdateGameUI", "DisplayFirstUI"};

// --- the rules ------------------------------------------------------------------------------------

TEST(UIPrivacyRulesTest, ValidDayKnowsTheMonthsAndFebruarysYears)
{
    // The year matters for February alone. With an empty or unreadable year February takes even
    // 31, while April and November still refuse it. 1900 divides by 100 but not by 400, so it has
    // no 29 February; 1896 has one.
    const struct {
        int month;
        const char* day;
        const char* year;
        bool valid;
    } cases[] = {
        {5, "31", "1990", true},   {6, "31", "1990", false}, {6, "30", "1990", true},  {11, "31", "", false},
        {1, "0", "1990", false},   {1, "32", "1990", false}, {1, "", "1990", false},   {1, "x", "1990", false},
        {2, "29", "2004", true},   {2, "30", "2004", false}, {2, "29", "2003", false}, {2, "28", "2003", true},
        {2, "29", "1900", false},  {2, "29", "1896", true},  {2, "31", "", true},      {2, "31", "abc", true},
        {4, "31", "abc", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UIPrivacyController::ValidDay(c.month, c.day, c.year), c.valid) << c.month << " " << c.day << " " << c.year;
}

TEST(UIPrivacyRulesTest, TheRangeCountsWholeCalendarYears)
{
    // Only the years are subtracted: 2025 - 2012 = 13 is already in the middle range and 2025 -
    // 2007 = 18 in the oldest. A birth year still to come gives a negative age, -5 for 2030, and
    // falls in the youngest range.
    const struct {
        int born;
        AgeRangeType range;
    } cases[] = {
        {2013, AgeRangeType::YoungerThanThirteen}, {2012, AgeRangeType::ThirteenToSeventeen},
        {2008, AgeRangeType::ThirteenToSeventeen}, {2007, AgeRangeType::EighteenAndOlder},
        {1900, AgeRangeType::EighteenAndOlder},    {2030, AgeRangeType::YoungerThanThirteen},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UIPrivacyController::AgeRangeOf(c.born, 2025), c.range) << c.born;
}

TEST(UIPrivacyRulesTest, AWholeNumberIsDecimalDigitsAndNothingElse)
{
    EXPECT_EQ(UIPrivacyController::WholeNumber("0042"), 42);
    EXPECT_EQ(UIPrivacyController::WholeNumber("-7"), -7);
    // Each text is refused whole, not read up to the first bad character: "4a" does not become 4,
    // nor "1.5" 1. The long row of nines does not fit a 32-bit int and gives no value instead of a
    // wrapped one.
    for (const char* text : {"", " 4", "4 ", "4a", "+4", "99999999999", "1.5"})
        EXPECT_EQ(UIPrivacyController::WholeNumber(text), std::nullopt) << text;
}

// --- the decision ---------------------------------------------------------------------------------

using PrivacyControllerTest = PrivacyTest;

TEST_F(PrivacyControllerTest, AFirstLaunchAsksInPortraitAndStartsNothing)
{
    // No save file was written, so there is no earlier answer and the first frame has to ask.
    load();
    EXPECT_TRUE(gate().FormShown());
    EXPECT_EQ(gate().AgeRange(), AgeRangeType::None);
    EXPECT_TRUE(gate().PortraitLayout().containerObject->activeInHierarchy());
    EXPECT_FALSE(gate().LandscapeLayout().containerObject->activeInHierarchy());
    // The hidden layout is filled in as well, so it is ready if the window turns.
    for (const Layout* layout : {&gate().PortraitLayout(), &gate().LandscapeLayout()}) {
        EXPECT_EQ(layout->productNameText->text(), "Slam Shaft");
        EXPECT_EQ(layout->monthText->text(), "Month");
        EXPECT_FALSE(layout->submitButton->interactable());
    }
    // Not even UpdateGameUI is called: everything waits for the answer.
    EXPECT_EQ(calls.calls, Calls{});
    EXPECT_FALSE(AttributionController::Instance->SetupCalled());
}

TEST_F(PrivacyControllerTest, AKnownRangeStartsWhatItAllowsThenTheFirstScreen)
{
    const struct {
        AgeRangeType range;
        Calls calls;
        bool attribution;
    } cases[] = {
        {AgeRangeType::YoungerThanThirteen, UnderThirteen, false},
        {AgeRangeType::ThirteenToSeventeen, Thirteen, true},
        {AgeRangeType::EighteenAndOlder, Thirteen, true},
    };
    for (const auto& c : cases) {
        saveRange(static_cast<int>(c.range));
        // The recorder belongs to the fixture, so without this the second round would still hold
        // the calls of the first.
        calls.calls.clear();
        load();
        const int range = static_cast<int>(c.range);
        EXPECT_FALSE(gate().FormShown()) << range;
        EXPECT_EQ(gate().AgeRange(), c.range);
        EXPECT_EQ(calls.calls, c.calls) << range;
        // Attribution is a real component in the scene and not part of the recorded calls, so it
        // is checked on its own.
        EXPECT_EQ(AttributionController::Instance->SetupCalled(), c.attribution) << range;
        EXPECT_EQ(marked->activeSelf(), c.range != AgeRangeType::YoungerThanThirteen) << range;
        engine.scene().destroyAll();
    }
}

// Builds for testing never ask: they play as an adult, whatever the save says.
TEST_F(PrivacyControllerTest, DebugAndQABuildsUseTheDebugRange)
{
    for (const char* build : {"DebugBuild", "QABuild"}) {
        useBuild(build);
        // The youngest range is the one whose calls differ from the expected list, so a build that
        // obeyed the save would fail here.
        saveRange(static_cast<int>(AgeRangeType::YoungerThanThirteen));
        calls.calls.clear();
        load();
        EXPECT_FALSE(gate().FormShown()) << build;
        EXPECT_EQ(gate().AgeRange(), AgeRangeType::EighteenAndOlder) << build;
        EXPECT_EQ(calls.calls, Thirteen) << build;
        engine.scene().destroyAll();
    }
}

// --- the form -------------------------------------------------------------------------------------

TEST_F(PrivacyControllerTest, SubmitIsEnabledExactlyForAChosenMonthAndARealDay)
{
    load();
    year("2004");
    day("30");
    EXPECT_FALSE(submitEnabled()) << "no month yet";
    pickMonth(1);  // January: the index the dropdown already had, still a pick
    EXPECT_EQ(form().monthText->text(), "January");
    EXPECT_TRUE(submitEnabled());
    pickMonth(2);
    EXPECT_FALSE(submitEnabled()) << "30 February: a month change does not clamp the day";
    // Entering the day again ends an edit, and only that clamps: 30 becomes 29, the date is real
    // and the button comes on.
    day("30");
    EXPECT_EQ(form().dayInputField->text(), "29") << "2004 is a leap year";
    EXPECT_TRUE(submitEnabled());
    pickMonth(4);
    day("");
    EXPECT_FALSE(submitEnabled()) << "no day";
    // setText without the onDeselect that enter() adds stands for typing still going on, before
    // any clamping.
    form().dayInputField->setText("3");
    EXPECT_TRUE(submitEnabled()) << "every keystroke updates the state";
    // 3 April needs no year to be a valid day, so it is the empty year itself that disables the
    // button.
    form().yearInputField->setText("");
    EXPECT_FALSE(submitEnabled()) << "no year";
}

TEST_F(PrivacyControllerTest, TheDayAndYearAreClampedWhenTheirEditEnds)
{
    load();
    // An empty year clamps February to 28, although ValidDay lets it pass. A day already in range
    // keeps its text as typed, so "07" is not rewritten as "7".
    const struct {
        int month;
        const char* year;
        const char* day;
        const char* dayShown;
    } days[] = {
        {5, "1990", "0", "1"},   {5, "1990", "35", "31"}, {6, "1990", "31", "30"}, {2, "2004", "30", "29"},
        {2, "2003", "30", "28"}, {2, "1900", "29", "28"}, {2, "", "29", "28"},     {3, "1990", "07", "07"},
    };
    for (const auto& c : days) {
        // The day goes in last because its clamp uses the month and year that stand when its edit
        // ends: 30 February becomes 29 for 2004 but 28 for 2003.
        pickMonth(c.month);
        year(c.year);
        day(c.day);
        EXPECT_EQ(form().dayInputField->text(), c.dayShown) << c.month << " " << c.day << " " << c.year;
    }
    // The typed "1" of 1990 stands while the edit goes on; leaving the field clamps.
    form().yearInputField->onSelect();
    form().yearInputField->setText("1");
    EXPECT_EQ(form().yearInputField->text(), "1");
    form().yearInputField->onDeselect();
    EXPECT_EQ(form().yearInputField->text(), "1900");
    year("1850");
    EXPECT_EQ(form().yearInputField->text(), "1900");
    // The fixture's simulated clock stands in 2025, which keeps this upper limit the same on
    // whatever day the test runs.
    year("2031");
    EXPECT_EQ(form().yearInputField->text(), "2025") << "the current year of the clock";
}

TEST_F(PrivacyControllerTest, TheLayoutFollowsTheWindowAndWhatIsWrittenBackReachesBoth)
{
    window(1280, 720);
    load();
    EXPECT_EQ(gate().ActiveLayout(), UIPrivacyController::LayoutType::Landscape);
    EXPECT_TRUE(gate().LandscapeLayout().containerObject->activeInHierarchy());
    EXPECT_FALSE(gate().PortraitLayout().containerObject->activeInHierarchy());
    pickMonth(5);
    day("35");
    year("1850");
    // The steps above were made on the landscape layout. The hidden one must show the clamped
    // values, 31 for 35 and 1900 for 1850, not the typed ones.
    const Layout& portrait = gate().PortraitLayout();
    EXPECT_EQ(portrait.monthText->text(), "May");
    EXPECT_EQ(portrait.monthText->color(), Color::fromBytes(0x1F, 0x24, 0x28));
    EXPECT_EQ(portrait.dayInputField->text(), "31");
    EXPECT_EQ(portrait.yearInputField->text(), "1900");
    EXPECT_TRUE(portrait.submitButton->interactable());

    // Turned to portrait halfway through: what was typed and not written back comes along.
    form().dayInputField->setText("12");
    window(450, 800);
    // The switch happens in a frame, not at the moment the window changes.
    frames(1);
    EXPECT_EQ(gate().ActiveLayout(), UIPrivacyController::LayoutType::Portrait);
    EXPECT_FALSE(gate().LandscapeLayout().containerObject->activeInHierarchy());
    // form() now returns the portrait layout, so this reads a different field from the one typed
    // into.
    EXPECT_EQ(form().dayInputField->text(), "12");
    EXPECT_EQ(form().monthText->text(), "May");
    EXPECT_TRUE(submitEnabled());
}

TEST_F(PrivacyControllerTest, SubmitDecidesByTheYearAloneSavesAndStarts)
{
    load();
    // Born on 31 December thirteen years before: 13 on 1 January, by the calendar year.
    pickMonth(12);
    day("31");
    year("2012");
    form().submitButton->click();
    EXPECT_EQ(gate().AgeRange(), AgeRangeType::ThirteenToSeventeen);
    // The record keeps the range as a plain number, so renumbering the enumeration would change
    // what existing saves mean.
    EXPECT_EQ(record().AgeRangeType, 2);
    EXPECT_FALSE(gate().FormShown());
    EXPECT_FALSE(gate().PortraitLayout().containerObject->activeInHierarchy());
    EXPECT_EQ(calls.calls, Thirteen);
    // Parsing the file again covers the write itself, not just the record in memory.
    const auto saved = SaveGameData::FromJsonText(readWrittenFile(data.file("GameData.dat")).value_or(""));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->AgeRangeType, 2);

    // Decided once: nothing more comes of the form.
    gate().SubmitPrivacy();
    // A second decision would have appended the five calls again.
    EXPECT_EQ(calls.calls, Thirteen);
}

TEST_F(PrivacyControllerTest, AChildIsDecidedAndKeptFromWhatIsNotForChildren)
{
    load();
    pickMonth(3);
    day("7");
    // 2025 - 2015 = 10, so the youngest range applies.
    year("2015");
    form().submitButton->click();
    EXPECT_EQ(gate().AgeRange(), AgeRangeType::YoungerThanThirteen);
    EXPECT_EQ(calls.calls, UnderThirteen);
    EXPECT_FALSE(AttributionController::Instance->SetupCalled());
    EXPECT_FALSE(marked->activeSelf());
    // Switched on again later, it goes off again.
    marked->setActive(true);
    // No frame runs between the two lines: the object goes off as part of being switched on, not
    // at a later update.
    EXPECT_FALSE(marked->activeSelf());
}

TEST_F(PrivacyControllerTest, ThePrivacyPolicyOpensTheDeploymentsAddress)
{
    load();
    form().privacyPolicyButton->click();
    // The fixture turns links off, yet the address is still recorded; it comes from the deployment
    // file that useBuild() wrote.
    EXPECT_EQ(Application::openedLinks(), std::vector<std::string>{"https://privacy.example/policy"});
    // Reading the policy guards against taps but decides nothing: no service starts.
    EXPECT_EQ(calls.calls, Calls{"GuardTaps"});
}

// --- analytics and attribution --------------------------------------------------------------------

TEST_F(PrivacyControllerTest, AnalyticsHoldsEverythingBackForAChild)
{
    load();
    AnalyticsController::Send("UITutorial");
    EXPECT_EQ(AnalyticsController::Instance->Events().size(), 1u) << "before the answer, events go";
    // The second launch works over the same data folder, so what the first one sent is still there
    // to count.
    engine.scene().destroyAll();

    saveRange(static_cast<int>(AgeRangeType::YoungerThanThirteen));
    load();
    AnalyticsController::Send("UIGame");
    AnalyticsController::Send("UIGameOver");
    EXPECT_TRUE(AnalyticsController::Instance->Events().empty());
    EXPECT_EQ(AnalyticsController::Instance->Suppressed(), 2);
    // The controller's own event list starts empty with the new scene, but the service's count
    // carries over: one line from before, none from the two held back.
    EXPECT_EQ(AnalyticsController::Instance->Service()->lineCount(), 1u) << "only the first launch's event";
}

TEST_F(PrivacyControllerTest, TheAttributionIdLosesItsWhiteSpace)
{
    // The component is made directly, without load(), because cleaning the id needs neither the
    // gate nor the save.
    SceneObject& object = engine.scene().createObject("Attribution");
    AttributionController& attribution =
        object.addComponent<AttributionController>(AttributionController::SceneSettings{true, " ab c\t-12\n"});
    // White space goes from the middle as well as the ends, tab and line break included, while the
    // hyphen stays.
    EXPECT_EQ(attribution.AppGUID(), "abc-12");
    EXPECT_TRUE(attribution.AttributionEnabled());
}

}  // namespace
