#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/world/Enemy.h"
#include "game/world/GameCoin.h"
#include "game/world/Platform.h"
#include "game/world/UIText.h"

#include <string>
#include <vector>

class AnalyticsEvents;
class Camera;
class Image;
class MissionProgress;
class PlayerController;
class RunScreens;
class SceneObject;
class Text;
class Transform;

// The spine of a run: level, pieces broken, countdown, the live platforms, coins and enemies, the
// routines that open and close a run, and the spawning services the world's actors call. It also
// keeps the shaft below the player filled with two-platform patterns chosen by level.
class WorldController : public Component, public Singleton<WorldController> {
public:
    enum class PlatformPatternType { SingleWallJump, DoubleWallJump, DoubleDouble, SingleDoubleWallJump, SingleSingle, SingleDouble };

    // Scene data: the nodes, widgets, player and screens the world writes to, and its delays.
    struct SceneSettings {
        float startGameAnimationDelay = 1.0f;
        float gameOverAnimationDelay = 0.0f;
        Transform* platformContainerTransform = nullptr;
        Transform* uiTextContainerTransform = nullptr;
        Transform* particleBurstTransformContainer = nullptr;
        Transform* coinContainerTransform = nullptr;
        Transform* enemyContainerTransform = nullptr;
        Image* levelProgressBarImage = nullptr;
        Text* currentLevelText = nullptr;
        Text* nextLevelText = nullptr;
        Text* percentCompleteText = nullptr;
        Text* countdownTimerText = nullptr;
        PlayerController* playerController = nullptr;
        RunScreens* runScreens = nullptr;
        // Told when a run starts.
        MissionProgress* missionProgress = nullptr;
        AnalyticsEvents* analyticsEvents = nullptr;
    };

    static constexpr float PlatformStep = 3.08f;
    static constexpr float TimeBonus = 2.5f;
    static constexpr int PiecesPerLevel = 10;
    // A first-launch player who leaves this soon after the scene loaded left before playing much.
    static constexpr double EarlyQuitSeconds = 45.0;

    explicit WorldController(const SceneSettings& settings);

    bool GamePlaying() const { return _gamePlaying; }
    int level() const { return _level; }
    int platformsBroken() const { return _platformsBroken; }
    float countdownTimer() const { return _countdownTimer; }
    bool countdownRunning() const { return _startCountdownTimer; }
    float percentComplete() const { return _percentComplete; }
    float platformPositionY() const { return _platformPositionY; }
    const std::vector<SceneObject*>& platformObjects() const { return _platformObjectList; }
    const std::vector<SceneObject*>& gameCoinObjects() const { return _gameCoinObjectList; }
    const std::vector<SceneObject*>& enemyObjects() const { return _enemyObjectList; }
    PlayerController* playerController() const { return _playerController; }
    // The piece length and pattern spacing at a level.
    static float levelFactor(int level);

    void StartGame();
    void GameContinue();
    void ClearGame();
    void ResetPlatforms();
    void BreakPlatform(Vector2 platformPosition);
    void IncreaseTimer();
    void DecreaseTimer();
    void EnableCountdownTimer(bool enable) { _startCountdownTimer = enable; }
    void StartStartGameAnimation();
    void StopStartGameAnimation();
    void StartGameOverAnimation();
    void StopGameOverAnimation();

    void SpawnUIText(UIText::TextType textType, Vector3 startPosition, const std::string& textString);
    void SpawnParticleBurst(Vector3 startPosition);
    void SpawnCoin(GameCoin::CoinType coinType, Vector2 startPosition);
    void SpawnEnemy(Enemy::EnemyType enemyType, Vector2 startPosition);

    void SpawnInitialPlatforms();
    void SpawnNextPattern();
    void SpawnPlatform(Platform::PlatformType platformType, Vector2 startPosition, float leftOffset, float rightOffset,
                       float wallOffset, bool randomCoin);
    void SingleWallJump();
    void DoubleWallJump();
    void DoubleDouble();
    void SingleDoubleWallJump();
    void SingleSingle();
    void SingleDouble();
    void SpawnSingleBreakable();
    void SpawnDoubleBreakable();
    void SpawnSingleBreakableSingleWall();
    // The weights the last pick used, index = pattern.
    const std::vector<float>& patternWeights() const { return _platformPatternTypeRateList; }
    void SetPatternWeights();

    void RemovePlatformFromList(SceneObject& platform);
    void RemoveCoinFromList(SceneObject& coin);
    void RemoveEnemyFromList(SceneObject& enemy);
    void PoolAllPlatforms();
    void PoolAllCoins();
    void PoolAllEnemies();

    void UpdatePercentComplete();
    void NextLevel();
    void SetShopItem();
    void TempChangeShopItem(int shopPage);

    void onCreate() override;
    void onBegin() override;
    void tick() override;
    // A player leaving on their first launch that reached the main menu is counted.
    void onAppPause(bool paused) override;

private:
    Routine StartGameAnimation();
    Routine GameOverAnimation();
    // Pausing is off while the start and end animations of a run play.
    void SetPauseEnabled(bool enabled);
    void EndRun();
    void GiveTimeBack();
    void ShowLevelTexts();
    void ShowCountdown();
    void SetProgressBar(float fill);
    float g() const { return levelFactor(_level); }
    float nextPlatformY() const { return _platformPositionY; }
    void publishState();

    std::vector<float> _platformPatternTypeRateList{1, 0, 0, 0, 0, 0};
    float _startGameAnimationDelay;
    float _gameOverAnimationDelay;
    bool _gamePlaying = false;
    bool _startGameAnimating = false;
    bool _gameOverAnimating = false;
    RoutineHandle _startGameAnimationRoutine;
    RoutineHandle _gameOverAnimationRoutine;
    int _level = 1;
    int _platformsBroken = 0;
    Transform* _platformContainerTransform;
    Transform* _uiTextContainerTransform;
    Transform* _particleBurstTransformContainer;
    Transform* _coinContainerTransform;
    Transform* _enemyContainerTransform;
    float _platformPositionY = PlatformStep;
    Image* _levelProgressBarImage;
    Text* _currentLevelText;
    Text* _nextLevelText;
    Text* _percentCompleteText;
    float _percentComplete = 0.0f;
    PlayerController* _playerController;
    RunScreens* _runScreens;
    MissionProgress* _missionProgress;
    AnalyticsEvents* _analyticsEvents;
    Camera* _mainCamera = nullptr;
    Text* _countdownTimerText;
    bool _startCountdownTimer = false;
    float _countdownTimer = 15.0f;
    float _maxCountdownTimer = 15.0f;
    std::vector<SceneObject*> _gameCoinObjectList;
    std::vector<SceneObject*> _enemyObjectList;
    std::vector<SceneObject*> _platformObjectList;
    float _negativeEnemyOrCoinChance = 0.0f;
    std::string _scratch;  // reused for the HUD texts so a steady frame does not allocate
};
