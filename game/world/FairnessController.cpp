/*
 * Tunes a saved modifier to how the player's runs compare with a target score. Creation derives
 * the growth base once from the scene settings; each AdjustFairness call then updates the streak,
 * turns its length into a signed step and saves the clamped result. The modifier itself lives in
 * the save record, while the streak and base live here.
 */
#include "game/world/FairnessController.h"

#include "engine/core/Engine.h"
#include "game/world/SavedRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace {
// Fixed in the base's search, whatever the step of the modifier.
constexpr float BaseSearchUnit = 0.001f;
constexpr float BaseSearchStep = 0.1f;
}  // namespace

FairnessController::FairnessController(const SceneSettings& settings)
    : _targetScore(settings.targetScore),
      _maximumFairnessModifier(settings.maximumFairnessModifier),
      _maximumConsecutiveGames(settings.maximumConsecutiveGames),
      _delta(settings.delta)
{
}

void FairnessController::onCreate()
{
    if (!claimInstance())
        return;
    sceneObject().dontDestroyOnLoad();
    _base = CalculateBase(_maximumConsecutiveGames, _maximumFairnessModifier);
    publishState();
}

void FairnessController::onDestroy()
{
    // The published streak reader captures this object, so it has to go before the object does.
    if (Engine* engine = Engine::instance())
        engine->state().unpublish(this);
}

float FairnessController::CalculateBase(int maximumConsecutiveGames, float maximumFairnessModifier)
{
    // The search below needs this guard: with 0 games the sum stays at 1 for every base and might
    // never reach the maximum. The negated comparison also turns away NaN.
    if (maximumConsecutiveGames <= 0 || !(maximumFairnessModifier > 0.0f))
        return 0.0f;
    float base = 0.0f;
    for (;;) {
        base += BaseSearchStep;
        float sum = 0.0f;
        for (int power = maximumConsecutiveGames; power >= 0; --power)
            sum += std::pow(base, static_cast<float>(power));
        // For 7 games and 0.2, a base of 1.9 sums to about 187.6, giving 0.188, which is too
        // small; 2.0 sums to 255, giving 0.255, and is returned.
        if (sum * BaseSearchUnit >= maximumFairnessModifier)
            return base;
    }
}

void FairnessController::AdjustFairness()
{
    if (_targetScore <= 0)
        return;
    SaveGameData& record = SavedRecord::data();
    const bool poor = record.Score < _targetScore;
    // A change of direction starts the streak again at 0, not at 1.
    if (poor)
        _consecutiveGamesCounter = _consecutiveGamesCounter >= 0 ? _consecutiveGamesCounter + 1 : 0;
    else
        _consecutiveGamesCounter = _consecutiveGamesCounter <= 0 ? _consecutiveGamesCounter - 1 : 0;
    // Kept apart from the counter, which has no sign at 0. With base 2 and delta 0.001, a good run
    // after three poor ones sets the counter to 0 and steps by -0.001; the next good run steps by
    // -0.002.
    _recentPerformanceDirection = poor ? 1 : -1;
    const float step = _delta * static_cast<float>(_recentPerformanceDirection) *
                       std::pow(_base, static_cast<float>(std::abs(_consecutiveGamesCounter)));
    record.AlphaModifier = std::min(std::max(record.AlphaModifier + step, 0.0f), _maximumFairnessModifier);
    SavedRecord::save();
}

void FairnessController::publishState()
{
    StateRegistry& state = Engine::instance()->state();
    state.publish("fairness.alphaModifier", this,
                  [] { return nlohmann::ordered_json(SavedRecord::data().AlphaModifier); });
    state.publish("fairness.streak", this, [this] { return nlohmann::ordered_json(_consecutiveGamesCounter); });
}
