#include "game/ui/UIGame.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/debug/Debug.h"
#include "game/state/GameController.h"
#include "game/ui/UIConfirm.h"
#include "game/ui/UIGameContinue.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIScreenBuilder.h"
#include "game/ui/UIViewCoin.h"
#include "game/ui/UIViewScore.h"
#include "game/world/SavedRecord.h"
#include "game/world/WorldController.h"

#include <cmath>

namespace {

using H = Text::HorizontalAlignment;
using V = Text::VerticalAlignment;

constexpr float HudBandHeight = 500.0f;
// The top bar across the safe area: pause and score at the left, the countdown in the middle, the
// coins (on the canvas, so they show between runs too) at the right.
constexpr float TopBarHeight = 150.0f;
constexpr float SquareButton = 150.0f;
constexpr float ScoreWidth = 190.0f;
constexpr Vector2 CountdownSize{220.0f, TopBarHeight};
constexpr Vector2 CoinCounterSize{330.0f, TopBarHeight};
// The level bar and its percentage under the top bar.
constexpr float LevelBarTop = 200.0f;
constexpr Vector2 LevelBarSize{760.0f, 110.0f};
constexpr float PercentTop = LevelBarTop + LevelBarSize.y + 20.0f;

Text& levelBadge(RectTransform& bar, const char* name, float x)
{
    Image& badge = UIBuilder::createImage(name, bar, UIStyle::Primary, 55.0f);
    badge.setRaycastTarget(false);
    UIBuilder::place(badge.rectTransform(), {x, 0.5f}, {110.0f, 110.0f});
    badge.rectTransform().setPivot({0.5f, 0.5f});
    Text& number = UIBuilder::createText("Number", badge.rectTransform(), "", UIStyle::HeadingSize, UIStyle::TextDark,
                                         true);
    UIBuilder::stretch(number.rectTransform());
    return number;
}

void pauseIcon(Button& pause)
{
    for (float x : {-22.0f, 22.0f}) {
        Image& bar = UIBuilder::createImage("Bar", pause.rectTransform(), UIStyle::TextLight, 8.0f);
        bar.setRaycastTarget(false);
        bar.rectTransform().setSizeDelta({24.0f, 70.0f});
        bar.rectTransform().setAnchoredPosition({x, 0.0f});
    }
}

// A strip along the top of a rect, the full width of it.
RectTransform& topStrip(const char* name, RectTransform& parent, float top, float height)
{
    RectTransform& strip = UIBuilder::createRect(name, parent);
    UIBuilder::place(strip, {0.5f, 1.0f}, {0.0f, height}, {0.0f, -top});
    strip.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    return strip;
}

// The top bar: pause, score, the countdown.
Button& topBar(RectTransform& safe, UIGame::Hud& hud)
{
    RectTransform& top = topStrip("Top Bar", safe, 0.0f, TopBarHeight);

    Button& pause = UIBuilder::createButton(UIGame::PauseButton, top, "", UIStyle::SurfaceRaised, UIStyle::TextLight);
    UIBuilder::place(pause.rectTransform(), {0.0f, 0.5f}, {SquareButton, SquareButton});
    pauseIcon(pause);

    Text& score = UIBuilder::createText("Score", top, "0", UIStyle::HeadingSize, UIStyle::TextLight, true);
    UIBuilder::place(score.rectTransform(), {0.0f, 0.5f}, {ScoreWidth, 120.0f}, {SquareButton + UIStyle::Spacing, 0.0f});
    score.setAlignment(H::Left, V::Middle);
    hud.score = &score.sceneObject().addComponent<UIViewScore>();

    Image& clock = UIBuilder::createImage("Countdown Badge", top, UIStyle::Surface, UIStyle::CornerRadius);
    clock.setRaycastTarget(false);
    clock.rectTransform().setSizeDelta(CountdownSize);
    Text& countdown = UIBuilder::createText("Countdown", clock.rectTransform(), "15", UIStyle::TitleSize,
                                            UIStyle::TextLight, true);
    UIBuilder::stretch(countdown.rectTransform());
    hud.countdown = &countdown;
    return pause;
}

// Level bar: current level, progress, next level; the percentage under it.
void levelBar(RectTransform& safe, UIGame::Hud& hud)
{
    RectTransform& bar = UIBuilder::createRect("Level Bar", safe);
    UIScreenBuilder::fromTop(bar, LevelBarTop, LevelBarSize);
    Image& track = UIBuilder::createImage("Track", bar, UIStyle::Track, 18.0f);
    track.setRaycastTarget(false);
    track.rectTransform().setSizeDelta({560.0f, 36.0f});
    Image& fill = UIBuilder::createImage("Fill", track.rectTransform(), UIStyle::Success, 18.0f);
    fill.setRaycastTarget(false);
    UIBuilder::stretch(fill.rectTransform());
    fill.setType(Image::Type::Filled);
    fill.setFillMethod(Image::FillMethod::Horizontal);
    fill.setFillAmount(0.0f);
    hud.progressBar = &fill;
    hud.currentLevel = &levelBadge(bar, "Current Level", 0.0f);
    hud.nextLevel = &levelBadge(bar, "Next Level", 1.0f);
    Text& percent = UIBuilder::createText("Percent Complete", safe, "", UIStyle::BodySize, UIStyle::TextMuted, true);
    UIScreenBuilder::fromTop(percent.rectTransform(), PercentTop, {LevelBarSize.x, 120.0f});
    percent.setLineSpacing(1.1f);
    hud.percentComplete = &percent;
}

// The coin balance at the top right, during a run and between runs: on the canvas, in a frame
// that keeps the screens' safe margins. The full pages after the menu cover it.
void coinBalance(const UIScreenBuilder& builder, UIGame::Hud& hud)
{
    RectTransform& frame = UIBuilder::createRect("Coin Balance", builder.canvas());
    const float m = UIStyle::SafeMargin;
    UIBuilder::stretch(frame, m, m, m, m);
    RectTransform& coins = UIBuilder::createRect("Coin Counter", frame);
    UIBuilder::place(coins, {1.0f, 1.0f}, CoinCounterSize);
    Image& icon = builder.coinIcon(coins, 72.0f);
    UIBuilder::place(icon.rectTransform(), {1.0f, 0.5f}, {72.0f, 72.0f});
    Text& coinCount = UIBuilder::createText("Coin Count", coins, "0", UIStyle::HeadingSize, UIStyle::Coin, true);
    UIBuilder::place(coinCount.rectTransform(), {1.0f, 0.5f}, {240.0f, 120.0f}, {-72.0f - UIStyle::Spacing, 0.0f});
    coinCount.setAlignment(H::Right, V::Middle);
    hud.coins = &coinCount.sceneObject().addComponent<UIViewCoin>();
}

// The reward-video offers shown between runs: at the bottom of the main menu, which they come and
// go with (on the canvas where the game has no menu).
struct Offers {
    Button* adsOff;
    Button* coinVideo;
};

Offers offers(const UIScreenBuilder& builder)
{
    const UIMainMenu* menu = builder.controller().screen<UIMainMenu>();
    RectTransform& area = menu ? menu->OfferArea() : builder.canvas();
    Button& adsOff = UIBuilder::createButton(UIGame::AdsOffVideoButton, area, "NO ADS FOR 1 HOUR", UIStyle::Secondary,
                                             UIStyle::TextDark);
    UIBuilder::stretch(adsOff.rectTransform());
    // The coin offer waits for the ad service; the scene offers the ad-free hour.
    Button& coinVideo = UIBuilder::createButton(UIGame::CoinVideoButton, area, "FREE COINS", UIStyle::Coin,
                                                UIStyle::TextDark);
    UIBuilder::stretch(coinVideo.rectTransform());
    return {&adsOff, &coinVideo};
}

}  // namespace

UIScreen& UIGame::Build(UIScreenBuilder& builder)
{
    const UIScreenBuilder::Screen s = builder.screen("UIGame");
    // A band behind the HUD keeps it readable over the platforms scrolling away at the top.
    Image& band = UIScreenBuilder::backdrop(s, "HUD Band", UIStyle::Background.withAlpha(0.82f));
    UIBuilder::place(band.rectTransform(), {0.5f, 1.0f}, {0.0f, HudBandHeight});
    band.rectTransform().setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    Hud hud;
    Button& pause = topBar(*s.safe, hud);
    levelBar(*s.safe, hud);
    coinBalance(builder, hud);
    const Offers offers = ::offers(builder);

    SceneSettings settings;
    settings.displayRewardVasedVideoAdType = DisplayRewardVasedVideoAdType::AdsTemporarilyDisabled;
    settings.rewardBasedVideoAdCurrencyButtonObject = &offers.coinVideo->sceneObject();
    settings.rewardBasedVideoAdAdsTemporarilyDisabledButtonObject = &offers.adsOff->sceneObject();
    UIGame& game = builder.finish<UIGame>(s, UIScreenBuilder::HudAnimation, settings, hud);
    builder.request(pause, &UIController::DisplayUIPause);
    UIController* controller = &builder.controller();
    offers.adsOff->onClick().addListener([controller] {
        if (UIConfirm* confirm = controller->screen<UIConfirm>())
            confirm->RewardBasedVideoAdsTemporarilyDisabled();
    });
    return game;
}

UIGame::UIGame(const SceneSettings& settings, const Hud& hud)
    : UIScreen(ScreenType),
      _displayRewardVasedVideoAdType(settings.displayRewardVasedVideoAdType),
      _rewardBasedVideoAdCurrencyButtonObject(settings.rewardBasedVideoAdCurrencyButtonObject),
      _rewardBasedVideoAdAdsTemporarilyDisabledButtonObject(
          settings.rewardBasedVideoAdAdsTemporarilyDisabledButtonObject),
      _hud(hud)
{
    _startText.reserve(32);
}

SceneObject& UIGame::OfferButton() const
{
    return AdsOffer() ? *_rewardBasedVideoAdAdsTemporarilyDisabledButtonObject
                      : *_rewardBasedVideoAdCurrencyButtonObject;
}

void UIGame::onCreate()
{
    UIScreen::onCreate();
    const bool adFree = SavedRecord::data().AdsTemporarilyDisabled;
    _rewardBasedVideoAdCurrencyButtonObject->setActive(!AdsOffer());
    _rewardBasedVideoAdAdsTemporarilyDisabledButtonObject->setActive(AdsOffer() && !adFree);
}

void UIGame::Display(bool displayUIBackground)
{
    DisplayScreen(displayUIBackground);
    GameController::Instance->IncrementGamePlayCounter();
    WorldController::Instance->StartGame();
    // One continue in every new run.
    if (UIGameContinue* gameContinue = Controller().screen<UIGameContinue>())
        gameContinue->GameContinueReset();
    OfferButton().setActive(false);
}

void UIGame::Hide(bool hideUIBackground)
{
    HideScreen(hideUIBackground);
    OfferButton().setActive(!AdsOffer() || !SavedRecord::data().AdsTemporarilyDisabled);
}

const std::optional<DateTime>& UIGame::AdFreeHourStart(const std::string& saved)
{
    if (!_startRead || saved != _startText) {
        _startText = saved;
        _start = DateTime::parseExact(saved, DateFormat);
        _startRead = true;
    }
    return _start;
}

void UIGame::tick()
{
    if (!AdsOffer())
        return;
    SaveGameData& record = SavedRecord::data();
    SceneObject& button = *_rewardBasedVideoAdAdsTemporarilyDisabledButtonObject;
    if (!record.AdsTemporarilyDisabled) {
        if (Controller().ActiveUI() == UIController::UIType::MainMenu && !button.activeSelf())
            button.setActive(true);
        return;
    }
    if (button.activeSelf())
        button.setActive(false);
    const std::optional<DateTime>& start = AdFreeHourStart(record.AdsTemporarilyDisabledTimeLeft);
    if (!start) {
        // A start that cannot be read back would keep ads off for good; the hour ends instead.
        Debug::LogWarning("The start of the ad-free hour cannot be read; the hour ends.");
        record.AdsTemporarilyDisabled = false;
        SavedRecord::save();
        return;
    }
    // Whole seconds, as the saved text has them; then minutes as a float, halves to even.
    const DateTime now = DateTime::now();
    const DateTime nowSeconds = DateTime::fromTicks(now.ticks() - now.ticks() % DateTime::TicksPerSecond);
    const float minutes = static_cast<float>(nowSeconds.totalSecondsSince(*start) / 60.0);
    if (std::nearbyint(minutes) >= AdFreeMinutes) {
        record.AdsTemporarilyDisabled = false;
        SavedRecord::save();
    }
}
