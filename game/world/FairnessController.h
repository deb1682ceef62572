#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

// Keeps the player's fairness modifier, AlphaModifier in the save record: after every run the run's
// score is held against a target; runs below it push the modifier up, runs at or above it push it
// down, by a step that grows geometrically with the length of the current streak of such runs. The
// modifier stays between 0 and a maximum. The streak lives in memory only and starts at 0 at every
// launch. Kept across scene loads.
class FairnessController : public Component, public Singleton<FairnessController> {
public:
    // Scene data. A target of 0 or less switches the adjustment off.
    struct SceneSettings {
        int targetScore = 0;
        float maximumFairnessModifier = 0.2f;
        // The streak length the growth of the step is tuned for.
        int maximumConsecutiveGames = 7;
        float delta = 0.001f;
    };

    FairnessController() : FairnessController(SceneSettings{}) {}
    explicit FairnessController(const SceneSettings& settings);

    void onCreate() override;
    void onDestroy() override;

    // The smallest base, in steps of 0.1, for which 0.001 x (base^0 + ... + base^n) reaches the
    // maximum: 2 for 7 games and 0.2. 0 when there are no games or no room.
    static float CalculateBase(int maximumConsecutiveGames, float maximumFairnessModifier);
    // Once per run, after the game over has stored its score; saves the record.
    void AdjustFairness();

    int ConsecutiveGamesCounter() const { return _consecutiveGamesCounter; }
    float Base() const { return _base; }

private:
    void publishState();

    int _targetScore;
    float _maximumFairnessModifier;
    int _maximumConsecutiveGames;
    // +n after n poor runs in a row, -n after n good ones.
    int _consecutiveGamesCounter = 0;
    float _delta;
    float _base = 0.0f;
    int _recentPerformanceDirection = 0;
};
