#include "game/ui/UIGameOver.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioController.h"
#include "game/state/GameController.h"
#include "game/ui/UIScreenBuilder.h"
#include "game/world/SavedRecord.h"

#include <string>

UIScreen& UIGameOver::Build(UIScreenBuilder& builder)
{
    const UIScreenBuilder::Screen s = builder.screen("UIGameOver");
    RectTransform& card = builder.card(*s.content, 980.0f);
    builder.cardTitle(card, "GAME OVER", UIStyle::Danger);
    Text& score = builder.label("Result", card, "", UIStyle::BodySize, UIStyle::TextMuted, true, 200.0f,
                                {800.0f, 80.0f});
    Text& level = builder.label("Result Level", card, "", 150.0f, UIStyle::Primary, true, 280.0f, {800.0f, 190.0f});
    Button& again = builder.primary(PlayAgainButton, card, "PLAY AGAIN", 540.0f);
    Button& menu = builder.secondary(MainMenuButton, card, "MAIN MENU", 540.0f + UIStyle::ButtonHeight + UIStyle::ButtonGap);

    UIGameOver& gameOver = builder.finish<UIGameOver>(s, UIScreenBuilder::PopUp, &score, &level);
    builder.request(again, &UIController::DisplayUIGame);
    builder.request(menu, &UIController::DisplayUIMainMenu);
    return gameOver;
}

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
    if (AudioController* audio = AudioController::Instance)
        audio->SetAudioToNormalValue();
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
