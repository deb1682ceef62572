/*
 * Drives a run from its start to its end and keeps the shaft supplied with platforms. StartGame
 * resets the record and counters; after the start animation, tick runs the countdown down to 0,
 * which leads through the game-over animation to EndRun and its screens. BreakPlatform feeds
 * progress and time back into the same counters. Spawned platforms, coins and enemies come from
 * the pool and stay in live lists until removed or pooled, and the length of the platform list
 * tells tick when to add a pattern. The level held in _level picks which patterns can come.
 */
#include "game/world/WorldController.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/GameController.h"
#include "game/state/MissionProgress.h"
#include "game/util/RandomExtension.h"
#include "game/world/AnalyticsEvents.h"
#include "game/world/ParticleBurst.h"
#include "game/world/PlayerController.h"
#include "game/world/PoolController.h"
#include "game/world/RunScreens.h"
#include "game/world/SavedRecord.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
constexpr float WallGap = 0.015f;
constexpr float WallJumpWallOffset = -0.2f;
constexpr float DoubleWallOffset = 0.125f;
constexpr Vector3 CameraResetPosition{0.0f, 0.0f, -10.0f};
constexpr Vector3 PlayerResetPosition{0.0f, 0.5f, 0.0f};

// Appends without clearing, so callers can build a line in pieces. to_chars writes no terminator,
// hence the append by range; 24 characters hold any 64-bit value, which needs at most 20.
void appendInt(std::string& out, long value)
{
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
}

// Removes the first entry that is this object; absent entries are ignored.
void removeFirst(std::vector<SceneObject*>& list, SceneObject& object)
{
    auto it = std::find(list.begin(), list.end(), &object);
    if (it != list.end())
        list.erase(it);
}
}  // namespace

// Labels, progress bar, player, screens, missions and analytics may be null: the methods test each
// of them before use.
WorldController::WorldController(const SceneSettings& settings)
    : _startGameAnimationDelay(settings.startGameAnimationDelay),
      _gameOverAnimationDelay(settings.gameOverAnimationDelay),
      _platformContainerTransform(settings.platformContainerTransform),
      _uiTextContainerTransform(settings.uiTextContainerTransform),
      _particleBurstTransformContainer(settings.particleBurstTransformContainer),
      _coinContainerTransform(settings.coinContainerTransform),
      _enemyContainerTransform(settings.enemyContainerTransform),
      _levelProgressBarImage(settings.levelProgressBarImage),
      _currentLevelText(settings.currentLevelText),
      _nextLevelText(settings.nextLevelText),
      _percentCompleteText(settings.percentCompleteText),
      _playerController(settings.playerController),
      _runScreens(settings.runScreens),
      _missionProgress(settings.missionProgress),
      _analyticsEvents(settings.analyticsEvents),
      _countdownTimerText(settings.countdownTimerText)
{
    // Live lists never exceed a screenful or two; reserving keeps spawning allocation-free.
    _gameCoinObjectList.reserve(64);
    _enemyObjectList.reserve(64);
    _platformObjectList.reserve(32);
    _scratch.reserve(64);
}

// Falls by 0.025 a level and stops at 0.125: level 1 gives 0.325, level 5 gives 0.225, and from
// level 9 on the result stays at 0.125.
float WorldController::levelFactor(int level)
{
    return std::max(0.35f - 0.025f * static_cast<float>(level), 0.125f);
}

void WorldController::onCreate()
{
    // A second instance leaves here, before it can survive a scene change or publish its values
    // over those of the first.
    if (!claimInstance())
        return;
    sceneObject().dontDestroyOnLoad();
    _mainCamera = Camera::main();
    publishState();
}

void WorldController::onBegin()
{
    // The level is read before the texts that show it. The shaft is filled here already, so
    // platforms are in place before StartGame is called.
    _level = SavedRecord::level();
    ShowLevelTexts();
    SpawnInitialPlatforms();
}

void WorldController::tick()
{
    // At most one pattern is added per frame, and this happens whether or not the countdown runs.
    // A pattern asks for two platforms, so a list of four grows to six.
    if (_platformObjectList.size() <= 4)
        SpawnNextPattern();
    if (!_startCountdownTimer)
        return;
    _countdownTimer -= Time::deltaTime();
    // Drawn before the end check, so the last frame shows its value too: 0.01 left minus a frame
    // of 0.016 gives -0.006, which rounds to 0.
    ShowCountdown();
    if (_countdownTimer <= 0.0f) {
        // Cleared first, so the following frames return early and the game over is requested once
        // per countdown.
        _startCountdownTimer = false;
        StartGameOverAnimation();
    }
}

// Reports on going to the background, not on coming back. A first session left within
// EarlyQuitSeconds sends both events, a longer one only the first.
void WorldController::onAppPause(bool paused)
{
    // The saved counter counts main-menu displays: 1 is the first launch that reached the menu.
    if (!paused || !_analyticsEvents || SavedRecord::data().GamePlayCounter != 1)
        return;
    _analyticsEvents->CustomEvent("GameQuit");
    if (Time::timeSinceLevelLoad() <= EarlyQuitSeconds)
        _analyticsEvents->CustomEvent("GameQuitBeforeEngagement");
}

// --- the run ---------------------------------------------------------------------------------

void WorldController::StartGame()
{
    // Stays false through the start animation and turns true when the animation is over.
    _gamePlaying = false;
    SavedRecord::data().NewGameReset();
    if (GameController::Instance)
        GameController::Instance->SetScore(0, 0.0f);
    if (_missionProgress)
        _missionProgress->ResetCurrentMissionCheckOnGameplay();
    // Read after NewGameReset, so that _level and the texts follow the record as the new run finds
    // it.
    _level = SavedRecord::level();
    ShowLevelTexts();
    SetShopItem();
    _platformsBroken = 0;
    SetProgressBar(0.0f);
    // The text under the bar says what the bar shows, not what the last run left.
    UpdatePercentComplete();
    // Filled and shown at once, but tick leaves it alone until _startCountdownTimer is set.
    _countdownTimer = _maxCountdownTimer;
    ShowCountdown();
    StartStartGameAnimation();
}

void WorldController::StartStartGameAnimation()
{
    if (_startGameAnimationDelay <= 0.0f) {
        _gamePlaying = true;
        return;
    }
    // A repeated call during the animation keeps the routine already under way; a second one would
    // overwrite its handle and play the steps twice.
    if (_startGameAnimating)
        return;
    _startGameAnimating = true;
    _startGameAnimationRoutine = startRoutine(StartGameAnimation());
}

// Pausing goes off before the wait and on again after it. The countdown flag is set only after the
// delay, so the animation costs the player no time.
Routine WorldController::StartGameAnimation()
{
    SetPauseEnabled(false);
    if (_playerController)
        _playerController->AnimatePlayer(1.0f);
    co_await WaitForSeconds{_startGameAnimationDelay};
    SetPauseEnabled(true);
    _gamePlaying = true;
    StopStartGameAnimation();
    _startCountdownTimer = true;
    if (_playerController)
        _playerController->RemoveKinematic();
}

void WorldController::StopStartGameAnimation()
{
    // Called from inside the routine too: a stopped routine still finishes the step it is in.
    if (_startGameAnimationRoutine.valid())
        stopRoutine(_startGameAnimationRoutine);
    _startGameAnimating = false;
}

void WorldController::StartGameOverAnimation()
{
    // Without a delay the run ends within this call, and pausing is never switched off.
    if (_gameOverAnimationDelay <= 0.0f) {
        EndRun();
        return;
    }
    if (_gameOverAnimating)
        return;
    _gameOverAnimating = true;
    _gameOverAnimationRoutine = startRoutine(GameOverAnimation());
}

// Pausing is back on before EndRun opens a screen. The animating flag drops last, so a request
// made while EndRun runs is still turned away.
Routine WorldController::GameOverAnimation()
{
    SetPauseEnabled(false);
    co_await WaitForSeconds{_gameOverAnimationDelay};
    SetPauseEnabled(true);
    EndRun();
    StopGameOverAnimation();
}

void WorldController::StopGameOverAnimation()
{
    if (_gameOverAnimationRoutine.valid())
        stopRoutine(_gameOverAnimationRoutine);
    _gameOverAnimating = false;
}

void WorldController::SetPauseEnabled(bool enabled)
{
    if (_runScreens)
        _runScreens->SetPause(enabled);
}

void WorldController::EndRun()
{
    // Cleared before the screens are consulted, so the run counts as over even when there are
    // none.
    _gamePlaying = false;
    if (!_runScreens)
        return;
    if (_runScreens->GameContinueEnabled())
        _runScreens->DisplayUIGameContinue();
    else
        _runScreens->DisplayUIGameOver();
}

void WorldController::GameContinue()
{
    if (_analyticsEvents)
        _analyticsEvents->CustomEvent("UIGameContinueYes");
    // The flag and the refill belong together: the countdown ended at or below 0, so restarting it
    // unfilled would end the run again on the next tick. Level and broken pieces are kept, so a
    // continued run goes on from its progress.
    _startCountdownTimer = true;
    _countdownTimer = _maxCountdownTimer;
    if (_playerController) {
        _playerController->ResetPlayer();
        _playerController->ResumeMovement();
    }
}

// Empties the run's counters, coins and enemies but keeps the platforms, which ResetPlatforms
// replaces. The countdown flag is dropped so that tick cannot end a run that has been cleared.
void WorldController::ClearGame()
{
    if (_mainCamera)
        _mainCamera->transform().setPosition(CameraResetPosition);
    _startCountdownTimer = false;
    _platformsBroken = 0;
    SetProgressBar(0.0f);
    PoolAllCoins();
    PoolAllEnemies();
}

void WorldController::ResetPlatforms()
{
    if (PoolController::Instance)
        PoolController::Instance->ReturnAllPooledObjects();
    // The list has to be empty before new platforms are added; tick goes by its length and would
    // otherwise count platforms that are back in the pool.
    PoolAllPlatforms();
    if (_mainCamera)
        _mainCamera->transform().setPosition(CameraResetPosition);
    if (_playerController) {
        _playerController->transform().setPosition(PlayerResetPosition);
        _playerController->ResetPlayer();
    }
    // One step above 0, because SpawnPlatform steps down before it places anything: the first
    // platform brings this to 0, the second to -PlatformStep. It must be set before
    // SpawnInitialPlatforms.
    _platformPositionY = PlatformStep;
    _level = SavedRecord::level();
    SpawnInitialPlatforms();
}

// --- countdown and level ---------------------------------------------------------------------

void WorldController::BreakPlatform(Vector2 /*platformPosition*/)
{
    // With PiecesPerLevel - 1 pieces already broken, this break completes the level. NextLevel
    // then sets the count to 0, so the bar empties at that break instead of showing full.
    if (_platformsBroken > PiecesPerLevel - 2)
        NextLevel();
    else
        ++_platformsBroken;
    SetProgressBar(static_cast<float>(_platformsBroken) / PiecesPerLevel);
    // Comes after NextLevel, so the text carries the new level number together with the new count.
    UpdatePercentComplete();
    GiveTimeBack();
}

void WorldController::GiveTimeBack()
{
    // The bonus is added whole only if it fits: at exactly the maximum minus TimeBonus the result
    // is the maximum, and anything higher is cut to it. The text is not redrawn here; a running
    // countdown is redrawn by tick.
    if (_countdownTimer <= _maxCountdownTimer - TimeBonus)
        _countdownTimer += TimeBonus;
    else
        _countdownTimer = _maxCountdownTimer;
}

void WorldController::IncreaseTimer()
{
    GiveTimeBack();
}

// Takes off one second but stops at 0: 2.5 becomes 1.5, and 0.4 becomes 0. The end of the run is
// left to tick, which finds the 0 on its next pass.
void WorldController::DecreaseTimer()
{
    if (_countdownTimer >= 1.0f)
        _countdownTimer -= 1.0f;
    else
        _countdownTimer = 0.0f;
}

// The raised _level takes effect with the next pattern, since the weights are chosen anew for each
// one; platforms already placed stay as they are.
void WorldController::NextLevel()
{
    _platformsBroken = 0;
    UpdatePercentComplete();
    ++_level;
    if (GameController::Instance)
        GameController::Instance->SetLevel(_level);
    ShowLevelTexts();
}

void WorldController::UpdatePercentComplete()
{
    // Updated even without a label. At level 3 a fraction of 0.375 gives 37.5, which rounds to 38,
    // so the label reads "LEVEL 3" and below it "38% completed".
    _percentComplete = static_cast<float>(_platformsBroken) / PiecesPerLevel;
    if (!_percentCompleteText)
        return;
    _scratch.assign("LEVEL ");
    appendInt(_scratch, _level);
    _scratch.push_back('\n');
    appendInt(_scratch, std::lround(_percentComplete * 100.0f));
    _scratch.append("% completed");
    _percentCompleteText->setText(_scratch);
}

// Both labels share _scratch, so the first text is handed over before the buffer is cleared for
// the second. Level 4 shows 4 and 5.
void WorldController::ShowLevelTexts()
{
    if (_currentLevelText) {
        _scratch.clear();
        appendInt(_scratch, _level);
        _currentLevelText->setText(_scratch);
    }
    if (_nextLevelText) {
        _scratch.clear();
        appendInt(_scratch, _level + 1);
        _nextLevelText->setText(_scratch);
    }
}

void WorldController::ShowCountdown()
{
    if (!_countdownTimerText)
        return;
    _scratch.clear();
    // Rounded to the nearest second, so 9.5 shows 10, and 0.4 shows 0 although the run still has
    // time left.
    appendInt(_scratch, std::lround(_countdownTimer));
    _countdownTimerText->setText(_scratch);
}

void WorldController::SetProgressBar(float fill)
{
    if (_levelProgressBarImage)
        _levelProgressBarImage->setFillAmount(fill);
}

void WorldController::SetShopItem()
{
    if (_playerController)
        _playerController->SetShopItem();
}

void WorldController::TempChangeShopItem(int shopPage)
{
    if (_playerController)
        _playerController->TempChangeItem(shopPage);
}

// --- spawning services -----------------------------------------------------------------------

void WorldController::SpawnUIText(UIText::TextType textType, Vector3 startPosition, const std::string& textString)
{
    // The pool controller must exist by now. When it has no object to give, the text is dropped
    // and the run goes on.
    SceneObject* object = PoolController::Instance->GetPooledObject(PoolController::PoolType::Text);
    if (!object)
        return;
    // The parent is set before Setup places the text, so the change of parent cannot disturb that
    // position.
    object->transform().setParent(_uiTextContainerTransform, false);
    object->setActive(true);
    if (auto* text = object->getComponent<UIText>())
        text->Setup(textType, startPosition, textString);
}

// Bursts, like texts, are not kept in a live list, so the PoolAll methods do not reach them;
// ResetPlatforms covers them through ReturnAllPooledObjects.
void WorldController::SpawnParticleBurst(Vector3 startPosition)
{
    SceneObject* object = PoolController::Instance->GetPooledObject(PoolController::PoolType::ParticleBurst);
    if (!object)
        return;
    object->transform().setParent(_particleBurstTransformContainer);
    object->setActive(true);
    if (auto* burst = object->getComponent<ParticleBurst>())
        burst->Setup(startPosition);
}

void WorldController::SpawnCoin(GameCoin::CoinType coinType, Vector2 startPosition)
{
    SceneObject* object = PoolController::Instance->GetPooledObject(PoolController::PoolType::GameCoin);
    if (!object)
        return;
    object->transform().setParent(_coinContainerTransform);
    // Listed before activation and Setup, so a removal triggered by either of them would already
    // find the coin.
    _gameCoinObjectList.push_back(object);
    object->setActive(true);
    if (auto* coin = object->getComponent<GameCoin>())
        coin->Setup(coinType, startPosition);
}

void WorldController::SpawnEnemy(Enemy::EnemyType enemyType, Vector2 startPosition)
{
    SceneObject* object = PoolController::Instance->GetPooledObject(PoolController::PoolType::Enemy);
    if (!object)
        return;
    object->transform().setParent(_enemyContainerTransform);
    // In the list from here on, so that PoolAllEnemies can return it even if it carries no Enemy
    // component.
    _enemyObjectList.push_back(object);
    object->setActive(true);
    if (auto* enemy = object->getComponent<Enemy>())
        enemy->Setup(enemyType, startPosition);
}

// --- patterns --------------------------------------------------------------------------------

void WorldController::SpawnInitialPlatforms()
{
    // Three patterns ask for six platforms, which is above the limit at which tick adds more.
    // Coins and enemies listed by then go back to the pool, so the opening stretch starts without
    // them.
    _level = SavedRecord::level();
    for (int i = 0; i < 3; ++i)
        SpawnNextPattern();
    PoolAllCoins();
    PoolAllEnemies();
}

void WorldController::SetPatternWeights()
{
    // Bands are in rising order and the first that covers the level wins: level 3 takes the band
    // up to 4, and 17 or more falls through to highest. The position of a weight is the number of
    // its PlatformPatternType, so the columns must follow the order of that enum. Weights are
    // relative: at levels 5 to 8 they add up to 2, so the 1 stands for half of the picks and each
    // 0.5 for a quarter.
    struct Band {
        int upToLevel;
        float weights[6];
    };
    static constexpr Band bands[] = {
        {2, {0, 0, 0, 0, 1, 0}},          {4, {0, 0, 0, 0, 1, 1}},          {8, {1, 0, 0, 0, 0.5f, 0.5f}},
        {12, {1, 1, 0, 0, 0.25f, 0.25f}}, {16, {1, 1, 1, 0, 0.25f, 0.25f}},
    };
    static constexpr float highest[6] = {1, 1, 1, 1, 0.25f, 0.25f};
    const float* weights = highest;
    for (const Band& band : bands)
        if (_level <= band.upToLevel) {
            weights = band.weights;
            break;
        }
    _platformPatternTypeRateList.assign(weights, weights + 6);
    _negativeEnemyOrCoinChance = 0.0f;
}

void WorldController::SpawnNextPattern()
{
    SetPatternWeights();
    switch (static_cast<PlatformPatternType>(RandomExtension::FitnessProportionateSelection(_platformPatternTypeRateList))) {
    case PlatformPatternType::SingleWallJump: SingleWallJump(); break;
    case PlatformPatternType::DoubleWallJump: DoubleWallJump(); break;
    case PlatformPatternType::DoubleDouble: DoubleDouble(); break;
    case PlatformPatternType::SingleDoubleWallJump: SingleDoubleWallJump(); break;
    case PlatformPatternType::SingleSingle: SingleSingle(); break;
    case PlatformPatternType::SingleDouble: SingleDouble(); break;
    }
}

void WorldController::SpawnPlatform(Platform::PlatformType platformType, Vector2 startPosition, float leftOffset,
                                    float rightOffset, float wallOffset, bool randomCoin)
{
    // Stepped before the pool is asked, so a failed spawn leaves its row empty and the later
    // platforms keep their heights. Patterns therefore call nextPlatformY() anew for each
    // platform, after the previous one has been spawned.
    _platformPositionY -= PlatformStep;
    SceneObject* object = PoolController::Instance->GetPooledObject(PoolController::PoolType::Platform);
    if (!object)
        return;
    object->transform().setParent(_platformContainerTransform);
    _platformObjectList.push_back(object);
    object->setActive(true);
    if (auto* platform = object->getComponent<Platform>())
        platform->Setup(platformType, startPosition, leftOffset, rightOffset, wallOffset, randomCoin);
}

// The first offset is fixed at the edge value -0.5 and the second is random, from g() + WallGap up
// to 0.5. Only the first platform asks for a coin.
void WorldController::SingleWallJump()
{
    SpawnPlatform(Platform::PlatformType::SingleBreakableLeft, {0, nextPlatformY()}, -0.5f, 0, 0, true);
    const float r = Random::range(g() + WallGap, 0.5f);
    SpawnPlatform(Platform::PlatformType::SingleBreakableRightSingleWall, {0, nextPlatformY()}, 0, r, WallJumpWallOffset, false);
}

void WorldController::DoubleWallJump()
{
    SpawnPlatform(Platform::PlatformType::DoubleBreakable, {0, nextPlatformY()}, -0.5f, 0.5f, 0, true);
    const float r = Random::range(g() + WallGap, 0.5f);
    SpawnPlatform(Platform::PlatformType::SingleBreakableRightSingleWall, {0, nextPlatformY()}, 0, r, WallJumpWallOffset, false);
}

// No offset is random here: the second platform mirrors g() + WallGap on both sides, and chance
// decides only its coin flag.
void WorldController::DoubleDouble()
{
    SpawnPlatform(Platform::PlatformType::DoubleBreakable, {0, nextPlatformY()}, -0.5f, 0.5f, 0, true);
    const bool c2 = RandomExtension::WeightedBool(_negativeEnemyOrCoinChance);
    SpawnPlatform(Platform::PlatformType::DoubleBreakableSingleWall, {0, nextPlatformY()}, -WallGap - g(), g() + WallGap, 0, c2);
}

// The first offset scales with g(), while the second platform uses the full -0.5 and 0.5 with a
// wall offset.
void WorldController::SingleDoubleWallJump()
{
    SpawnPlatform(Platform::PlatformType::SingleBreakableLeft, {0, nextPlatformY()}, -0.5f * g(), 0, 0, true);
    const bool c2 = RandomExtension::WeightedBool(_negativeEnemyOrCoinChance);
    SpawnPlatform(Platform::PlatformType::DoubleBreakableDoubleWall, {0, nextPlatformY()}, -0.5f, 0.5f, DoubleWallOffset, c2);
}

// Each platform draws its own offset. The upper bound is lowered by g(): if g() were 0.2, offsets
// would run from -0.5 to 0.3.
void WorldController::SingleSingle()
{
    const float l1 = Random::range(-0.5f, 0.5f - g());
    SpawnPlatform(Platform::PlatformType::SingleBreakableLeft, {0, nextPlatformY()}, l1, 0, 0, true);
    const float l2 = Random::range(-0.5f, 0.5f - g());
    const bool c2 = RandomExtension::WeightedBool(_negativeEnemyOrCoinChance);
    SpawnPlatform(Platform::PlatformType::SingleBreakableLeft, {0, nextPlatformY()}, l2, 0, 0, c2);
}

void WorldController::SingleDouble()
{
    const float l1 = Random::range(-0.5f, 0.5f - g());
    SpawnPlatform(Platform::PlatformType::SingleBreakableLeft, {0, nextPlatformY()}, l1, 0, 0, true);
    // The left offset stays at or below -g() and the right one at or above g(), so the two are at
    // least twice g() apart. This needs g() to be no more than 0.5.
    const float l2 = Random::range(-0.5f, -g());
    const float r2 = Random::range(g(), 0.5f);
    const bool c2 = RandomExtension::WeightedBool(_negativeEnemyOrCoinChance);
    SpawnPlatform(Platform::PlatformType::DoubleBreakable, {0, nextPlatformY()}, l2, r2, 0, c2);
}

// Places one platform instead of a pair and is not among the patterns SpawnNextPattern picks from;
// the next two methods are alike in this.
void WorldController::SpawnSingleBreakable()
{
    const float l = Random::range(-0.5f, 0.5f - g());
    SpawnPlatform(Platform::PlatformType::SingleBreakableLeft, {0, nextPlatformY()}, l, 0, 0, true);
}

void WorldController::SpawnDoubleBreakable()
{
    const float l = Random::range(-0.5f, -g());
    const float r = Random::range(g(), 0.5f);
    SpawnPlatform(Platform::PlatformType::DoubleBreakable, {0, nextPlatformY()}, l, r, 0, true);
}

// The wall offset is random too, from 0.15 to 0.3, unlike the fixed ones of the paired patterns.
void WorldController::SpawnSingleBreakableSingleWall()
{
    const float l = Random::range(-0.5f, -g());
    const float w = Random::range(0.15f, 0.3f);
    SpawnPlatform(Platform::PlatformType::SingleBreakableLeftSingleWall, {0, nextPlatformY()}, l, 0, w, true);
}

// --- live lists ------------------------------------------------------------------------------

void WorldController::RemovePlatformFromList(SceneObject& platform)
{
    // Only takes the platform off the list; returning it to the pool is a separate step. Once four
    // or fewer remain, tick adds the next pattern.
    removeFirst(_platformObjectList, platform);
}

void WorldController::RemoveCoinFromList(SceneObject& coin)
{
    removeFirst(_gameCoinObjectList, coin);
}

void WorldController::RemoveEnemyFromList(SceneObject& enemy)
{
    removeFirst(_enemyObjectList, enemy);
}

void WorldController::PoolAllPlatforms()
{
    // The list must not change during this loop: a call to RemovePlatformFromList from within the
    // return would invalidate the iteration. It is cleared afterwards, so the next call does not
    // return the same objects twice.
    for (SceneObject* platform : _platformObjectList)
        PoolController::Instance->ReturnPooledObject(PoolController::PoolType::Platform, *platform);
    _platformObjectList.clear();
}

void WorldController::PoolAllCoins()
{
    for (SceneObject* coin : _gameCoinObjectList)
        PoolController::Instance->ReturnPooledObject(PoolController::PoolType::GameCoin, *coin);
    _gameCoinObjectList.clear();
}

void WorldController::PoolAllEnemies()
{
    for (SceneObject* enemy : _enemyObjectList)
        PoolController::Instance->ReturnPooledObject(PoolController::PoolType::Enemy, *enemy);
    _enemyObjectList.clear();
}

// --- state dump ------------------------------------------------------------------------------

void WorldController::publishState()
{
    // The lambdas hold this and read the members when called, so the registry gets current values
    // rather than those at creation. They must not be called once the world is gone.
    StateRegistry& state = Engine::instance()->state();
    state.publish("world.level", this, [this] { return _level; });
    state.publish("world.platformsBroken", this, [this] { return _platformsBroken; });
    state.publish("world.countdown", this, [this] { return _countdownTimer; });
    state.publish("world.countdownRunning", this, [this] { return _startCountdownTimer; });
    state.publish("world.gamePlaying", this, [this] { return _gamePlaying; });
    state.publish("world.livePlatforms", this, [this] { return _platformObjectList.size(); });
    state.publish("world.liveCoins", this, [this] { return _gameCoinObjectList.size(); });
    state.publish("world.liveEnemies", this, [this] { return _enemyObjectList.size(); });
    state.publish("world.platformPositionY", this, [this] { return _platformPositionY; });
}
