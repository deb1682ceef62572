#pragma once

#include "game/ui/UIScreen.h"

class Text;

// The end of a run: books the result in the save record (high score, the ten latest scores, the
// game-over count, the interstitial delay) and pauses the game until the player plays again or goes
// to the main menu.
class UIGameOver : public UIScreen {
public:
    static constexpr std::size_t RecentScores = 10;

    UIGameOver(Text* scoreText, Text* highScoreText)
        : UIScreen(UIController::UIType::GameOver), _scoreText(scoreText), _highScoreText(highScoreText)
    {
    }

    void Display(bool displayUIBackground);
    void Hide(bool hideUIBackground);
    void SetScoreText();
    void SetHighScoreText();

private:
    Text* _scoreText;
    Text* _highScoreText;
};
