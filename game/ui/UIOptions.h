#pragma once

#include "game/ui/UIScreen.h"

class Image;
class Slider;
class Toggle;
class UIScreenBuilder;
struct Sprite;

// The player's settings: music and sound volumes, vibration and the tutorial, and the reset. The
// changes live in the save record in memory until the screen is left, which writes the file.
// Default type: volume sliders and switches. Image type: on/off icon buttons for all four.
class UIOptions : public UIScreen {
public:
    enum class UIOptionsType { Default = 0, Image = 1 };

    static constexpr UIController::UIType ScreenType = UIController::UIType::Options;
    // The kind this game's scene builds; the audio controller is told the same.
    static constexpr UIOptionsType SceneOptionsType = UIOptionsType::Default;
    static constexpr const char* MusicSlider = "MusicSlider";
    static constexpr const char* SoundSlider = "SoundSlider";
    static constexpr const char* VibrateToggle = "VibrateToggle";
    static constexpr const char* TutorialToggle = "TutorialToggle";
    static constexpr const char* ResetGameButton = "ResetGame";
    static constexpr const char* RestorePurchasesButton = "RestorePurchases";
    static constexpr const char* BackButton = "OptionsBack";

    // Scene data; the controls of the other type may be left out.
    struct SceneSettings {
        UIOptionsType uiOptionsType = UIOptionsType::Default;
        Slider* backgroundMusicSlider = nullptr;
        Slider* soundEffectsSlider = nullptr;
        Toggle* vibrateToggle = nullptr;
        Toggle* tutorialToggle = nullptr;
        ::Image* musicImage = nullptr;
        ::Image* soundImage = nullptr;
        ::Image* vibrateImage = nullptr;
        ::Image* tutorialImage = nullptr;
        const Sprite* musicOnSprite = nullptr;
        const Sprite* musicOffSprite = nullptr;
        const Sprite* soundOnSprite = nullptr;
        const Sprite* soundOffSprite = nullptr;
        const Sprite* vibrateOnSprite = nullptr;
        const Sprite* vibrateOffSprite = nullptr;
        const Sprite* tutorialOnSprite = nullptr;
        const Sprite* tutorialOffSprite = nullptr;
    };

    explicit UIOptions(const SceneSettings& settings);
    static UIScreen& Build(UIScreenBuilder& builder);

    UIOptionsType CurrentUIOptions() const { return _settings.uiOptionsType; }

    void Hide(bool hideUIBackground) override;

    // The controls' actions.
    void SetBackgroundMusicVolume(float volume);
    void SetSoundEffectsVolume(float volume);
    void SwitchBackgroundMusic();
    void SwitchSoundEffects();
    void SwitchVibrate();
    void SwitchTutorial();
    void ConfirmResetGame();
    // Asks the store for the purchases of the player's account again (iOS only).
    void RestoreIAP();

    // The controls brought in line with the save record.
    void SetupBackgroundMusic();
    void SetupSoundEffects();
    void SetupVibrate();
    void SetupTutorial();
    void UpdateGameUI();

private:
    bool ImageType() const { return _settings.uiOptionsType == UIOptionsType::Image; }
    static void ApplyBackgroundMusicVolume(float volume);
    static void ApplySoundEffectsVolume(float volume);
    static void ShowIcon(::Image* image, bool on, const Sprite* onSprite, const Sprite* offSprite);

    SceneSettings _settings;
};
