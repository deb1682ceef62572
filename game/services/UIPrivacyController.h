#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

#include <cstdint>
#include <optional>
#include <string_view>

class AgeGatedServices;
class Button;
class Dropdown;
class InputField;
class PrivacyScreens;
class SceneObject;
class Text;

// The age gate, and the holder of the player's age range, which every other part reads through
// AgeRange(). On a first launch (no range saved) it shows the date-of-birth form and keeps the
// game silent, with no screen up, until the form is submitted; then, or at once when the range is
// known, it starts the services the range allows, starts the music and shows the first screen.
// The range is decided once per launch; a game reset clears the saved one for the next launch.
//
// The form has a portrait and a landscape layout, the one in use following the window's shape.
// Input is read from the layout in use, and what the form writes back (a clamped day or year, the
// month caption, the submit state) goes to both; a change of layout carries what was entered over.
class UIPrivacyController : public Component, public Singleton<UIPrivacyController> {
public:
    enum class AgeRangeType : std::int32_t {
        None = 0,
        YoungerThanThirteen = 1,
        ThirteenToSeventeen = 2,
        EighteenAndOlder = 3,
    };
    // The month dropdown's option index plus one.
    enum class MonthType : std::int32_t {
        January = 1,
        February,
        March,
        April,
        May,
        June,
        July,
        August,
        September,
        October,
        November,
        December,
    };
    enum class LayoutType { Portrait, Landscape };

    static constexpr const char* MonthCaption = "Month";
    // The caption's colour once a month is chosen.
    static constexpr const char* MonthChosenColor = "1F2428";
    // The earliest year of birth the form takes.
    static constexpr int FirstYear = 1900;
    // Object names, for scripts; the month options are the dropdown's name and the month's.
    static constexpr const char* MonthDropdownName = "AgeMonth";
    static constexpr const char* DayInputFieldName = "AgeDay";
    static constexpr const char* YearInputFieldName = "AgeYear";
    static constexpr const char* SubmitButtonName = "AgeSubmit";
    static constexpr const char* PrivacyPolicyButtonName = "PrivacyPolicy";

    // One layout of the form, as the UI builds it.
    struct Layout {
        SceneObject* containerObject = nullptr;
        Text* productNameText = nullptr;
        // The dropdown's caption.
        Text* monthText = nullptr;
        Dropdown* monthDropdown = nullptr;
        InputField* dayInputField = nullptr;
        InputField* yearInputField = nullptr;
        Button* submitButton = nullptr;
        Button* privacyPolicyButton = nullptr;
    };
    // Scene data.
    struct SceneSettings {
        Layout portrait;
        Layout landscape;
        PrivacyScreens* screens = nullptr;
        // The ad and purchase services to start; none without.
        AgeGatedServices* services = nullptr;
        AgeRangeType debugAgeRangeType = AgeRangeType::EighteenAndOlder;
    };

    explicit UIPrivacyController(const SceneSettings& settings);

    static const char* AgeRangeName(AgeRangeType range);
    // The range of a player born in birthYear, by the calendar year alone.
    static AgeRangeType AgeRangeOf(int birthYear, int currentYear);
    // Whether the day can be in the month: 1 to 31, 30 in the short months, and February's 28 or
    // (when the year is a number above 1900 divisible by 4) 29; a year that is no number, or one
    // before 1900, spares the February test.
    static bool ValidDay(int month, std::string_view day, std::string_view year);
    // The text as a whole number in decimal, or nullopt.
    static std::optional<int> WholeNumber(std::string_view text);

    AgeRangeType AgeRange() const { return _ageRangeType; }
    // The range for any reader, through the instance: None where no gate exists (a screen built on
    // its own in a test), which counts as an adult's until the gate answers.
    static AgeRangeType CurrentAgeRange() { return Instance ? Instance->AgeRange() : AgeRangeType::None; }
    // Under 13: no analytics, no purchases, no rating or marketing prompts, no marked objects.
    static bool YoungerThanThirteen() { return CurrentAgeRange() == AgeRangeType::YoungerThanThirteen; }
    bool FormShown() const { return _formShown; }
    LayoutType ActiveLayout() const { return _activeLayout; }
    // The layout in use.
    const Layout& FormLayout() const { return _activeLayout == LayoutType::Portrait ? _portrait : _landscape; }
    const Layout& PortraitLayout() const { return _portrait; }
    const Layout& LandscapeLayout() const { return _landscape; }

    void onCreate() override;
    void onBegin() override;
    // Follows the window's shape while the form is up.
    void tick() override;
    void onDestroy() override;

    // The form when no range is known, else the scene set up and the first screen.
    void DisplayPrivacy();
    void HidePrivacy();
    void SetupPrivacy();
    // Starts the services the range allows, then the music.
    void SetupScene();

    // The controls' handlers: the month as it is picked, the day and the year once an edit ends
    // (a clamp on every keystroke would turn the "1" of "1990" into 1900); each ends with the
    // submit state, which every keystroke updates too.
    void MonthTextOnValidate();
    void DayTextOnValidate();
    void YearTextOnValidate();
    void SubmitPrivacy();
    void VenmarkPrivacyPolicyURL();
    // For debug tools: the range a debug or QA build starts with.
    void SetDebugAgeRangeType(AgeRangeType range) { _debugAgeRangeType = range; }

private:
    static LayoutType WindowLayout();
    // The month index chosen in the layout in use, or nullopt while the caption still asks.
    std::optional<int> ChosenMonth() const;
    void UpdateSubmit();
    void SetSubmitInteractable(bool interactable);
    void WriteDay(int day);
    void WriteYear(int year);
    void ShowLayout(LayoutType layout);
    void CarryOver(const Layout& from, const Layout& to);
    void DisplayFirstUI();
    void bind(const Layout& layout);
    void publishState();

    AgeRangeType _ageRangeType = AgeRangeType::None;
    Layout _portrait;
    Layout _landscape;
    PrivacyScreens* _screens;
    AgeGatedServices* _services;
    AgeRangeType _debugAgeRangeType;
    LayoutType _activeLayout = LayoutType::Portrait;
    bool _formShown = false;
};
