#pragma once

#include "game/ui/UIScreen.h"

class Text;
class UIScreenBuilder;

// The end of a run: books the result in the save record (high score, the ten latest scores, the
// game-over count, the interstitial delay) and pauses the game until the player plays again or goes
// to the main menu.
class UIGameOver : public UIScreen {
public:
    static constexpr UIController::UIType ScreenType = UIController::UIType::GameOver;
    static constexpr const char* PlayAgainButton = "PlayAgain";
    static constexpr const char* MainMenuButton = "GameOverMainMenu";
    static constexpr std::size_t RecentScores = 10;

    UIGameOver(Text* scoreText, Text* highScoreText)
        : UIScreen(ScreenType), _scoreText(scoreText), _highScoreText(highScoreText)
    {
    }
    static UIScreen& Build(UIScreenBuilder& builder);

    void Display(bool displayUIBackground) override;
    void Hide(bool hideUIBackground) override;
    void SetScoreText();
    void SetHighScoreText();

private:
    Text* _scoreText;
    Text* _highScoreText;
};
