/*
 * Builds the settings screen and keeps its controls, the audio and the save record in step. A
 * change to a control runs a Set or Switch method, which writes the record in memory and applies
 * the new value. The Setup methods go the other way, from the record to the audio and the
 * controls, and use the silent setters so that a refresh does not come back as a change by the
 * player. Hide then saves the record.
 */
#include "game/ui/UIOptions.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIBuilder.h"
#include "game/audio/AudioController.h"
#include "game/services/IAPController.h"
#include "game/ui/SceneObjectDisabledNotOnIOS.h"
#include "game/ui/UIConfirm.h"
#include "game/ui/UIScreenBuilder.h"
#include "game/world/SavedRecord.h"

namespace {

constexpr float RowHeight = 150.0f;
// Between the settings and the buttons under them, and above the reset button, which should not
// be pressed by a slip.
constexpr float RestoreGap = UIStyle::ButtonGap;
constexpr float ResetGap = 60.0f;

// A row of the settings card: its label on the left, its control on the right.
RectTransform& row(RectTransform& panel, std::string_view text, int index)
{
    // Rows hang from the panel's top centre, so the offset is negative: index 0 starts one padding
    // down, and index 2 starts at the padding plus twice the row height and spacing.
    RectTransform& r = UIBuilder::createRect("Row", panel);
    UIBuilder::place(r, {0.5f, 1.0f}, {UIStyle::CardWidth - 2.0f * UIStyle::Padding, RowHeight},
                     {0.0f, -(UIStyle::Padding + static_cast<float>(index) * (RowHeight + UIStyle::Spacing))});
    Text& label = UIBuilder::createText("Label", r, text, UIStyle::BodySize, UIStyle::TextLight, true);
    UIBuilder::place(label.rectTransform(), {0.0f, 0.5f}, {300.0f, RowHeight});
    label.setAlignment(Text::HorizontalAlignment::Left, Text::VerticalAlignment::Middle);
    return r;
}

Slider* slider(RectTransform& panel, const char* name, std::string_view text, int index)
{
    // The 0.75 only holds until SetupBackgroundMusic or SetupSoundEffects puts the recorded volume
    // in.
    Slider& s = UIBuilder::createSlider(name, row(panel, text, index), 0.75f);
    UIBuilder::place(s.rectTransform(), {1.0f, 0.5f}, {440.0f, UIStyle::SliderHandleSize});
    return &s;
}

Toggle* toggle(RectTransform& panel, const char* name, std::string_view text, int index)
{
    // Starts on; SetupVibrate and SetupTutorial replace this with the recorded state.
    Toggle& t = UIBuilder::createToggle(name, row(panel, text, index), true);
    UIBuilder::place(t.rectTransform(), {1.0f, 0.5f}, UIStyle::ToggleSize);
    return &t;
}

}  // namespace

// Works in a fixed order: the controls come first because the screen's constructor takes them in
// its settings, and the listeners come last because they call the finished screen.
UIScreen& UIOptions::Build(UIScreenBuilder& builder)
{
    const UIScreenBuilder::Screen s = builder.screen("UIOptions");
    builder.page(s, "OPTIONS");
    // Room for four rows with three gaps between them and a padding at both ends. It has to agree
    // with the offsets in row(): the last row ends at the padding plus 4 * 150 plus three
    // spacings, which leaves one padding below it. A fifth setting needs both counts raised here.
    const float height = 2.0f * UIStyle::Padding + 4.0f * RowHeight + 3.0f * UIStyle::Spacing;
    // The restore button only iOS shows; elsewhere its place is room before the reset.
    const float restoreTop = height + RestoreGap;
    const float resetTop = restoreTop + UIStyle::ButtonHeight + ResetGap;
    // The reset button is the lowest thing on the page, so its bottom edge gives the body's
    // height.
    RectTransform& body = UIScreenBuilder::body(s, resetTop + UIStyle::ButtonHeight);
    Image& panel = UIBuilder::createImage("Settings", body, UIStyle::Surface, UIStyle::CornerRadius);
    panel.setRaycastTarget(false);
    UIScreenBuilder::fromTop(panel.rectTransform(), 0.0f, {UIStyle::CardWidth, height});
    RectTransform& settingsRect = panel.rectTransform();

    SceneSettings settings;
    settings.uiOptionsType = SceneOptionsType;
    // The last argument is the row's index, so the order on screen follows these numbers and not
    // the order of the calls.
    settings.backgroundMusicSlider = slider(settingsRect, MusicSlider, "Music", 0);
    settings.soundEffectsSlider = slider(settingsRect, SoundSlider, "Sound", 1);
    settings.vibrateToggle = toggle(settingsRect, VibrateToggle, "Vibration", 2);
    settings.tutorialToggle = toggle(settingsRect, TutorialToggle, "Tutorial", 3);
    Button& restore = builder.secondary(RestorePurchasesButton, body, "RESTORE PURCHASES", restoreTop);
    restore.sceneObject().addComponent<SceneObjectDisabledNotOnIOS>();
    Button& reset = builder.button(ResetGameButton, body, "RESET GAME", UIStyle::Danger, UIStyle::TextDark, resetTop,
                                   {UIStyle::WideButtonWidth, UIStyle::ButtonHeight});
    Button& back = builder.backButton(BackButton, s);

    UIOptions& options = builder.finish<UIOptions>(s, UIScreenBuilder::FullScreen, settings);
    // The listeners capture the screen and not the local settings, which are gone once Build
    // returns.
    reset.onClick().addListener([&options] { options.ConfirmResetGame(); });
    restore.onClick().addListener([&options] { options.RestoreIAP(); });
    builder.request(back, &UIController::UIHide);
    settings.backgroundMusicSlider->onValueChanged().addListener(
        [&options](float v) { options.SetBackgroundMusicVolume(v); });
    settings.soundEffectsSlider->onValueChanged().addListener(
        [&options](float v) { options.SetSoundEffectsVolume(v); });
    // The new state in the event is ignored; SwitchVibrate and SwitchTutorial read it from the
    // toggle itself.
    settings.vibrateToggle->onValueChanged().addListener([&options](bool) { options.SwitchVibrate(); });
    settings.tutorialToggle->onValueChanged().addListener([&options](bool) { options.SwitchTutorial(); });
    return options;
}

UIOptions::UIOptions(const SceneSettings& settings) : UIScreen(ScreenType), _settings(settings) {}

// Dragging a slider can change the volume many times in a row, so the setters only touch the
// record in memory and the save happens once, here.
void UIOptions::Hide(bool hideUIBackground)
{
    HideScreen(hideUIBackground);
    SavedRecord::save();
}

// Sets the volume that is heard without touching the record, so that SetupBackgroundMusic can also
// use it to mute. Without an audio controller nothing happens.
void UIOptions::ApplyBackgroundMusicVolume(float volume)
{
    if (AudioController* audio = AudioController::Instance)
        audio->SetBackgroundMusicVolume(volume);
}

void UIOptions::ApplySoundEffectsVolume(float volume)
{
    if (AudioController* audio = AudioController::Instance)
        audio->SetSoundEffectsVolume(volume);
}

// The record takes the volume even when there is no audio controller to apply it; a later
// SetupBackgroundMusic picks it up from there.
void UIOptions::SetBackgroundMusicVolume(float volume)
{
    ApplyBackgroundMusicVolume(volume);
    SavedRecord::data().BackgroundMusicVolume = volume;
}

void UIOptions::SetSoundEffectsVolume(float volume)
{
    ApplySoundEffectsVolume(volume);
    SavedRecord::data().SoundEffectsVolume = volume;
}

// Flips the flag through a reference into the record, so SetupBackgroundMusic already reads the
// new value. With the image type, a flag that was true becomes false, the volume goes to 0 and the
// off sprite shows. With the slider type the flag has no part in the volume, which comes from
// BackgroundMusicVolume.
void UIOptions::SwitchBackgroundMusic()
{
    AudioController::Play(AudioController::SoundEffectType::ButtonClick);
    bool& enabled = SavedRecord::data().BackgroundMusicEnabled;
    enabled = !enabled;
    SetupBackgroundMusic();
}

void UIOptions::SwitchSoundEffects()
{
    AudioController::Play(AudioController::SoundEffectType::ButtonClick);
    bool& enabled = SavedRecord::data().SoundEffectsEnabled;
    enabled = !enabled;
    SetupSoundEffects();
}

// Runs after the toggle has changed, so it copies the toggle's state and does not invert the
// record; a repeated call leaves the same result. SetupVibrate then sets the toggle silently, so
// no second change event follows.
void UIOptions::SwitchVibrate()
{
    AudioController::Play(AudioController::SoundEffectType::ButtonClick);
    SavedRecord::data().VibrateEnabled = _settings.vibrateToggle->isOn();
    SetupVibrate();
}

void UIOptions::SwitchTutorial()
{
    AudioController::Play(AudioController::SoundEffectType::ButtonClick);
    SavedRecord::data().TutorialEnabled = _settings.tutorialToggle->isOn();
    SetupTutorial();
}

// Resets nothing itself: the confirm screen takes over from here. Without such a screen the press
// has no effect.
void UIOptions::ConfirmResetGame()
{
    if (UIConfirm* confirm = Controller().screen<UIConfirm>())
        confirm->ResetGame();
}

// The click sounds whether or not there is a purchase controller to ask.
void UIOptions::RestoreIAP()
{
    AudioController::Play(AudioController::SoundEffectType::ButtonClick);
    if (IAPController* purchases = IAPController::Instance)
        purchases->RestorePurchases();
}

void UIOptions::ShowIcon(::Image* image, bool on, const Sprite* onSprite, const Sprite* offSprite)
{
    image->setSprite(on ? onSprite : offSprite);
}

// The image type knows only full volume or silence, taken from the enabled flag; the other type
// uses the stored volume. The two values are separate in the record, so muting by icon does not
// lose the slider's volume.
void UIOptions::SetupBackgroundMusic()
{
    const SaveGameData& record = SavedRecord::data();
    if (ImageType()) {
        ApplyBackgroundMusicVolume(record.BackgroundMusicEnabled ? 1.0f : 0.0f);
        ShowIcon(_settings.musicImage, record.BackgroundMusicEnabled, _settings.musicOnSprite,
                 _settings.musicOffSprite);
    } else {
        ApplyBackgroundMusicVolume(record.BackgroundMusicVolume);
        // Without notification, as the change event would lead back into SetBackgroundMusicVolume
        // and write the record again.
        _settings.backgroundMusicSlider->setValueWithoutNotify(record.BackgroundMusicVolume);
    }
}

void UIOptions::SetupSoundEffects()
{
    const SaveGameData& record = SavedRecord::data();
    if (ImageType()) {
        ApplySoundEffectsVolume(record.SoundEffectsEnabled ? 1.0f : 0.0f);
        ShowIcon(_settings.soundImage, record.SoundEffectsEnabled, _settings.soundOnSprite, _settings.soundOffSprite);
    } else {
        ApplySoundEffectsVolume(record.SoundEffectsVolume);
        _settings.soundEffectsSlider->setValueWithoutNotify(record.SoundEffectsVolume);
    }
}

// Only the control is refreshed here; unlike the two sound settings, nothing is applied to another
// system.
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

// Call this after the record has been changed from elsewhere. It also sets the audible volumes,
// not just the controls.
void UIOptions::UpdateGameUI()
{
    SetupBackgroundMusic();
    SetupSoundEffects();
    SetupVibrate();
    SetupTutorial();
}
