#include "game/ui/UIGameOver.h"

#include "engine/ui/Text.h"
#include "game/state/GameController.h"
#include "game/world/SavedRecord.h"

#include <string>

void UIGameOver::Display(bool displayUIBackground)
{
    DisplayScreen(displayUIBackground);
    GameController& game = *GameController::Instance;
    SaveGameData& record = SavedRecord::data();
    game.SetScore(record.Score, 0.0f);
    if (record.HighScore < record.Score) {
        record.HighScore = record.Score;
        SavedRecord::save();
    }
    SetScoreText();
    SetHighScoreText();
    game.IncrementGameOverCounter();
    // Newest first, the ten latest only (a longer list read from an old file is cut too).
    std::vector<std::int32_t>& scores = record.GameOverScoreList;
    scores.insert(scores.begin(), record.Score);
    if (scores.size() > RecentScores)
        scores.resize(RecentScores);
    SavedRecord::save();
    if (record.AdsDelayCounter > 0) {
        --record.AdsDelayCounter;
        SavedRecord::save();
    }
    game.PauseGame();
}

void UIGameOver::Hide(bool hideUIBackground)
{
    HideScreen(hideUIBackground);
    GameController::Instance->ResumeGame();
}

void UIGameOver::SetScoreText()
{
    _scoreText->setText("Current Level:");
}

void UIGameOver::SetHighScoreText()
{
    _highScoreText->setText(std::to_string(SavedRecord::data().Level));
}
