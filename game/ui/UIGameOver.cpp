/*
 * Books a finished run in the save record, shows its result and then leads on to rewards, rating
 * or ads. Display does this in a fixed order: the high score is settled before the texts are
 * filled from the record, and the mission question is raised before the rating prompt or
 * interstitial is considered. It pauses the game last, and Hide resumes it and takes the banner
 * away. Each call of Display counts as one more game over and adds one more score to the list, so
 * it should run once per finished run.
 */
#include "game/ui/UIGameOver.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/audio/AudioController.h"
#include "game/progress/MissionController.h"
#include "game/services/AdController.h"
#include "game/services/AnalyticsController.h"
#include "game/state/GameController.h"
#include "game/ui/UIConfirm.h"
#include "game/ui/UIRateGame.h"
#include "game/ui/UIScreenBuilder.h"
#include "game/world/FairnessController.h"
#include "game/world/SavedRecord.h"

#include <string>

namespace {

// The card from its top: the title, the level reached, the two scores, the buttons.
constexpr float LevelCaptionTop = 190.0f;
constexpr float LevelTop = 250.0f;
constexpr float ScoresTop = 460.0f;
constexpr float ColumnWidth = 380.0f;
constexpr float CaptionHeight = 50.0f;
constexpr float NumberHeight = 120.0f;
constexpr float ButtonsTop = 740.0f;
// Holds both buttons, the gap between them and 60 units below the second one, so moving ButtonsTop
// resizes the card with it.
constexpr float CardHeight = ButtonsTop + 2.0f * UIStyle::ButtonHeight + UIStyle::ButtonGap + 60.0f;
// The new best's highlight: a punch of the number, on real time (the game stands still here).
constexpr Vector3 NewBestPunch{0.35f, 0.35f, 0.0f};
constexpr float NewBestPunchTime = 0.6f;

// A column of the scores row, at the left or the right half: a caption over a number.
RectTransform& scoreColumn(const UIScreenBuilder& builder, RectTransform& card, const char* name,
                           std::string_view caption, float side)
{
    RectTransform& column = UIBuilder::createRect(name, card);
    // A side of -1 puts the column's centre at x = -190 and a side of 1 at 190, so two columns 380
    // wide meet at the card's middle. The height of 50 + 120 + 50 leaves a last row for the
    // new-best mark and ends at 680, 60 above the buttons.
    UIBuilder::place(column, {0.5f, 1.0f}, {ColumnWidth, CaptionHeight + NumberHeight + CaptionHeight},
                     {side * ColumnWidth * 0.5f, -ScoresTop});
    column.setPivot({0.5f, 1.0f});
    builder.label("Caption", column, caption, UIStyle::CaptionSize, UIStyle::TextMuted, true, 0.0f,
                  {ColumnWidth, CaptionHeight});
    return column;
}

Text& scoreNumber(const UIScreenBuilder& builder, RectTransform& column, const char* name, Color color)
{
    return builder.label(name, column, "0", UIStyle::TitleSize, color, true, CaptionHeight, {ColumnWidth, NumberHeight});
}

}  // namespace

UIScreen& UIGameOver::Build(UIScreenBuilder& builder)
{
    const UIScreenBuilder::Screen s = builder.screen("UIGameOver");
    RectTransform& card = builder.card(*s.content, CardHeight);
    builder.cardTitle(card, "GAME OVER", UIStyle::Danger);
    Text& score = builder.label("Result", card, "", UIStyle::BodySize, UIStyle::TextMuted, true, LevelCaptionTop,
                                {800.0f, 70.0f});
    Text& level = builder.label("Result Level", card, "", 150.0f, UIStyle::Primary, true, LevelTop, {800.0f, 190.0f});

    Results results;
    RectTransform& run = scoreColumn(builder, card, "Run Score", "SCORE", -1.0f);
    results.runScoreText = &scoreNumber(builder, run, "Run Score Number", UIStyle::TextLight);
    RectTransform& best = scoreColumn(builder, card, "Best Score", "BEST", 1.0f);
    results.bestScoreText = &scoreNumber(builder, best, "Best Score Number", UIStyle::Primary);
    // Sits in the column's last row, at 50 + 120 = 170 below its top, and starts hidden once
    // onCreate has run.
    Text& newBest = builder.label("New Best", best, "NEW BEST!", UIStyle::CaptionSize, UIStyle::Success, true,
                                  CaptionHeight + NumberHeight, {ColumnWidth, CaptionHeight});
    results.newBestObject = &newBest.sceneObject();

    Button& again = builder.primary(PlayAgainButton, card, "PLAY AGAIN", ButtonsTop);
    Button& menu = builder.secondary(MainMenuButton, card, "MAIN MENU", ButtonsTop + UIStyle::ButtonHeight + UIStyle::ButtonGap);

    // The caption goes in as the first text and the large level number as the second; the two
    // scores travel in results.
    UIGameOver& gameOver = builder.finish<UIGameOver>(s, UIScreenBuilder::PopUp, &score, &level, results);
    builder.request(again, &UIController::DisplayUIGame);
    builder.request(menu, &UIController::DisplayUIMainMenu);
    return gameOver;
}

UIGameOver::UIGameOver(Text* scoreText, Text* highScoreText, const Results& results)
    : UIScreen(ScreenType),
      _scoreText(scoreText),
      _highScoreText(highScoreText),
      _runScoreText(results.runScoreText),
      _bestScoreText(results.bestScoreText),
      _newBestObject(results.newBestObject)
{
}

// The published values are read through this each time they are asked for, so they follow the
// texts on screen and must be withdrawn in onDestroy before the object goes.
void UIGameOver::onCreate()
{
    UIScreen::onCreate();
    _newBestObject->setActive(false);
    StateRegistry& state = Engine::instance()->state();
    state.publish("ui.gameOver.score", this, [this] { return _runScoreText->text(); });
    state.publish("ui.gameOver.best", this, [this] { return _bestScoreText->text(); });
    state.publish("ui.gameOver.newBest", this, [this] { return _newBest; });
}

void UIGameOver::onDestroy()
{
    // The engine may already be gone at shutdown, and then there is no registry left to clean.
    if (Engine* engine = Engine::instance())
        engine->state().unpublish(this);
}

void UIGameOver::Display(bool displayUIBackground)
{
    DisplayScreen(displayUIBackground);
    GameController& game = *GameController::Instance;
    SaveGameData& record = SavedRecord::data();
    game.SetScore(record.Score, 0.0f);
    // Compared before the record is changed, and strictly: a score of 1500 against a best of 1200
    // is a new best, while 1500 against 1500 is not. The result is kept because the two values are
    // equal after the update.
    const bool newBest = record.HighScore < record.Score;
    if (newBest) {
        record.HighScore = record.Score;
        SavedRecord::save();
    }
    SetScoreText();
    SetHighScoreText();
    // Needs the high score already updated, since it shows the best from the record; on a new best
    // both columns show the same number.
    SetResults(newBest);
    if (AudioController* audio = AudioController::Instance)
        audio->SetAudioToNormalValue();
    game.IncrementGameOverCounter();
    // Newest first, the ten latest only (a longer list read from an old file is cut too).
    std::vector<std::int32_t>& scores = record.GameOverScoreList;
    scores.insert(scores.begin(), record.Score);
    if (scores.size() > RecentScores)
        scores.resize(RecentScores);
    SavedRecord::save();
    if (FairnessController* fairness = FairnessController::Instance)
        fairness->AdjustFairness();
    // Counts down one per game over and stops at zero, so it never turns negative.
    if (record.AdsDelayCounter > 0) {
        --record.AdsDelayCounter;
        SavedRecord::save();
    }
    if (AdController* ads = AdController::Instance)
        ads->CheckInternetConnectionAndRequest();
    // Comes before RatingOrInterstitial so that the question is already up when the rating prompt
    // is requested.
    OfferMissionReward();
    RatingOrInterstitial();
    AnalyticsController::Send("UIGameOver");
    game.PauseGame();
}

void UIGameOver::RatingOrInterstitial()
{
    // Without a rating screen, or when it is not due, the turn passes to the ads. When it is due,
    // the method returns without touching them.
    const UIRateGame* rate = Controller().screen<UIRateGame>();
    if (rate && rate->CanDisplay()) {
        // Refused by the controller while the mission question is up: only the question shows then.
        if (Application::platform() != Application::RuntimePlatform::IPhonePlayer)
            Controller().DisplayUIRateGame();
        return;
    }
    AdController* ads = AdController::Instance;
    if (!ads)
        return;
    // The interstitial's turn, with the banner out of its way and back after it.
    ads->HideBanner();
    ads->DisplayInterstitial();
    ads->DisplayBanner();
}

void UIGameOver::OfferMissionReward()
{
    MissionController* missions = MissionController::Instance;
    if (!missions || !missions->MissionCompleteDuringGameplay())
        return;
    // The completion mark is cleared below even when there is no confirm screen, so a mission is
    // not offered again after a later run.
    if (UIConfirm* confirm = Controller().screen<UIConfirm>())
        confirm->MissionComplete();
    missions->ResetMissionCompleteDuringGameplay();
}

// Undoes what Display left behind: the paused game and the banner, which would otherwise stay over
// the next screen.
void UIGameOver::Hide(bool hideUIBackground)
{
    HideScreen(hideUIBackground);
    GameController::Instance->ResumeGame();
    if (AdController* ads = AdController::Instance)
        ads->HideBanner();
}

void UIGameOver::SetScoreText()
{
    _scoreText->setText("Current Level:");
}

// Shows the level from the save record; the best score goes to _bestScoreText in SetResults.
void UIGameOver::SetHighScoreText()
{
    _highScoreText->setText(std::to_string(SavedRecord::data().Level));
}

void UIGameOver::SetResults(bool newBest)
{
    const SaveGameData& record = SavedRecord::data();
    _runScoreText->setText(GameController::NumberToStringCommaNumber(record.Score));
    _bestScoreText->setText(GameController::NumberToStringCommaNumber(record.HighScore));
    _newBest = newBest;
    _newBestObject->setActive(newBest);
    // Both colours are set explicitly because the same text is reused, and a highlight from the
    // previous run would otherwise remain.
    _bestScoreText->setColor(newBest ? UIStyle::Success : UIStyle::Primary);
    Transform& best = _bestScoreText->transform();
    // A punch still running from an earlier showing could leave the number enlarged, so it is
    // stopped first and the scale is then reset to one. In the opposite order the old tween could
    // overwrite the reset.
    Tween::killTweensOf(_bestScoreText->sceneObject());
    best.setLocalScale(Vector3::one());
    if (newBest)
        Tween::punchScale(best, NewBestPunch, NewBestPunchTime, 6, 0.5f).setUnscaled();
}
