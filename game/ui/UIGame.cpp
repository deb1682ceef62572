/*
 * Builds the HUD shown during a run and does the work that starting and leaving a run needs. Build
 * creates the widgets, hands them to the component as settings and wires the buttons. Display then
 * starts the run and takes the reward offer away, and Hide brings the offer back. The mission line
 * is written by UpdateMissionInfo and animated by FlairMissionInfo, both of which follow what
 * MissionController reports. Meanwhile tick watches the ad-free hour kept in the save record and
 * ends it when its time is up.
 */
#include "game/ui/UIGame.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/audio/AudioController.h"
#include "game/debug/Debug.h"
#include "game/progress/MissionController.h"
#include "game/progress/MissionData.h"
#include "game/services/AdController.h"
#include "game/services/AnalyticsController.h"
#include "game/state/GameController.h"
#include "game/ui/UIConfirm.h"
#include "game/ui/UIGameContinue.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIMarketingController.h"
#include "game/ui/UIScreenBuilder.h"
#include "game/ui/UITutorial.h"
#include "game/ui/UIViewCoin.h"
#include "game/ui/UIViewScore.h"
#include "game/util/ColorExtension.h"
#include "game/world/SavedRecord.h"
#include "game/world/WorldController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace {

using H = Text::HorizontalAlignment;
using V = Text::VerticalAlignment;

constexpr float HudBandHeight = UIGame::TopReach;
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
// The mission line: one row across the bottom of the safe area.
constexpr Vector2 MissionLineSize{UIStyle::SafeWidth, 110.0f};
// Offset, line height and safe margin add up to BottomReach, so it is the line's top edge that
// stays put: a taller line grows downwards.
constexpr float MissionLineBottom = UIGame::BottomReach - UIStyle::SafeMargin - MissionLineSize.y;
constexpr float MissionTextSize = 40.0f;
constexpr float MissionCounterWidth = 220.0f;
// The three paddings are the left inset, the gap between description and counter, and the right
// inset.
constexpr float MissionContentWidth = MissionLineSize.x - MissionCounterWidth - 3.0f * UIStyle::Padding;

// Here x is the anchor along the bar, 0 for its left end and 1 for its right. The corner radius of
// 55 is half the side of 110, which makes the badge a circle.
Text& levelBadge(RectTransform& bar, const char* name, float x)
{
    Image& badge = UIBuilder::createImage(name, bar, UIStyle::Primary, 55.0f);
    badge.setRaycastTarget(false);
    UIBuilder::place(badge.rectTransform(), {x, 0.5f}, {110.0f, 110.0f});
    // A centred pivot puts the badge's middle on the end of the bar. On the 760-wide bar the left
    // badge then reaches 55 inwards and the centred 560-wide track starts at 100, which leaves a
    // gap of 45.
    badge.rectTransform().setPivot({0.5f, 0.5f});
    Text& number = UIBuilder::createText("Number", badge.rectTransform(), "", UIStyle::HeadingSize, UIStyle::TextDark,
                                         true);
    UIBuilder::stretch(number.rectTransform());
    return number;
}

void pauseIcon(Button& pause)
{
    // Each bar is 24 wide, so centres at -22 and 22 leave a gap of 20 between them. The bars take
    // no raycasts, which keeps the button itself the tap target.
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
    // With the anchors spread over the parent's width, the width of 0 given above counts as a
    // difference from the parent, so the strip is exactly as wide. This has to follow place, which
    // works from a single anchor point.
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
    // Progress is drawn through the fill amount, from 0 to 1; the rect itself stays stretched over
    // the whole track and is not resized.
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

// The mission line at the bottom: the description at the left, the progress at the right, where a
// mission completed during the run is celebrated instead.
struct MissionLine {
    Text* content;
    Text* counter;
    Text* max;
    Text* complete;
};

MissionLine missionLine(RectTransform& content)
{
    Image& pill = UIBuilder::createImage("Mission Line", content, UIStyle::Background.withAlpha(0.86f),
                                         MissionLineSize.y * 0.5f);
    pill.setRaycastTarget(false);
    UIBuilder::place(pill.rectTransform(), {0.5f, 0.0f}, MissionLineSize, {0.0f, MissionLineBottom});
    RectTransform& line = pill.rectTransform();
    const float inset = UIStyle::Padding;
    Text& description = UIBuilder::createText("Mission Content", line, "", MissionTextSize, UIStyle::TextLight, false);
    UIBuilder::place(description.rectTransform(), {0.0f, 0.5f}, {MissionContentWidth, MissionLineSize.y}, {inset, 0.0f});
    description.setAlignment(H::Left, V::Middle);
    // "3" then "/10", right-aligned, so the count grows to the left of the target.
    Text& max = UIBuilder::createText("Mission Max Counter", line, "", MissionTextSize, UIStyle::TextMuted, true);
    UIBuilder::place(max.rectTransform(), {1.0f, 0.5f}, {MissionCounterWidth * 0.5f, MissionLineSize.y}, {-inset, 0.0f});
    max.setAlignment(H::Left, V::Middle);
    Text& counter = UIBuilder::createText("Mission Current Counter", line, "", MissionTextSize, UIStyle::Primary, true);
    UIBuilder::place(counter.rectTransform(), {1.0f, 0.5f}, {MissionCounterWidth * 0.5f, MissionLineSize.y},
                     {-inset - MissionCounterWidth * 0.5f, 0.0f});
    counter.setAlignment(H::Right, V::Middle);
    Text& complete = UIBuilder::createText("Mission Complete", line, "DONE!", MissionTextSize, UIStyle::Success, true);
    UIBuilder::place(complete.rectTransform(), {1.0f, 0.5f}, {MissionCounterWidth, MissionLineSize.y}, {-inset, 0.0f});
    // The centred pivot lets the completion punch scale the text about its middle. The position
    // then moves left by half the width, 110, so that the text still covers the counter column.
    complete.rectTransform().setPivot({0.5f, 0.5f});
    complete.rectTransform().setAnchoredPosition({-inset - MissionCounterWidth * 0.5f, 0.0f});
    complete.setAlignment(H::Center, V::Middle);
    return {&description, &counter, &max, &complete};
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
    hud.coinIcon = &icon.rectTransform();
    Text& coinCount = UIBuilder::createText("Coin Count", coins, "0", UIStyle::HeadingSize, UIStyle::Coin, true);
    // The 72 is the icon's width, repeated from the lines above; it has to change with the icon or
    // the two overlap.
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
    // The menu must already be registered when this screen is built; otherwise the offers land on
    // the canvas and no longer come and go with the menu.
    const UIMainMenu* menu = builder.controller().screen<UIMainMenu>();
    RectTransform& area = menu ? menu->OfferArea() : builder.canvas();
    Button& adsOff = UIBuilder::createButton(UIGame::AdsOffVideoButton, area, "NO ADS FOR 1 HOUR", UIStyle::Secondary,
                                             UIStyle::TextDark);
    // Both offers are stretched over the same area, so at most one may be active at a time. The
    // settings choose which, and onCreate applies the choice.
    UIBuilder::stretch(adsOff.rectTransform());
    // The scene offers the ad-free hour; the coin offer stands by.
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
    // The helpers below fill this in piece by piece. It has to be complete before finish, which
    // passes it on to the constructor.
    Hud hud;
    Button& pause = topBar(*s.safe, hud);
    levelBar(*s.safe, hud);
    const MissionLine mission = missionLine(*s.safe);
    coinBalance(builder, hud);
    const Offers offers = ::offers(builder);

    SceneSettings settings;
    settings.displayRewardVasedVideoAdType = DisplayRewardVasedVideoAdType::AdsTemporarilyDisabled;
    settings.rewardBasedVideoAdCurrencyButtonObject = &offers.coinVideo->sceneObject();
    settings.rewardBasedVideoAdAdsTemporarilyDisabledButtonObject = &offers.adsOff->sceneObject();
    settings.missionContentText = mission.content;
    settings.missionCurrentCounterText = mission.counter;
    settings.missionMaxCounterText = mission.max;
    settings.missionCompleteText = mission.complete;
    UIGame& game = builder.finish<UIGame>(s, UIScreenBuilder::HudAnimation, settings, hud);
    builder.request(pause, &UIController::DisplayUIPause);
    // The listeners run long after this call, so they capture the controller's address by value.
    // They look up the confirm dialog at the moment of the tap, and a game without that dialog
    // ignores the tap.
    UIController* controller = &builder.controller();
    offers.adsOff->onClick().addListener([controller] {
        if (UIConfirm* confirm = controller->screen<UIConfirm>())
            confirm->RewardBasedVideoAdsTemporarilyDisabled();
    });
    offers.coinVideo->onClick().addListener([controller] {
        if (UIConfirm* confirm = controller->screen<UIConfirm>())
            confirm->RewardBasedVideoAdCurrency();
    });
    return game;
}

UIGame::UIGame(const SceneSettings& settings, const Hud& hud)
    : UIScreen(ScreenType),
      _displayRewardVasedVideoAdType(settings.displayRewardVasedVideoAdType),
      _rewardBasedVideoAdCurrencyButtonObject(settings.rewardBasedVideoAdCurrencyButtonObject),
      _rewardBasedVideoAdAdsTemporarilyDisabledButtonObject(
          settings.rewardBasedVideoAdAdsTemporarilyDisabledButtonObject),
      _missionContentText(settings.missionContentText),
      _missionCurrentCounterText(settings.missionCurrentCounterText),
      _missionMaxCounterText(settings.missionMaxCounterText),
      _missionCompleteText(settings.missionCompleteText),
      _hud(hud)
{
    // Reserved once so that later updates need not allocate. The scratch string holds a slash and
    // a non-negative int, at most 11 characters when an int has 32 bits.
    _startText.reserve(32);
    _missionScratch.reserve(16);
}

// Resolves the configured offer to its button. Display and Hide go through here and so touch only
// the offer in use; onCreate switches the other one off.
SceneObject& UIGame::OfferButton() const
{
    return AdsOffer() ? *_rewardBasedVideoAdAdsTemporarilyDisabledButtonObject
                      : *_rewardBasedVideoAdCurrencyButtonObject;
}

void UIGame::onCreate()
{
    UIScreen::onCreate();
    _missionCompleteTextRect = _missionCompleteText->getComponent<RectTransform>();
    // The resting colours are read before any flash has run. Flashes return to these and not to
    // the colour of the moment, so one cut short cannot leave its highlight behind as the new
    // normal.
    _missionCurrentCounterTextSourceColor = _missionCurrentCounterText->color();
    _missionCompleteTextSourceColor = _missionCompleteText->color();
    _missionCompleteText->sceneObject().setActive(false);
    publishState();
    const bool adFree = SavedRecord::data().AdsTemporarilyDisabled;
    // One button at most comes on, as they share one area. The ad-free offer also stays off while
    // an hour it granted is still running.
    _rewardBasedVideoAdCurrencyButtonObject->setActive(!AdsOffer());
    _rewardBasedVideoAdAdsTemporarilyDisabledButtonObject->setActive(AdsOffer() && !adFree);
}

// Each call is a new run and not a mere re-show: it counts one more game played, starts the world
// and gives the continue back. The tutorial, continue, marketing, mission and ad objects are
// optional and skipped when absent, but GameController and WorldController must exist.
void UIGame::Display(bool displayUIBackground)
{
    DisplayScreen(displayUIBackground);
    GameController::Instance->IncrementGamePlayCounter();
    if (UITutorial* tutorial = Controller().screen<UITutorial>())
        tutorial->DisplayTutorial();
    WorldController::Instance->StartGame();
    // One continue in every new run.
    if (UIGameContinue* gameContinue = Controller().screen<UIGameContinue>())
        gameContinue->GameContinueReset();
    UIMarketingController* marketing = UIMarketingController::Instance;
    if (marketing)
        marketing->HideRemoveAds();
    // The offer is for the time between runs; Hide brings it back.
    OfferButton().setActive(false);
    // This has to come before UpdateMissionInfo. With the flag still set from the last run, the
    // line would open the new run by celebrating a mission that was completed earlier.
    if (MissionController::Instance)
        MissionController::Instance->ResetMissionCompleteDuringGameplay();
    UpdateMissionInfo();
    if (AdController* ads = AdController::Instance)
        ads->DisplayBanner();
    // The next menu offers another game, whose icon loads during the run.
    if (marketing) {
        marketing->UpdateCrossPromotionGame();
        marketing->HideCrossPromotion();
    }
    AnalyticsController::Send("UIGame");
}

// The published callback captures this object, so it must be withdrawn before the object goes. The
// engine may already be gone at shutdown, hence the check.
void UIGame::onDestroy()
{
    if (Engine* engine = Engine::instance())
        engine->state().unpublish(this);
}

void UIGame::Hide(bool hideUIBackground)
{
    HideScreen(hideUIBackground);
    if (AdController* ads = AdController::Instance)
        ads->HideBanner();
    // The coin offer comes back unconditionally. The ad-free offer returns only when no ad-free
    // hour is running; if one is, tick brings the button back after it ends.
    OfferButton().setActive(!AdsOffer() || !SavedRecord::data().AdsTemporarilyDisabled);
}

// Tick asks for this each frame while an hour runs, so the text is parsed only when it differs
// from the last one seen. A failed parse is remembered too, as an empty result. The returned
// reference is to the member, which the next new text overwrites.
const std::optional<DateTime>& UIGame::AdFreeHourStart(const std::string& saved)
{
    if (!_startRead || saved != _startText) {
        _startText = saved;
        _start = DateTime::parseExact(saved, AdController::DateFormat);
        _startRead = true;
    }
    return _start;
}

// Does nothing unless the ad-free hour is the configured offer. With no hour running it only looks
// after the button; with one running it keeps the button hidden and checks the elapsed time.
void UIGame::tick()
{
    if (!AdsOffer())
        return;
    SaveGameData& record = SavedRecord::data();
    SceneObject& button = *_rewardBasedVideoAdAdsTemporarilyDisabledButtonObject;
    if (!record.AdsTemporarilyDisabled) {
        // An hour can run out in the middle of a run, so the button waits until the main menu is
        // the active screen. Checking activeSelf first makes the switch once instead of every
        // frame.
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
    // Rounding to the nearest minute ends the hour up to half a minute early. If AdFreeMinutes is
    // 60, then 59 minutes 29 seconds rounds to 59 and goes on, while 59 minutes 30 seconds is
    // 59.5, rounds to 60 and ends it.
    if (std::nearbyint(minutes) >= AdFreeMinutes) {
        // With the flag cleared, the next tick takes the early branch, so the record is saved once
        // and not every frame.
        record.AdsTemporarilyDisabled = false;
        SavedRecord::save();
    }
}

// --- the mission line ----------------------------------------------------------------------------

void UIGame::SetMissionTexts(std::string_view content, int currentCounter, int maxCounter)
{
    _missionContentText->setText(content);
    // A negative target means there is no count to show. Callers pass -1 for this, and both
    // counter texts are blanked so that nothing of an earlier mission stays.
    if (maxCounter < 0) {
        _missionCurrentCounterText->setText("");
        _missionMaxCounterText->setText("");
        return;
    }
    // Sixteen characters hold any 32-bit int, the longest being 11 with its sign. The to_chars
    // calls write no terminator, so the text ends at the pointer they return.
    char digits[16];
    _missionCurrentCounterText->setText(
        std::string_view(digits, std::to_chars(digits, digits + sizeof digits, currentCounter).ptr));
    _missionScratch.assign("/");
    _missionScratch.append(digits, std::to_chars(digits, digits + sizeof digits, maxCounter).ptr);
    _missionMaxCounterText->setText(_missionScratch);
}

// Rewrites the whole line from the mission state and ends in one of three ways: the mission just
// completed with its celebration, the message that all missions are complete, or the current
// mission with its count. It keeps nothing between calls, so it can be repeated after any change.
void UIGame::UpdateMissionInfo()
{
    const MissionController* missions = MissionController::Instance;
    if (!missions)
        return;
    using MissionType = MissionController::MissionType;
    const MissionType current = missions->CurrentMissionType();
    const MissionData* data = missions->MissionDataOf(current);
    const bool currentDone = data && data->CurrentCounter >= data->MaxCounter;
    if (missions->MissionCompleteDuringGameplay()) {
        // Completing moves the current mission on, except after the last one, which stays current
        // at its target: either way the line names the mission just completed.
        const int completed = MissionController::IndexOf(current) - (currentDone ? 0 : 1);
        // For example, with index 4 current and unfinished, index 3 is the one completed; with a
        // last mission at index 9 that has reached its target, it is 9 itself. The clamp keeps a
        // result of -1 from being looked up.
        const MissionData* done = missions->MissionDataOf(MissionController::TypeOf(std::max(completed, 0)));
        // The -1 blanks the counters, because the celebration text takes up the same space.
        SetMissionTexts(done ? std::string_view(done->Content) : std::string_view(), 0, -1);
        _missionCompleteText->sceneObject().setActive(true);
        return;
    }
    // Three cases count as all done: a current mission beyond the last, one without data, and one
    // already at its target. The else branch may therefore use data without a further check.
    if (missions->LastMissionType() < current || !data || currentDone)
        SetMissionTexts(MissionsCompleteText, 0, -1);
    else
        SetMissionTexts(data->Content, data->CurrentCounter, data->MaxCounter);
    _missionCompleteText->sceneObject().setActive(false);
}

// Jumps to the flair colour within 0.01 seconds, holds it, then fades to the given colour. The
// accessors keep a reference to the text, which must outlive the sequence.
Sequence UIGame::FlashColor(Text& text, Color from, float hold, float back)
{
    const auto get = [&text] { return text.color(); };
    const auto set = [&text](Color c) { text.setColor(c); };
    return Sequence::create()
        .append(Tween::to(get, set, ColorExtension::HexToColor(FlairColor), 0.01f))
        .appendInterval(hold)
        .append(Tween::to(get, set, from, back))
        .setTarget(text.sceneObject());
}

// Animates only what UpdateMissionInfo has put on the line, so that has to run first. Without a
// completed mission the counter flashes; with one, the celebration text flashes and punches and
// the sound plays.
void UIGame::FlairMissionInfo()
{
    const MissionController* missions = MissionController::Instance;
    if (!missions)
        return;
    if (!missions->MissionCompleteDuringGameplay()) {
        // The running flash is stopped first, or two sequences would write the same colour. No
        // reset is needed, since the new one ends at the resting colour anyway.
        _missionCounterFlair.kill();
        _missionCounterFlair =
            FlashColor(*_missionCurrentCounterText, _missionCurrentCounterTextSourceColor, 0.1f, 0.4f);
        return;
    }
    // A punch ends where it began: one cut short by a new one must not leave the text grown.
    _missionCompletePunch.kill();
    _missionCompleteTextRect->setLocalScale(Vector3::one());
    // The punch takes 2.5 seconds and the flash below 0.01 + 1.0 + 1.5, so the two finish
    // practically together; change their times as a pair.
    _missionCompletePunch = Tween::punchScale(_missionCompleteText->transform(), {0.1f, 0.1f, 0.1f}, 2.5f, 10, 0.0f);
    _missionCompleteFlair.kill();
    _missionCompleteFlair = FlashColor(*_missionCompleteText, _missionCompleteTextSourceColor, 1.0f, 1.5f);
    AudioController::Play(AudioController::SoundEffectType::MissionComplete);
}

void UIGame::publishState()
{
    using Json = nlohmann::ordered_json;
    // The callback reads the widgets whenever it is called, so changes to the line need no new
    // publishing. It reports the texts as displayed, which means empty counter and target strings
    // when no count is shown.
    Engine::instance()->state().publish("ui.hud.mission", this, [this] {
        return Json{{"content", _missionContentText->text()},
                    {"counter", _missionCurrentCounterText->text()},
                    {"target", _missionMaxCounterText->text()},
                    {"complete", _missionCompleteText->sceneObject().activeSelf()}};
    });
}
