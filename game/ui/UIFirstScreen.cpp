/*
 * Stops all sound on creation, then on begin syncs the options, starts the music and requests the
 * first screen.
 */
#include "game/ui/UIFirstScreen.h"

#include "game/audio/AudioController.h"
#include "game/ui/UIController.h"
#include "game/ui/UIOptions.h"

void UIFirstScreen::onCreate()
{
    if (AudioController* audio = AudioController::Instance)
        audio->StopAudio();
}

void UIFirstScreen::onBegin()
{
    // The controller must exist by now, whereas the options screen and the audio are optional and
    // skipped when absent.
    UIController& controller = *UIController::Instance;
    if (UIOptions* options = controller.screen<UIOptions>())
        options->UpdateGameUI();
    if (AudioController* audio = AudioController::Instance) {
        audio->StopAllBackgroundMusic();
        audio->PlayBackgroundMusic(audio->FirstBackgroundMusicToPlay());
    }
    if (controller.FirstUI() == UIController::FirstUIType::Game)
        controller.DisplayUIGame();
    else
        controller.DisplayUIMainMenu();
}
