#pragma once

#include "game/ui/UIScreen.h"

class SceneObject;
class Text;
class UIScreenBuilder;

// The end of a run: books the result in the save record (high score, the ten latest scores, the
// game-over count, the interstitial delay), offers to claim the reward of a mission completed in
// the run, and pauses the game until the player plays again or goes to the main menu. Beside the
// level reached it shows the run's score and the best score, and highlights a new best.
class UIGameOver : public UIScreen {
public:
    static constexpr UIController::UIType ScreenType = UIController::UIType::GameOver;
    static constexpr const char* PlayAgainButton = "PlayAgain";
    static constexpr const char* MainMenuButton = "GameOverMainMenu";
    static constexpr std::size_t RecentScores = 10;

    // The run's score, the best score and the mark of a new best.
    struct Results {
        Text* runScoreText = nullptr;
        Text* bestScoreText = nullptr;
        SceneObject* newBestObject = nullptr;
    };

    UIGameOver(Text* scoreText, Text* highScoreText, const Results& results);
    static UIScreen& Build(UIScreenBuilder& builder);

    void onCreate() override;
    void onDestroy() override;

    void Display(bool displayUIBackground) override;
    void Hide(bool hideUIBackground) override;
    void SetScoreText();
    void SetHighScoreText();
    // The run's score and the best, the best lit up when the run has just set it.
    void SetResults(bool newBest);

private:
    // The "Mission Complete" question over this screen, once per mission completed.
    void OfferMissionReward();
    // The rating prompt when it is due (iOS shows neither it nor an ad then), else an interstitial
    // and the banner.
    void RatingOrInterstitial();

    Text* _scoreText;
    Text* _highScoreText;
    Text* _runScoreText;
    Text* _bestScoreText;
    SceneObject* _newBestObject;
    bool _newBest = false;
};
