#include "game/ui/UIOptions.h"

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/ui/UIConfirm.h"
#include "game/world/SavedRecord.h"

UIOptions::UIOptions(const SceneSettings& settings) : UIScreen(UIController::UIType::Options), _settings(settings) {}

void UIOptions::Hide(bool hideUIBackground)
{
    HideScreen(hideUIBackground);
    SavedRecord::save();
}

void UIOptions::SetBackgroundMusicVolume(float volume)
{
    SavedRecord::data().BackgroundMusicVolume = volume;
}

void UIOptions::SetSoundEffectsVolume(float volume)
{
    SavedRecord::data().SoundEffectsVolume = volume;
}

void UIOptions::SwitchBackgroundMusic()
{
    bool& enabled = SavedRecord::data().BackgroundMusicEnabled;
    enabled = !enabled;
    SetupBackgroundMusic();
}

void UIOptions::SwitchSoundEffects()
{
    bool& enabled = SavedRecord::data().SoundEffectsEnabled;
    enabled = !enabled;
    SetupSoundEffects();
}

void UIOptions::SwitchVibrate()
{
    SavedRecord::data().VibrateEnabled = _settings.vibrateToggle->isOn();
    SetupVibrate();
}

void UIOptions::SwitchTutorial()
{
    SavedRecord::data().TutorialEnabled = _settings.tutorialToggle->isOn();
    SetupTutorial();
}

void UIOptions::ConfirmResetGame()
{
    Controller().UIConfirm()->ResetGame();
}

void UIOptions::ShowIcon(::Image* image, bool on, const Sprite* onSprite, const Sprite* offSprite)
{
    image->setSprite(on ? onSprite : offSprite);
}

void UIOptions::SetupBackgroundMusic()
{
    const SaveGameData& record = SavedRecord::data();
    if (ImageType())
        ShowIcon(_settings.musicImage, record.BackgroundMusicEnabled, _settings.musicOnSprite,
                 _settings.musicOffSprite);
    else
        _settings.backgroundMusicSlider->setValueWithoutNotify(record.BackgroundMusicVolume);
}

void UIOptions::SetupSoundEffects()
{
    const SaveGameData& record = SavedRecord::data();
    if (ImageType())
        ShowIcon(_settings.soundImage, record.SoundEffectsEnabled, _settings.soundOnSprite, _settings.soundOffSprite);
    else
        _settings.soundEffectsSlider->setValueWithoutNotify(record.SoundEffectsVolume);
}

void UIOptions::SetupVibrate()
{
    const SaveGameData& record = SavedRecord::data();
    if (ImageType())
        ShowIcon(_settings.vibrateImage, record.VibrateEnabled, _settings.vibrateOnSprite, _settings.vibrateOffSprite);
    else
        _settings.vibrateToggle->setIsOnWithoutNotify(record.VibrateEnabled);
}

void UIOptions::SetupTutorial()
{
    const SaveGameData& record = SavedRecord::data();
    _settings.tutorialToggle->setIsOnWithoutNotify(record.TutorialEnabled);
    if (ImageType())
        ShowIcon(_settings.tutorialImage, record.TutorialEnabled, _settings.tutorialOnSprite, _settings.tutorialOffSprite);
}

void UIOptions::UpdateGameUI()
{
    SetupBackgroundMusic();
    SetupSoundEffects();
    SetupVibrate();
    SetupTutorial();
}
