#pragma once

class Image;
class Scene;
class Text;
class UIViewCoin;
class UIViewScore;

// Lays out every screen and dialog of the game under one UI canvas, in the shared look, with the
// UI controller that switches them and the shared pop-up background; wires every control to its
// action. Buttons carry stable object names (below) so scripts can tap them.
class GameScreens {
public:
    // The widgets of the in-game HUD that the world and the game controller write to.
    struct Hud {
        Text* countdown = nullptr;
        Text* currentLevel = nullptr;
        Text* nextLevel = nullptr;
        Image* progressBar = nullptr;
        Text* percentComplete = nullptr;
        UIViewCoin* coins = nullptr;
        UIViewScore* score = nullptr;
    };

    // Object names.
    static constexpr const char* Canvas = "UI Canvas";
    static constexpr const char* Background = "UIBackground";
    static constexpr const char* Play = "Play";
    static constexpr const char* Options = "Options";
    static constexpr const char* Credits = "Credits";
    static constexpr const char* Pause = "Pause";
    static constexpr const char* AdsOffVideo = "AdsOffVideo";
    static constexpr const char* CoinVideo = "CoinVideo";
    static constexpr const char* Resume = "Resume";
    static constexpr const char* PauseMainMenu = "PauseMainMenu";
    static constexpr const char* MusicSlider = "MusicSlider";
    static constexpr const char* SoundSlider = "SoundSlider";
    static constexpr const char* VibrateToggle = "VibrateToggle";
    static constexpr const char* TutorialToggle = "TutorialToggle";
    static constexpr const char* ResetGame = "ResetGame";
    static constexpr const char* OptionsBack = "OptionsBack";
    static constexpr const char* MoreGames = "MoreGames";
    static constexpr const char* SocialPage = "SocialPage";
    static constexpr const char* CreditsBack = "CreditsBack";
    static constexpr const char* ContinueYes = "ContinueYes";
    static constexpr const char* ContinueNo = "ContinueNo";
    static constexpr const char* PlayAgain = "PlayAgain";
    static constexpr const char* GameOverMainMenu = "GameOverMainMenu";
    static constexpr const char* ConfirmYes = "ConfirmYes";
    static constexpr const char* ConfirmNo = "ConfirmNo";
    static constexpr const char* InfoOk = "InfoOk";

    // Builds the UI under a new root object "UI Controller"; call inside the scene's build.
    static Hud build(Scene& scene);
};
