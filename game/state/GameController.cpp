/*
 * Changes the save record's coin, score and level, keeps their on-screen counters in step, and
 * wraps platform services such as frame rate, vibration and store pages. On creation the
 * controller claims the single instance, is kept across scene loads, takes in the deployment
 * settings and publishes its state under names. A coin change fetches the record, alters it within
 * its limits, saves it and refreshes the counter; a score change does the same without the save.
 * The record belongs to the save controller and is fetched anew on each use, so without that
 * controller these changes do nothing.
 */
#include "game/state/GameController.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "game/debug/Debug.h"
#include "game/state/ButtonClickSound.h"
#include "game/state/CounterView.h"
#include "game/state/DeploymentSettings.h"
#include "game/state/MissionProgress.h"
#include "game/state/SaveGameController.h"
#include "game/util/StringExtension.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

constexpr const char* AndroidURLMissing =
    "Build Error - Android store page URL not setup properly.\nWill fail android publish build.";
constexpr const char* IOSURLMissing = "Build Error - iOS store page URL not setup properly.\nWill fail iOS publish build.";

// Sums of saved values stay inside the record's 32-bit range instead of wrapping round.
std::int32_t clampToInt32(std::int64_t value)
{
    // The caller has to add in 64 bits, because a 32-bit sum would overflow before it got here.
    // For example, 2147483600 plus 100 arrives as 2147483700 and leaves as 2147483647.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::optional<GameController::BuildType> buildTypeNamed(std::string_view name)
{
    using BuildType = GameController::BuildType;
    // The match is exact, including case. An empty result leaves the fallback to the caller:
    // BuildOf takes DefaultBuild, while applyDeploymentSettings keeps the build type it has.
    if (name == "DebugBuild")
        return BuildType::DebugBuild;
    if (name == "QABuild")
        return BuildType::QABuild;
    if (name == "PublishBuild")
        return BuildType::PublishBuild;
    return std::nullopt;
}

}  // namespace

GameController::GameController(const SceneSettings& settings)
    : _debugControllerObject(settings.debugControllerObject),
      _uiViewCoin(settings.uiViewCoin),
      _uiViewScore(settings.uiViewScore),
      _buttonClickSound(settings.buttonClickSound),
      _missionProgress(settings.missionProgress),
      _targetFrameRate(settings.targetFrameRate),
      _multiTouchEnabled(settings.multiTouchEnabled),
      _defaultIconSprite(settings.defaultIconSprite)
{
}

void GameController::onCreate()
{
    // Comes first, so that a controller which does not get the instance is not kept across scenes
    // and publishes nothing.
    if (!claimInstance())
        return;
    sceneObject().dontDestroyOnLoad();
    applyDeploymentSettings(DeploymentSettings::current());
    publishState();
}

void GameController::onBegin()
{
    // Uncapped leaves the application's frame rate and vsync settings as they are; it does not
    // lift a cap set earlier.
    switch (_targetFrameRate) {
    case TargetFrameRateType::SixtyFramesPerSecond:
        Application::setTargetFrameRate(60);
        Application::setVSyncCount(0);
        break;
    case TargetFrameRateType::ThirtyFramesPerSecond:
        Application::setTargetFrameRate(30);
        Application::setVSyncCount(2);
        break;
    case TargetFrameRateType::Uncapped:
        break;
    }
    Input::setMultiTouchEnabled(_multiTouchEnabled);
}

void GameController::onSettingsChanged()
{
    normaliseStoreLinks();
}

void GameController::onDestroy()
{
    // The shake's callback points back here.
    _shakeTween.kill();
}

GameController::BuildType GameController::BuildOf(const DeploymentSettings& settings)
{
    return buildTypeNamed(settings.buildType()).value_or(DefaultBuild);
}

void GameController::applyDeploymentSettings(const DeploymentSettings& settings)
{
    _appleID = settings.appleId();
    _androidURL = settings.androidUrl();
    _iOSURL = settings.iosUrl();
    _currencyName = settings.currencyName();
    _currencyColor = settings.currencyColor();
    // A build type set before this call stays when the settings name none or an unknown one. Only
    // a name that is present but unknown is worth a warning.
    if (const std::optional<BuildType> build = buildTypeNamed(settings.buildType()))
        _buildType = *build;
    else if (!settings.buildType().empty())
        Debug::LogWarning("Unknown build type \"" + settings.buildType() + "\" in the deployment settings.");
    // The file's links count as edited settings.
    normaliseStoreLinks();
}

void GameController::normaliseStoreLinks()
{
    // This runs at creation and again whenever settings change, so a second pass must not alter a
    // finished link. Once the iOS link contains "mt=8", the check below returns early.
    _appleID = StringExtension::RemoveWhiteSpaces(_appleID);
    _androidURL = StringExtension::RemoveWhiteSpaces(_androidURL);
    _iOSURL = StringExtension::RemoveWhiteSpaces(_iOSURL);
    // App Store links need the software media type "mt=8" before their campaign parameters.
    if (_iOSURL.empty() || _iOSURL.find("mt=8") != std::string::npos)
        return;
    if (_iOSURL.find('&') == std::string::npos) {
        _iOSURL += "?mt=8";
        return;
    }
    constexpr std::string_view Campaign = "&utm_campaign";
    constexpr std::string_view Replacement = "?mt=8&utm_campaign";
    // The replacement itself contains the text searched for, so the search goes on behind it;
    // starting again at the same place would find it for ever. "id1&utm_campaign=x" becomes
    // "id1?mt=8&utm_campaign=x".
    for (size_t at = _iOSURL.find(Campaign); at != std::string::npos;
         at = _iOSURL.find(Campaign, at + Replacement.size()))
        _iOSURL.replace(at, Campaign.size(), Replacement);
}

void GameController::publishState()
{
    Engine* engine = Engine::instance();
    if (!engine)
        return;
    using Json = nlohmann::ordered_json;
    StateRegistry& state = engine->state();
    // The callbacks look the record up when they run and do not hold on to it, so they give the
    // current value, or JSON null while there is no save controller.
    state.publish("coin", this, [] { return saveRecord() ? Json(saveRecord()->Coin) : Json(); });
    state.publish("score", this, [] { return saveRecord() ? Json(saveRecord()->Score) : Json(); });
    state.publish("level", this, [] { return saveRecord() ? Json(saveRecord()->Level) : Json(); });
    state.publish("gameController.gamePlayCounter", this, [this] { return Json(_gamePlayCounter); });
    state.publish("gameController.gameOverCounter", this, [this] { return Json(_gameOverCounter); });
}

SaveGameData* GameController::saveRecord()
{
    // Null when no save controller exists, so each caller has to check. Callers fetch the pointer
    // for one operation and do not store it.
    return SaveGameController::Instance ? &SaveGameController::Instance->SaveGameData() : nullptr;
}

void GameController::saveGame()
{
    if (SaveGameController::Instance)
        SaveGameController::Instance->SaveGame();
}

void GameController::showCoin(float duration)
{
    if (_uiViewCoin)
        _uiViewCoin->CountToSavedValue(duration);
}

void GameController::showScore(float duration)
{
    if (_uiViewScore)
        _uiViewScore->CountToSavedValue(duration);
}

void GameController::AddCoin(int amount, float duration)
{
    SaveGameData* record = saveRecord();
    if (!record)
        return;
    // Widening Coin before the addition makes the whole sum 64-bit. The save comes after the
    // change, since it writes the record as it stands at that moment.
    record->Coin = clampToInt32(std::int64_t{record->Coin} + amount);
    saveGame();
    showCoin(duration);
}

void GameController::RemoveCoin(int amount, float duration)
{
    SaveGameData* record = saveRecord();
    if (!record)
        return;
    // The lower limit of 0 is applied last: with 5 coins, removing 8 gives -3 and then 0. The call
    // does not tell its caller that fewer coins were there than asked for.
    record->Coin = std::max(clampToInt32(std::int64_t{record->Coin} - amount), 0);
    saveGame();
    showCoin(duration);
}

void GameController::SetCoin(int amount, float duration)
{
    SaveGameData* record = saveRecord();
    if (!record)
        return;
    record->Coin = std::max(amount, 0);
    saveGame();
    showCoin(duration);
}

void GameController::AddScore(int amount, float duration)
{
    SaveGameData* record = saveRecord();
    if (!record)
        return;
    // The missions below get this clamped total, not the amount added. Without a record they are
    // not told anything.
    record->Score = clampToInt32(std::int64_t{record->Score} + amount);
    showScore(duration);
    if (_missionProgress)
        _missionProgress->ReportScore(record->Score);
}

void GameController::SetScore(int amount, float duration)
{
    SaveGameData* record = saveRecord();
    if (!record)
        return;
    // Unlike AddScore, this does not report to the missions, so setting the score does not move
    // their counters.
    record->Score = std::max(amount, 0);
    showScore(duration);
}

void GameController::SetLevel(int level)
{
    if (SaveGameData* record = saveRecord())
        record->Level = std::max(level, 1);
}

void GameController::ResetGameCounters()
{
    _gamePlayCounter = 0;
    _gameOverCounter = 0;
}

void GameController::PauseGame()
{
    // Pauses do not nest: the time scale is set outright, so a single ResumeGame ends any number
    // of PauseGame calls and returns to 1, whatever the scale was before.
    Time::setTimeScale(0.0f);
}

void GameController::ResumeGame()
{
    Time::setTimeScale(1.0f);
}

bool GameController::CheckInternetAvailability() const
{
    return Application::internetReachability() != Application::NetworkReachability::NotReachable;
}

void GameController::Vibrate()
{
    const SaveGameData* record = saveRecord();
    if (record && record->VibrateEnabled)
        Application::vibrate();
}

void GameController::ShakeCamera(float duration, float strength, int vibrato, float randomness)
{
    // A shake whose camera went away ended without its callback; it no longer counts as running.
    if (_shakingCamera && _shakeTween.isPlaying())
        return;
    // The flag can still be set here from a shake that stopped without calling DoneShaking.
    // Clearing it before the camera check keeps ShakingCamera from staying true when there is no
    // camera to shake.
    _shakingCamera = false;
    Camera* camera = Camera::main();
    if (!camera)
        return;
    _shakeTween = Tween::shakePosition(camera->transform(), duration, strength, vibrato, randomness)
                      .onComplete([this] { DoneShaking(); });
    // Without a tween engine nothing plays, and nothing would ever end the shake.
    _shakingCamera = _shakeTween.isPlaying();
}

void GameController::RateGame()
{
    if (_buttonClickSound)
        _buttonClickSound->PlayButtonClick();
    // The editor has no store of its own and uses the Android link.
    switch (Application::platform()) {
    case Application::RuntimePlatform::Android:
    case Application::RuntimePlatform::Editor:
        openStorePage(_androidURL, AndroidURLMissing);
        break;
    case Application::RuntimePlatform::IPhonePlayer:
        // The suffix starts with "&", so it relies on the link already having a query, such as the
        // "?mt=8" that normaliseStoreLinks adds.
        openStorePage(_iOSURL, IOSURLMissing, "&action=write-review");
        break;
    }
}

void GameController::TestAndroidURL()
{
    openStorePage(_androidURL, AndroidURLMissing);
}

void GameController::TestIOSURL()
{
    openStorePage(_iOSURL, IOSURLMissing);
}

void GameController::openStorePage(const std::string& url, const char* missingMessage, std::string_view suffix)
{
    // An empty link is logged as an error and nothing is opened, even when there is a suffix to
    // add.
    if (url.empty()) {
        Debug::LogError(missingMessage);
        return;
    }
    std::string link = url;
    link += suffix;
    Application::openURL(link);
}

std::string GameController::NumberToStringCommaNumber(int number)
{
    // Sixteen characters are enough for a 32-bit int, whose longest text, "-2147483648", has 11.
    // std::to_chars writes no terminating zero, so the end pointer marks the length.
    char digits[16];
    const char* const end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    const char* first = digits;
    std::string grouped;
    if (*first == '-')
        grouped.push_back(*first++);
    const long count = end - first;
    for (long i = 0; i < count; ++i) {
        // A comma goes in wherever the digits still to come form whole groups of three. For
        // -1234567 the sign is copied first and count is 7, so commas fall before i = 1 and i = 4,
        // giving "-1,234,567".
        if (i > 0 && (count - i) % 3 == 0)
            grouped.push_back(',');
        grouped.push_back(first[i]);
    }
    return grouped;
}

void GameController::ReleaseCounterView(const CounterView& view)
{
    // Two separate tests, because one view may serve as both counters and then has to be dropped
    // from both.
    if (_uiViewCoin == &view)
        _uiViewCoin = nullptr;
    if (_uiViewScore == &view)
        _uiViewScore = nullptr;
}
