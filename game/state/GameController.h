#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"

#include <string>
#include <string_view>

class ButtonClickSound;
class CounterView;
class DeploymentSettings;
class MissionProgress;
class SceneObject;
struct SaveGameData;
struct Sprite;

// The global game state: the one place where coins, score and level of the save record change
// (each change refreshes its on-screen counter), the runs counted since launch, the build type,
// the currency's name and colour, frame rate and multi-touch, pausing, vibration, a camera shake,
// the store links for rating the game and the network check. It owns no persistent data: coin,
// score and level live in the save record. Kept across scene loads.
class GameController : public Component, public Singleton<GameController> {
public:
    enum class BuildType { DebugBuild = 0, QABuild = 1, PublishBuild = 2 };
    enum class TargetFrameRateType { Uncapped = 0, ThirtyFramesPerSecond = 1, SixtyFramesPerSecond = 2 };

    // Scene data. The store links, currency and build type are deployment settings.
    struct SceneSettings {
        SceneObject* debugControllerObject = nullptr;
        CounterView* uiViewCoin = nullptr;
        CounterView* uiViewScore = nullptr;
        ButtonClickSound* buttonClickSound = nullptr;
        // Told the new score whenever the run scores.
        MissionProgress* missionProgress = nullptr;
        TargetFrameRateType targetFrameRate = TargetFrameRateType::SixtyFramesPerSecond;
        bool multiTouchEnabled = true;
        const Sprite* defaultIconSprite = nullptr;
    };

    GameController() : GameController(SceneSettings{}) {}
    explicit GameController(const SceneSettings& settings);

    void onCreate() override;
    void onBegin() override;
    // Store-link normalisation, run whenever the settings change.
    void onSettingsChanged() override;
    void onDestroy() override;

    SceneObject* DebugControllerObject() const { return _debugControllerObject; }
    int GamePlayCounter() const { return _gamePlayCounter; }
    int GameOverCounter() const { return _gameOverCounter; }
    const std::string& CurrencyName() const { return _currencyName; }
    Color CurrencyColor() const { return _currencyColor; }
    const Sprite* DefaultIconSprite() const { return _defaultIconSprite; }
    const std::string& AppleID() const { return _appleID; }
    BuildType Build() const { return _buildType; }
    // The build type deployment settings give: the one they name, else DefaultBuild. A scene reads
    // it while it is built, before this controller exists.
    static BuildType BuildOf(const DeploymentSettings& settings);
    static constexpr BuildType DefaultBuild = BuildType::DebugBuild;
    void SetBuild(BuildType build) { _buildType = build; }
    const std::string& AndroidURL() const { return _androidURL; }
    void SetAndroidURL(std::string url) { _androidURL = std::move(url); }
    const std::string& IOSURL() const { return _iOSURL; }
    void SetIOSURL(std::string url) { _iOSURL = std::move(url); }
    bool ShakingCamera() const { return _shakingCamera; }

    // Coins are saved at once and never fall below 0 through RemoveCoin or SetCoin; the score is
    // not saved here and never falls below 0 through SetScore. `duration` is the counter's
    // count-up time in seconds, 0 for at once. AddScore reports the new score to the missions.
    void AddCoin(int amount, float duration);
    void RemoveCoin(int amount, float duration);
    void SetCoin(int amount, float duration);
    void AddScore(int amount, float duration);
    void SetScore(int amount, float duration);
    // At least 1; neither saved nor shown.
    void SetLevel(int level);

    void IncrementGamePlayCounter() { ++_gamePlayCounter; }
    void IncrementGameOverCounter() { ++_gameOverCounter; }
    void ResetGameCounters();

    void PauseGame();
    void ResumeGame();
    // Any reachability at all: carrier data or a local network.
    bool CheckInternetAvailability() const;
    // One short vibration, when the player has vibration switched on.
    void Vibrate();
    // A fading position shake of the main camera; ignored while one is running.
    void ShakeCamera(float duration, float strength, int vibrato, float randomness);
    void DoneShaking() { _shakingCamera = false; }
    // The game's store page for the running platform (iOS: its write-a-review action).
    void RateGame();
    void SetDefaultIcon(const Sprite* defaultIconSprite) { _defaultIconSprite = defaultIconSprite; }
    // "{0:n0}" in the invariant English form: groups of three digits separated by ",".
    static std::string NumberToStringCommaNumber(int number);
    void TestAndroidURL();
    void TestIOSURL();

    // A counter that goes away (its screen with a scene) is no longer refreshed.
    void ReleaseCounterView(const CounterView& view);

private:
    void applyDeploymentSettings(const DeploymentSettings& settings);
    void normaliseStoreLinks();
    void publishState();
    static SaveGameData* saveRecord();
    static void saveGame();
    void showCoin(float duration);
    void showScore(float duration);
    static void openStorePage(const std::string& url, const char* missingMessage, std::string_view suffix = {});

    SceneObject* _debugControllerObject;
    CounterView* _uiViewCoin;
    CounterView* _uiViewScore;
    ButtonClickSound* _buttonClickSound;
    MissionProgress* _missionProgress;
    TargetFrameRateType _targetFrameRate;
    bool _multiTouchEnabled;
    int _gamePlayCounter = 0;
    int _gameOverCounter = 0;
    BuildType _buildType = DefaultBuild;
    std::string _currencyName;
    Color _currencyColor = Color::white();
    const Sprite* _defaultIconSprite;
    std::string _appleID;
    std::string _androidURL;
    std::string _iOSURL;
    bool _shakingCamera = false;
    Tween _shakeTween;
};
