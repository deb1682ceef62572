#pragma once

#include "engine/core/Routine.h"
#include "game/ui/UIScreen.h"

class Image;
class SceneObject;
class UIScreenBuilder;

// The offer, once per run, to go on with a failed run for a reward video. It pauses the game and
// counts its bar down over _maxTime seconds of real time; the offer closes by itself near the end.
// The No button shows 0.7 s after the offer. Closing without Yes leads to the game-over screen.
class UIGameContinue : public UIScreen {
public:
    static constexpr UIController::UIType ScreenType = UIController::UIType::GameContinue;
    static constexpr const char* YesButton = "ContinueYes";
    static constexpr const char* NoButton = "ContinueNo";
    static constexpr float NoButtonDelay = 0.7f;
    static constexpr float CloseThreshold = 0.008f;

    // Scene data.
    struct SceneSettings {
        bool gameContinueEnabled = true;
        Image* progressBarImage = nullptr;
        SceneObject* noButtonObject = nullptr;
        bool countUp = false;
        float maxTime = 10.0f;
    };

    explicit UIGameContinue(const SceneSettings& settings);
    static UIScreen& Build(UIScreenBuilder& builder);

    bool GameContinueEnabled() const { return _gameContinueEnabled; }
    bool GameContinueUsed() const { return _gameContinueUsed; }
    bool TimerEnabled() const { return _timerEnabled; }
    float Timer() const { return _timer; }
    float Amount() const { return _amount; }

    // Requests the game-over screen instead when no continue can be offered.
    void Display(bool displayUIBackground) override;
    void Hide(bool hideUIBackground) override;
    void Yes();
    void GameContinue();
    void GameContinueReset() { _gameContinueUsed = false; }
    void SetProgressBarAmount(float amount);
    void DisplayNoButtonOnDelay();
    void HideNoButton();

    void tick() override;

private:
    Routine NoButtonDisplay();
    static bool CanOffer(bool gameContinueUsed);

    bool _gameContinueEnabled;
    bool _gameContinueUsed = false;
    Image* _progressBarImage;
    SceneObject* _noButtonObject;
    bool _displayingNoButton = false;
    RoutineHandle _noButtonDelayRoutine;
    bool _countUp;
    float _maxTime;
    bool _timerEnabled = false;
    float _timer = 0.0f;
    float _amount = 0.0f;
    bool _selectedYes = false;
};
