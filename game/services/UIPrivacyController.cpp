/*
 * Asks for a date of birth when no age range is known, turns it into a range, and starts the game
 * with the services that range allows. onCreate settles the starting range, and onBegin lets
 * DisplayPrivacy choose between the form and the direct path through SetupScene to the first
 * screen. While the form is up, the controls of both layouts feed the same handlers, which read
 * the layout in use, write corrections to both and end in UpdateSubmit. SubmitPrivacy parses the
 * fields again, saves the range and joins the direct path. The input handlers, the submit and tick
 * do nothing unless _formShown is set.
 */
#include "game/services/UIPrivacyController.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioController.h"
#include "game/services/AgeGatedServices.h"
#include "game/services/AttributionController.h"
#include "game/services/PrivacyScreens.h"
#include "game/services/SceneObjectDisabledOnUnderAge.h"
#include "game/state/DeploymentSettings.h"
#include "game/state/GameController.h"
#include "game/state/SaveGameController.h"
#include "game/util/ColorExtension.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

using AgeRangeType = UIPrivacyController::AgeRangeType;

namespace {

// Months count from 1 here, so a dropdown index needs one added first. February is left out
// because its length depends on the year; callers test it separately.
bool shortMonth(int month)
{
    return month == 4 || month == 6 || month == 9 || month == 11;
}

// A saved number that names no range (an old or edited file) counts as not yet asked.
AgeRangeType savedRange()
{
    // Without a save controller the number is 0, which is None and leads to the form. A saved 3 is
    // EighteenAndOlder, while 4 or -1 falls back to None.
    const SaveGameController* save = SaveGameController::Instance;
    const std::int32_t saved = save ? save->SaveGameData().AgeRangeType : 0;
    return saved >= 0 && saved <= static_cast<std::int32_t>(AgeRangeType::EighteenAndOlder)
               ? static_cast<AgeRangeType>(saved)
               : AgeRangeType::None;
}

bool testBuild()
{
    // The deployment settings answer when no GameController instance exists, so the build type can
    // be told either way.
    const GameController::BuildType build = GameController::Instance ? GameController::Instance->Build()
                                                                      : GameController::BuildOf(DeploymentSettings::current());
    return build == GameController::BuildType::DebugBuild || build == GameController::BuildType::QABuild;
}

}  // namespace

UIPrivacyController::UIPrivacyController(const SceneSettings& settings)
    : _portrait(settings.portrait),
      _landscape(settings.landscape),
      _screens(settings.screens),
      _services(settings.services),
      _debugAgeRangeType(settings.debugAgeRangeType)
{
}

const char* UIPrivacyController::AgeRangeName(AgeRangeType range)
{
    switch (range) {
    case AgeRangeType::None: return "None";
    case AgeRangeType::YoungerThanThirteen: return "YoungerThanThirteen";
    case AgeRangeType::ThirteenToSeventeen: return "ThirteenToSeventeen";
    case AgeRangeType::EighteenAndOlder: return "EighteenAndOlder";
    }
    // Reached only by a value outside the enumeration, such as a number cast to it.
    return "None";
}

AgeRangeType UIPrivacyController::AgeRangeOf(int birthYear, int currentYear)
{
    // Month and day do not count: a player born in December has the whole year from 1 January.
    const int age = currentYear - birthYear;
    // With 2024 as the current year, 2012 gives 12 and the youngest range, 2011 gives 13 and the
    // middle one, 2006 gives 18 and the oldest. A birth year after the current one gives a
    // negative age and so the youngest range.
    if (age <= 12)
        return AgeRangeType::YoungerThanThirteen;
    return age <= 17 ? AgeRangeType::ThirteenToSeventeen : AgeRangeType::EighteenAndOlder;
}

std::optional<int> UIPrivacyController::WholeNumber(std::string_view text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no white space and takes no plus sign, but it does take a minus, so "-5"
    // reads as -5 and callers must check the range themselves. It stops at the first character
    // that is no digit: for "12a" stop is not the end, and the text is refused. A number too large
    // for int comes back as an error, not as a wrapped value.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

bool UIPrivacyController::ValidDay(int month, std::string_view day, std::string_view year)
{
    // An unreadable day fails at once, whereas an unreadable year only skips the February test
    // below. The month is numbered from 1.
    const std::optional<int> d = WholeNumber(day);
    if (!d || *d < 1 || *d > 31)
        return false;
    if (shortMonth(month) && *d > 30)
        return false;
    const std::optional<int> y = WholeNumber(year);
    if (!y || *y < FirstYear || month != static_cast<int>(MonthType::February))
        return true;
    // FirstYear itself is kept out of the leap years although 1900 divides by 4: 29 February fails
    // for 1900 and passes for 1904. DayTextOnValidate uses the same rule, so a day it has clamped
    // passes here as long as month and year stay the same.
    const bool leap = *y > FirstYear && *y % 4 == 0;
    return *d <= (leap ? 29 : 28);
}

// --- lifecycle -----------------------------------------------------------------------------------

void UIPrivacyController::onCreate()
{
    // Done before the instance check, so the form of a gate that stays idle is hidden as well.
    for (const Layout* layout : {&_portrait, &_landscape}) {
        layout->containerObject->setActive(false);
        layout->monthText->setText(MonthCaption);
    }
    // A gate a later scene brings is left standing, idle: the launch's gate has decided.
    if (Instance)
        return;
    // From here on the static readers of the age range answer from this gate. Only this gate binds
    // its controls, so those of an idle one trigger nothing here.
    Instance = this;
    bind(_portrait);
    bind(_landscape);
    if (AudioController* audio = AudioController::Instance)
        audio->StopAudio();
    // A debug or QA build ignores the saved range and starts from the debug one; setting that to
    // None brings up the form in such a build.
    _ageRangeType = testBuild() ? _debugAgeRangeType : savedRange();
    publishState();
}

void UIPrivacyController::onBegin()
{
    // The launch's gate has decided already when a later scene brings another.
    if (Instance == this)
        DisplayPrivacy();
}

void UIPrivacyController::tick()
{
    if (!_formShown)
        return;
    // ShowLayout updates _activeLayout, so a change of shape is handled once and the following
    // ticks find nothing to do.
    const LayoutType window = WindowLayout();
    if (window != _activeLayout)
        ShowLayout(window);
}

void UIPrivacyController::onDestroy()
{
    _formShown = false;
    // The published readers capture this object, so they have to be withdrawn before it is gone.
    // The engine itself may no longer exist at this point.
    if (Engine* engine = Engine::instance())
        engine->state().unpublish(this);
}

// Called once for each layout. The handlers are not told which layout raised the event; they go by
// FormLayout(), so both can share them. Typing only refreshes the submit state, and the clamps
// wait for the end of an edit.
void UIPrivacyController::bind(const Layout& layout)
{
    layout.monthDropdown->onValueChanged().addListener([this](int) { MonthTextOnValidate(); });
    for (InputField* field : {layout.dayInputField, layout.yearInputField})
        field->onValueChanged().addListener([this](const std::string&) { UpdateSubmit(); });
    layout.dayInputField->onEndEdit().addListener([this](const std::string&) { DayTextOnValidate(); });
    layout.yearInputField->onEndEdit().addListener([this](const std::string&) { YearTextOnValidate(); });
    layout.submitButton->onClick().addListener([this] { SubmitPrivacy(); });
    layout.privacyPolicyButton->onClick().addListener([this] { VenmarkPrivacyPolicyURL(); });
}

// --- showing and deciding ------------------------------------------------------------------------

void UIPrivacyController::DisplayPrivacy()
{
    // A known range skips the form altogether: the services and music start, then the first screen
    // appears, in the same order as after a submit.
    if (_ageRangeType != AgeRangeType::None) {
        SetupScene();
        DisplayFirstUI();
        return;
    }
    // Must be set before FormLayout() is used, since that picks the container to show by this
    // field.
    _activeLayout = WindowLayout();
    FormLayout().containerObject->setActive(true);
    _formShown = true;
    SetupPrivacy();
}

void UIPrivacyController::HidePrivacy()
{
    // First, so the edit that a deactivated field ends asks nothing more of the form.
    _formShown = false;
    // Both are switched off, whichever was in use, so the caller need not know the current layout.
    _portrait.containerObject->setActive(false);
    _landscape.containerObject->setActive(false);
}

void UIPrivacyController::SetupPrivacy()
{
    // The range stays None until SubmitPrivacy decides it, so CurrentAgeRange() gives None to
    // anyone who asks while the form is up.
    _ageRangeType = AgeRangeType::None;
    for (const Layout* layout : {&_portrait, &_landscape})
        layout->productNameText->setText(Application::productName());
    // Nothing has been entered yet; UpdateSubmit enables the button once month, day and year
    // together pass.
    SetSubmitInteractable(false);
}

void UIPrivacyController::SetupScene()
{
    // Needs _ageRangeType decided beforehand, because the marked objects read it back through the
    // static accessor. Both callers see to that: DisplayPrivacy comes here only with a range other
    // than None, and AgeRangeOf never returns None.
    switch (_ageRangeType) {
    case AgeRangeType::YoungerThanThirteen: {
        std::vector<SceneObjectDisabledOnUnderAge*> marked;
        // Objects that started while the range was still None left themselves active, so they are
        // asked again now that it is known.
        sceneObject().scene().findObjectsOfType(marked);
        for (SceneObjectDisabledOnUnderAge* object : marked)
            object->DisabledOnUnderAge();
        // Ads are set up for this range too, but SetupPurchases and the attribution set-up are
        // left out; they belong to the older ranges only.
        if (_services) {
            _services->SetupAdNetwork();
            _services->CustomBannerPrivacyCheck();
        }
        break;
    }
    case AgeRangeType::ThirteenToSeventeen:
    case AgeRangeType::EighteenAndOlder:
        if (_services) {
            _services->SetupAdNetwork();
            _services->CustomBannerPrivacyCheck();
            _services->SetupPurchases();
        }
        if (AttributionController* attribution = AttributionController::Instance)
            attribution->Setup();
        break;
    case AgeRangeType::None: break;
    }
    // Follows the service set-up and comes before the music, so the controls and volumes are
    // brought in line with the save record before anything plays.
    if (_screens)
        _screens->UpdateGameUI();
    if (AudioController* audio = AudioController::Instance) {
        // Whatever background music is playing ends first, so the opening track does not sound
        // over another.
        audio->StopAllBackgroundMusic();
        audio->PlayBackgroundMusic(audio->FirstBackgroundMusicToPlay());
    }
}

void UIPrivacyController::DisplayFirstUI()
{
    if (_screens)
        _screens->DisplayFirstUI();
}

void UIPrivacyController::SubmitPrivacy()
{
    // HidePrivacy clears this flag at the end of a successful submit, so a second click cannot
    // decide the range again.
    if (!_formShown)
        return;
    const Layout& layout = FormLayout();
    // The texts are read afresh instead of relying on the submit button's state. The dropdown's
    // index gets one added: index 1 with "29" and "2004" asks for 29 February 2004.
    const std::optional<int> day = WholeNumber(layout.dayInputField->text());
    const std::optional<int> year = WholeNumber(layout.yearInputField->text());
    const std::optional<DateTime> birth =
        day && year ? DateTime::fromFields(*year, layout.monthDropdown->value() + 1, *day) : std::nullopt;
    // The submit state lets no impossible date through; should one come anyway, nothing is decided.
    if (!birth)
        return;
    // Only the year affects the range; day and month serve to prove that the date exists.
    _ageRangeType = AgeRangeOf(birth->year(), DateTime::now().year());
    // Saved before any service starts, so the choice is already handed to the save record if
    // something later in the start goes wrong. Without a save controller the range holds for this
    // launch only.
    if (SaveGameController* save = SaveGameController::Instance) {
        save->SaveGameData().AgeRangeType = static_cast<std::int32_t>(_ageRangeType);
        save->SaveGame();
    }
    // The form stays up while the services are set up, and the first screen is asked for only
    // after it is hidden.
    SetupScene();
    HidePrivacy();
    DisplayFirstUI();
}

void UIPrivacyController::VenmarkPrivacyPolicyURL()
{
    const std::string& url = DeploymentSettings::current().privacyPolicyUrl();
    // A build without the address set opens nothing rather than an empty link.
    if (url.empty())
        return;
    Application::openURL(url);
    // The browser takes a moment to come up: a second tap meanwhile is not a second visit.
    if (_screens)
        _screens->GuardTaps(0.0f);
}

// --- the controls --------------------------------------------------------------------------------

std::optional<int> UIPrivacyController::ChosenMonth() const
{
    const Layout& layout = FormLayout();
    // The dropdown holds an index even before the player picks, so the index cannot tell "not
    // chosen" from the first month. The caption can: while it still reads MonthCaption, there is
    // no choice.
    if (layout.monthText->text() == MonthCaption)
        return std::nullopt;
    return layout.monthDropdown->value();
}

void UIPrivacyController::MonthTextOnValidate()
{
    if (!_formShown)
        return;
    const Color chosen = ColorExtension::HexToColor(MonthChosenColor);
    const int month = FormLayout().monthDropdown->value();
    // Both layouts are written, the one that raised the event included. Setting the value without
    // notifying keeps this handler from calling itself. The day is not clamped here: "31" stays
    // when the month changes to April, and UpdateSubmit disables the button instead.
    for (const Layout* layout : {&_portrait, &_landscape}) {
        layout->monthDropdown->setValueWithoutNotify(month);
        layout->monthText->setColor(chosen);
    }
    UpdateSubmit();
}

void UIPrivacyController::DayTextOnValidate()
{
    if (!_formShown)
        return;
    const Layout& layout = FormLayout();
    // Text that is no number is left as typed, and only the submit state reacts to it.
    if (const std::optional<int> day = WholeNumber(layout.dayInputField->text())) {
        // Before a month is picked this takes the dropdown's current index, so the clamp may
        // follow a month the player has not chosen; the submit stays disabled until then.
        const int month = layout.monthDropdown->value() + 1;
        int clamped = *day;
        if (clamped < 1) {
            clamped = 1;
        } else if (clamped >= 29 && month == static_cast<int>(MonthType::February)) {
            // February comes before the general limits, so "31" becomes 29 with the year 2004 and
            // 28 with 2005. A missing or unreadable year counts as no leap year. In April "45"
            // becomes 30, in May 31, and "0" becomes 1 in any month.
            const std::optional<int> year = WholeNumber(layout.yearInputField->text());
            clamped = year && *year != FirstYear && *year % 4 == 0 ? 29 : 28;
        } else if (clamped >= 31 && shortMonth(month)) {
            clamped = 30;
        } else if (clamped >= 32) {
            clamped = 31;
        }
        // The text is rewritten only when the number changes, so "07" stays as typed.
        if (clamped != *day)
            WriteDay(clamped);
    }
    UpdateSubmit();
}

void UIPrivacyController::YearTextOnValidate()
{
    if (!_formShown)
        return;
    if (const std::optional<int> year = WholeNumber(FormLayout().yearInputField->text())) {
        // "1850" becomes 1900, and a year still to come becomes the current one. The day is not
        // adjusted to the new year: 29 February stays in the field when 2004 turns into 2005, and
        // the submit state goes off.
        const int clamped = std::clamp(*year, FirstYear, DateTime::now().year());
        if (clamped != *year)
            WriteYear(clamped);
    }
    UpdateSubmit();
}

// Every edit ends here, so the button always reflects the three entries as a whole. The month is
// tested first because an empty optional must not be dereferenced in the ValidDay call.
void UIPrivacyController::UpdateSubmit()
{
    if (!_formShown)
        return;
    const Layout& layout = FormLayout();
    const std::optional<int> month = ChosenMonth();
    const std::string& day = layout.dayInputField->text();
    const std::string& year = layout.yearInputField->text();
    // Both texts must be numbers: a year that is none would pass ValidDay, and could not be read.
    SetSubmitInteractable(month && WholeNumber(day) && WholeNumber(year) && ValidDay(*month + 1, day, year));
}

void UIPrivacyController::SetSubmitInteractable(bool interactable)
{
    // Both buttons are set, so a change of layout shows the right state without CarryOver copying
    // it.
    _portrait.submitButton->setInteractable(interactable);
    _landscape.submitButton->setInteractable(interactable);
}

void UIPrivacyController::WriteDay(int day)
{
    const std::string text = std::to_string(day);
    // Written without notifying, because the value-changed listener would run UpdateSubmit while
    // only one layout holds the new day. The calling handler runs it once afterwards.
    _portrait.dayInputField->setTextWithoutNotify(text);
    _landscape.dayInputField->setTextWithoutNotify(text);
}

void UIPrivacyController::WriteYear(int year)
{
    const std::string text = std::to_string(year);
    _portrait.yearInputField->setTextWithoutNotify(text);
    _landscape.yearInputField->setTextWithoutNotify(text);
}

// --- the layouts ---------------------------------------------------------------------------------

UIPrivacyController::LayoutType UIPrivacyController::WindowLayout()
{
    const Application::Screen& screen = Application::screen();
    // A square window counts as portrait.
    return screen.windowWidth > screen.windowHeight ? LayoutType::Landscape : LayoutType::Portrait;
}

void UIPrivacyController::ShowLayout(LayoutType layout)
{
    // This reference is bound to the layout member itself, so it still means the old layout after
    // _activeLayout changes below.
    const Layout& from = FormLayout();
    const Layout& to = layout == LayoutType::Portrait ? _portrait : _landscape;
    CarryOver(from, to);
    // The new layout is in use before the old one goes, so an edit its going ends reads the new.
    _activeLayout = layout;
    to.containerObject->setActive(true);
    from.containerObject->setActive(false);
}

void UIPrivacyController::CarryOver(const Layout& from, const Layout& to)
{
    // The caption is copied after the index, so a form with no month chosen still reads
    // MonthCaption in the new layout and ChosenMonth() keeps returning nullopt. Nothing here
    // notifies, as the entries are the same and need no new check.
    to.monthDropdown->setValueWithoutNotify(from.monthDropdown->value());
    to.monthText->setText(from.monthText->text());
    to.monthText->setColor(from.monthText->color());
    to.dayInputField->setTextWithoutNotify(from.dayInputField->text());
    to.yearInputField->setTextWithoutNotify(from.yearInputField->text());
}

// --- state dump ----------------------------------------------------------------------------------

void UIPrivacyController::publishState()
{
    using Json = nlohmann::ordered_json;
    StateRegistry& state = Engine::instance()->state();
    // Each entry is a function that reads the field when it is called, so later changes need no
    // second publish. The form's entries go through FormLayout() and thus follow the layout in
    // use. Passing this as owner is what lets onDestroy withdraw them together.
    state.publish("privacy.ageRange", this, [this] { return Json(AgeRangeName(_ageRangeType)); });
    state.publish("privacy.formShown", this, [this] { return Json(_formShown); });
    state.publish("privacy.layout", this,
                  [this] { return Json(_activeLayout == LayoutType::Portrait ? "Portrait" : "Landscape"); });
    state.publish("privacy.month", this, [this] { return Json(FormLayout().monthText->text()); });
    state.publish("privacy.day", this, [this] { return Json(FormLayout().dayInputField->text()); });
    state.publish("privacy.year", this, [this] { return Json(FormLayout().yearInputField->text()); });
    state.publish("privacy.submitEnabled", this, [this] { return Json(FormLayout().submitButton->interactable()); });
}
