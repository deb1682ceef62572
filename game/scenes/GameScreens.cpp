#include "game/scenes/GameScreens.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIStyle.h"
#include "game/ui/UIAnimator.h"
#include "game/ui/UIAutoplay.h"
#include "game/ui/UIConfirm.h"
#include "game/ui/UIController.h"
#include "game/ui/UICredits.h"
#include "game/ui/UIGame.h"
#include "game/ui/UIGameContinue.h"
#include "game/ui/UIGameOver.h"
#include "game/ui/UIInfo.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIOptions.h"
#include "game/ui/UIPause.h"
#include "game/ui/UIViewCoin.h"
#include "game/ui/UIViewScore.h"
#include "game/world/Autoplay.h"

#include <string>
#include <utility>

namespace {

using H = Text::HorizontalAlignment;
using V = Text::VerticalAlignment;
using Display = UIAnimator::DisplayAnimationType;
using HideType = UIAnimator::HideAnimationType;

// --- sizes (canvas units of the 1080 x 1920 reference) --------------------------------------------

constexpr float CardWidth = 880.0f;
constexpr float WideButtonWidth = 680.0f;
constexpr float HalfButtonWidth = 330.0f;
constexpr float BigButtonHeight = 190.0f;
constexpr float HudBandHeight = 500.0f;
constexpr Vector2 TopBarSize{1000.0f, 170.0f};
constexpr float TopBarY = -120.0f;
constexpr float SquareButton = 150.0f;
constexpr float RowHeight = 150.0f;

// Pop-ups grow out of the centre; full screens slide; the HUD drops in from the top.
constexpr UIAnimator::SceneSettings PopUp{};
constexpr UIAnimator::SceneSettings FullScreen{Display::RightToCenter, HideType::CenterToLeft, Ease::OutCubic,
                                               Ease::InCubic, 0.2f, 0.16f};
constexpr UIAnimator::SceneSettings HudAnimation{Display::TopToCenter, HideType::CenterToTop, Ease::OutCubic,
                                                 Ease::InCubic, 0.2f, 0.16f};

// --- building blocks -------------------------------------------------------------------------------

// A screen: a full-screen object for its animator and component, its content as the first child.
struct Screen {
    SceneObject* object;
    RectTransform* content;
};

Screen screen(const char* name, RectTransform& canvas)
{
    RectTransform& object = UIBuilder::createRect(name, canvas);
    UIBuilder::stretch(object);
    RectTransform& content = UIBuilder::createRect("Content", object);
    UIBuilder::stretch(content);
    return {&object.sceneObject(), &content};
}

template <class T, class... Args> T& finish(const Screen& s, const UIAnimator::SceneSettings& animation, Args&&... args)
{
    s.object->addComponent<UIAnimator>(animation);
    return s.object->addComponent<T>(std::forward<Args>(args)...);
}

// A rect anchored at the top centre of its parent, `top` units down to its own top edge.
void fromTop(RectTransform& rect, float top, Vector2 size)
{
    UIBuilder::place(rect, {0.5f, 1.0f}, size, {0.0f, -top});
}

// A rect centred `y` units below the top centre of its parent (y negative).
void centredBelowTop(RectTransform& rect, float y, Vector2 size)
{
    UIBuilder::place(rect, {0.5f, 1.0f}, size);
    rect.setPivot({0.5f, 0.5f});
    rect.setAnchoredPosition({0.0f, y});
}

Text& label(const char* name, RectTransform& parent, std::string_view text, float size, Color color, bool bold,
            float top, Vector2 box)
{
    Text& t = UIBuilder::createText(name, parent, text, size, color, bold);
    fromTop(t.rectTransform(), top, box);
    return t;
}

Button& button(const char* name, RectTransform& parent, std::string_view text, Color fill, Color textColor, float top,
               Vector2 size)
{
    Button& b = UIBuilder::createButton(name, parent, text, fill, textColor);
    fromTop(b.rectTransform(), top, size);
    return b;
}

Button& primary(const char* name, RectTransform& parent, std::string_view text, float top,
                float width = WideButtonWidth)
{
    return button(name, parent, text, UIStyle::Primary, UIStyle::TextDark, top, {width, UIStyle::ButtonHeight});
}

Button& secondary(const char* name, RectTransform& parent, std::string_view text, float top)
{
    return button(name, parent, text, UIStyle::SurfaceRaised, UIStyle::TextLight, top, {WideButtonWidth, UIStyle::ButtonHeight});
}

// A raised card in the middle of a pop-up's content.
RectTransform& card(RectTransform& content, float height)
{
    Image& panel = UIBuilder::createImage("Card", content, UIStyle::Surface, UIStyle::CornerRadius);
    panel.rectTransform().setSizeDelta({CardWidth, height});
    // The card swallows taps, so a tap on it never reaches the background behind.
    return panel.rectTransform();
}

Text& cardTitle(RectTransform& card, std::string_view text, Color color = UIStyle::TextLight)
{
    return label("Title", card, text, UIStyle::HeadingSize, color, true, 60.0f, {CardWidth - 2.0f * UIStyle::Padding, 100.0f});
}

Text& message(RectTransform& card, float top, float height)
{
    Text& t = label("Content", card, "", UIStyle::BodySize, UIStyle::TextLight, false, top,
                    {CardWidth - 2.0f * UIStyle::Padding, height});
    t.setWrap(true);
    t.setLineSpacing(1.15f);
    return t;
}

// Two buttons side by side near a card's bottom edge.
void pair(Button& left, Button& right)
{
    for (Button* b : {&left, &right}) {
        const bool isLeft = b == &left;
        RectTransform& r = b->rectTransform();
        UIBuilder::place(r, {isLeft ? 0.0f : 1.0f, 0.0f}, {HalfButtonWidth + 40.0f, UIStyle::ButtonHeight},
                         {isLeft ? UIStyle::Padding : -UIStyle::Padding, UIStyle::Padding + 10.0f});
    }
}

const Sprite* coinSprite()
{
    RenderSystem* system = RenderSystem::current();
    return system ? system->sprites().sprite(UIStyle::CoinIcon) : nullptr;
}

// A coin: the picture when there is one, otherwise a gold disc.
Image& coinIcon(RectTransform& parent, float size)
{
    Image& icon = UIBuilder::createImage("Coin Icon", parent, UIStyle::Coin, size * 0.5f);
    icon.setRaycastTarget(false);
    icon.rectTransform().setSizeDelta({size, size});
    if (const Sprite* sprite = coinSprite()) {
        icon.setSprite(sprite);
        icon.setColor(Color::white());
        icon.setCornerRadius(0.0f);
    }
    return icon;
}

// --- the HUD ------------------------------------------------------------------------------------------

Text& levelBadge(RectTransform& bar, const char* name, float x)
{
    Image& badge = UIBuilder::createImage(name, bar, UIStyle::Primary, 55.0f);
    badge.setRaycastTarget(false);
    UIBuilder::place(badge.rectTransform(), {x, 0.5f}, {110.0f, 110.0f});
    badge.rectTransform().setPivot({0.5f, 0.5f});
    Text& number = UIBuilder::createText("Number", badge.rectTransform(), "", UIStyle::HeadingSize, UIStyle::TextDark, true);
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

// What stays on screen between runs, over the main menu: the coin balance at the top right (also
// during a run) and the reward-video offers. The full pages after the menu cover it.
struct BetweenRuns {
    RectTransform* rect;
    Button* adsOff;
    Button* coinVideo;
};

BetweenRuns buildBetweenRuns(RectTransform& canvas, GameScreens::Hud& hud)
{
    RectTransform& rect = UIBuilder::createRect("Between Runs", canvas);
    UIBuilder::stretch(rect);
    RectTransform& coins = UIBuilder::createRect("Coin Counter", rect);
    UIBuilder::place(coins, {1.0f, 1.0f}, {330.0f, TopBarSize.y}, {-40.0f, TopBarY + TopBarSize.y * 0.5f});
    Image& icon = coinIcon(coins, 72.0f);
    UIBuilder::place(icon.rectTransform(), {1.0f, 0.5f}, {72.0f, 72.0f});
    Text& coinCount = UIBuilder::createText("Coin Count", coins, "0", UIStyle::HeadingSize, UIStyle::Coin, true);
    UIBuilder::place(coinCount.rectTransform(), {1.0f, 0.5f}, {240.0f, 120.0f}, {-72.0f - UIStyle::Spacing, 0.0f});
    coinCount.setAlignment(H::Right, V::Middle);
    hud.coins = &coinCount.sceneObject().addComponent<UIViewCoin>();

    const Vector2 offerSize{WideButtonWidth, 130.0f};
    Button& adsOff = UIBuilder::createButton(GameScreens::AdsOffVideo, rect, "NO ADS FOR 1 HOUR", UIStyle::Secondary,
                                             UIStyle::TextDark);
    UIBuilder::place(adsOff.rectTransform(), {0.5f, 0.0f}, offerSize, {0.0f, 150.0f});
    // The coin offer waits for the ad service; the scene offers the ad-free hour.
    Button& coinVideo = UIBuilder::createButton(GameScreens::CoinVideo, rect, "FREE COINS", UIStyle::Coin, UIStyle::TextDark);
    UIBuilder::place(coinVideo.rectTransform(), {0.5f, 0.0f}, offerSize, {0.0f, 150.0f});
    return {&rect, &adsOff, &coinVideo};
}

struct GameParts {
    UIGame* screen;
    Button* pause;
};

GameParts buildGame(RectTransform& canvas, const BetweenRuns& offers, GameScreens::Hud& hud)
{
    GameParts parts{};
    const Screen s = screen("UIGame", canvas);
    RectTransform& content = *s.content;

    // A band behind the HUD keeps it readable over the platforms scrolling away at the top.
    Image& band = UIBuilder::createImage("HUD Band", content, UIStyle::Background.withAlpha(0.82f));
    band.setRaycastTarget(false);
    UIBuilder::place(band.rectTransform(), {0.5f, 1.0f}, {0.0f, HudBandHeight});
    band.rectTransform().setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});

    RectTransform& top = UIBuilder::createRect("Top Bar", content);
    centredBelowTop(top, TopBarY, TopBarSize);

    Button& pause = UIBuilder::createButton(GameScreens::Pause, top, "", UIStyle::SurfaceRaised, UIStyle::TextLight);
    UIBuilder::place(pause.rectTransform(), {0.0f, 0.5f}, {SquareButton, SquareButton});
    pauseIcon(pause);
    parts.pause = &pause;

    Text& score = UIBuilder::createText("Score", top, "0", UIStyle::HeadingSize, UIStyle::TextLight, true);
    UIBuilder::place(score.rectTransform(), {0.0f, 0.5f}, {240.0f, 120.0f}, {SquareButton + UIStyle::Spacing, 0.0f});
    score.setAlignment(H::Left, V::Middle);
    hud.score = &score.sceneObject().addComponent<UIViewScore>();

    Image& clock = UIBuilder::createImage("Countdown Badge", top, UIStyle::Surface, UIStyle::CornerRadius);
    clock.setRaycastTarget(false);
    clock.rectTransform().setSizeDelta({220.0f, TopBarSize.y});
    Text& countdown = UIBuilder::createText("Countdown", clock.rectTransform(), "15", UIStyle::TitleSize, UIStyle::TextLight, true);
    UIBuilder::stretch(countdown.rectTransform());
    hud.countdown = &countdown;

    // Level bar: current level, progress, next level; the percentage under it.
    RectTransform& bar = UIBuilder::createRect("Level Bar", content);
    centredBelowTop(bar, -300.0f, {760.0f, 110.0f});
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
    Text& percent = UIBuilder::createText("Percent Complete", content, "", UIStyle::BodySize, UIStyle::TextMuted, true);
    centredBelowTop(percent.rectTransform(), -440.0f, {760.0f, 120.0f});
    percent.setLineSpacing(1.1f);
    hud.percentComplete = &percent;

    UIGame::SceneSettings settings;
    settings.displayRewardVasedVideoAdType = UIGame::DisplayRewardVasedVideoAdType::AdsTemporarilyDisabled;
    settings.rewardBasedVideoAdCurrencyButtonObject = &offers.coinVideo->sceneObject();
    settings.rewardBasedVideoAdAdsTemporarilyDisabledButtonObject = &offers.adsOff->sceneObject();
    parts.screen = &finish<UIGame>(s, HudAnimation, settings);
    return parts;
}

// --- full screens ---------------------------------------------------------------------------------------

struct MainMenuParts {
    UIMainMenu* screen;
    Button* play;
    Button* options;
    Button* credits;
};

MainMenuParts buildMainMenu(RectTransform& canvas)
{
    const Screen s = screen("UIMainMenu", canvas);
    RectTransform& content = *s.content;
    // The menu floats over the shaft; a soft shade at the top and the bottom keeps it readable.
    for (float y : {0.0f, 1.0f}) {
        Image& shade = UIBuilder::createImage(y > 0.5f ? "Top Shade" : "Bottom Shade", content,
                                              UIStyle::Background.withAlpha(0.78f));
        shade.setRaycastTarget(false);
        UIBuilder::place(shade.rectTransform(), {0.5f, y}, {0.0f, 720.0f});
        shade.rectTransform().setAnchors({0.0f, y}, {1.0f, y});
    }
    RectTransform& title = UIBuilder::createRect("Title", content);
    UIBuilder::place(title, {0.5f, 1.0f}, {1000.0f, 420.0f}, {0.0f, -230.0f});
    Text& slam = UIBuilder::createText("Slam", title, "SLAM", 190.0f, UIStyle::Primary, true);
    UIBuilder::place(slam.rectTransform(), {0.5f, 1.0f}, {1000.0f, 210.0f});
    Text& shaft = UIBuilder::createText("Shaft", title, "SHAFT", 190.0f, UIStyle::TextLight, true);
    UIBuilder::place(shaft.rectTransform(), {0.5f, 1.0f}, {1000.0f, 210.0f}, {0.0f, -190.0f});
    Text& tagline = UIBuilder::createText("Tagline", content, "Tap to jump, tap again to slam", UIStyle::CaptionSize,
                                          UIStyle::TextMuted, false);
    UIBuilder::place(tagline.rectTransform(), {0.5f, 1.0f}, {1000.0f, 60.0f}, {0.0f, -660.0f});

    RectTransform& buttons = UIBuilder::createRect("Buttons", content);
    UIBuilder::place(buttons, {0.5f, 0.0f}, {WideButtonWidth + 60.0f, 560.0f}, {0.0f, 300.0f});
    Button& play = button(GameScreens::Play, buttons, "PLAY", UIStyle::Primary, UIStyle::TextDark, 0.0f,
                          {WideButtonWidth + 60.0f, BigButtonHeight});
    play.getComponentInChildren<Text>()->setFontSize(UIStyle::HeadingSize);
    const Vector2 half{HalfButtonWidth + 20.0f, UIStyle::ButtonHeight};
    const Vector2 below{0.0f, -(BigButtonHeight + 50.0f)};
    Button& options = UIBuilder::createButton(GameScreens::Options, buttons, "OPTIONS", UIStyle::SurfaceRaised, UIStyle::TextLight);
    UIBuilder::place(options.rectTransform(), {0.0f, 1.0f}, half, below);
    Button& credits = UIBuilder::createButton(GameScreens::Credits, buttons, "CREDITS", UIStyle::SurfaceRaised, UIStyle::TextLight);
    UIBuilder::place(credits.rectTransform(), {1.0f, 1.0f}, half, below);
    return {&finish<UIMainMenu>(s, FullScreen), &play, &options, &credits};
}

// A full screen's opaque ground with its title at the top.
void page(const Screen& s, std::string_view title)
{
    Image& ground = UIBuilder::createImage("Ground", *s.content, UIStyle::Background);
    UIBuilder::stretch(ground.rectTransform());
    label("Title", *s.content, title, UIStyle::TitleSize, UIStyle::TextLight, true, 200.0f, {1000.0f, 140.0f});
}

// A page's way back, near the bottom edge.
Button& backButton(const char* name, const Screen& s)
{
    Button& back = secondary(name, *s.content, "BACK", 0.0f);
    UIBuilder::place(back.rectTransform(), {0.5f, 0.0f}, {WideButtonWidth, UIStyle::ButtonHeight}, {0.0f, 160.0f});
    return back;
}

Text& rowLabel(RectTransform& row, std::string_view text)
{
    Text& t = UIBuilder::createText("Label", row, text, UIStyle::BodySize, UIStyle::TextLight, true);
    UIBuilder::place(t.rectTransform(), {0.0f, 0.5f}, {300.0f, RowHeight});
    t.setAlignment(H::Left, V::Middle);
    return t;
}

RectTransform& row(RectTransform& panel, std::string_view text, int index)
{
    RectTransform& r = UIBuilder::createRect("Row", panel);
    UIBuilder::place(r, {0.5f, 1.0f}, {CardWidth - 2.0f * UIStyle::Padding, RowHeight},
                     {0.0f, -(UIStyle::Padding + static_cast<float>(index) * (RowHeight + UIStyle::Spacing))});
    rowLabel(r, text);
    return r;
}

struct OptionsParts {
    UIOptions* screen;
    UIOptions::SceneSettings controls;
    Button* reset;
    Button* back;
};

OptionsParts buildOptions(RectTransform& canvas)
{
    const Screen s = screen("UIOptions", canvas);
    page(s, "OPTIONS");
    Image& panel = UIBuilder::createImage("Settings", *s.content, UIStyle::Surface, UIStyle::CornerRadius);
    panel.setRaycastTarget(false);
    fromTop(panel.rectTransform(), 420.0f, {CardWidth, 2.0f * UIStyle::Padding + 4.0f * RowHeight + 3.0f * UIStyle::Spacing});
    RectTransform& settingsRect = panel.rectTransform();

    UIOptions::SceneSettings settings;
    settings.uiOptionsType = UIOptions::UIOptionsType::Default;
    const auto slider = [&](const char* name, std::string_view text, int index) {
        RectTransform& r = row(settingsRect, text, index);
        Slider& s = UIBuilder::createSlider(name, r, 0.75f);
        UIBuilder::place(s.rectTransform(), {1.0f, 0.5f}, {440.0f, UIStyle::SliderHandleSize});
        return &s;
    };
    const auto toggle = [&](const char* name, std::string_view text, int index) {
        RectTransform& r = row(settingsRect, text, index);
        Toggle& t = UIBuilder::createToggle(name, r, true);
        UIBuilder::place(t.rectTransform(), {1.0f, 0.5f}, UIStyle::ToggleSize);
        return &t;
    };
    settings.backgroundMusicSlider = slider(GameScreens::MusicSlider, "Music", 0);
    settings.soundEffectsSlider = slider(GameScreens::SoundSlider, "Sound", 1);
    settings.vibrateToggle = toggle(GameScreens::VibrateToggle, "Vibration", 2);
    settings.tutorialToggle = toggle(GameScreens::TutorialToggle, "Tutorial", 3);

    Button& reset = button(GameScreens::ResetGame, *s.content, "RESET GAME", UIStyle::Danger, UIStyle::TextDark, 1300.0f,
                           {WideButtonWidth, UIStyle::ButtonHeight});
    Button& back = backButton(GameScreens::OptionsBack, s);
    return {&finish<UIOptions>(s, FullScreen, settings), settings, &reset, &back};
}

struct CreditsParts {
    UICredits* screen;
    Button* moreGames;
    Button* socialPage;
    Button* back;
};

CreditsParts buildCredits(RectTransform& canvas)
{
    const Screen s = screen("UICredits", canvas);
    page(s, "CREDITS");
    RectTransform& content = *s.content;
    label("Game", content, "Slam Shaft", UIStyle::HeadingSize, UIStyle::Primary, true, 480.0f, {1000.0f, 100.0f});
    label("Maker", content, "A game by Venmark", UIStyle::BodySize, UIStyle::TextLight, false, 600.0f,
          {1000.0f, 80.0f});
    label("Version", content, "Version " + Application::version(), UIStyle::CaptionSize, UIStyle::TextMuted, false,
          690.0f, {1000.0f, 60.0f});
    label("Thanks", content, "Thank you for playing!", UIStyle::BodySize, UIStyle::TextLight, false, 820.0f, {1000.0f, 80.0f});
    Button& more = button(GameScreens::MoreGames, content, "MORE GAMES", UIStyle::Secondary, UIStyle::TextDark, 1000.0f,
                          {WideButtonWidth, UIStyle::ButtonHeight});
    Button& social = secondary(GameScreens::SocialPage, content, "FOLLOW US", 1000.0f + UIStyle::ButtonHeight + 50.0f);
    Button& back = backButton(GameScreens::CreditsBack, s);
    return {&finish<UICredits>(s, FullScreen), &more, &social, &back};
}

// --- pop-ups ----------------------------------------------------------------------------------------------

struct PauseParts {
    UIPause* screen;
    Button* resume;
    Button* mainMenu;
};

PauseParts buildPause(RectTransform& canvas)
{
    const Screen s = screen("UIPause", canvas);
    RectTransform& c = card(*s.content, 640.0f);
    cardTitle(c, "PAUSED");
    Button& resume = primary(GameScreens::Resume, c, "RESUME", 220.0f);
    Button& menu = secondary(GameScreens::PauseMainMenu, c, "MAIN MENU", 220.0f + UIStyle::ButtonHeight + 50.0f);
    return {&finish<UIPause>(s, PopUp), &resume, &menu};
}

struct ContinueParts {
    UIGameContinue* screen;
    Button* yes;
    Button* no;
};

ContinueParts buildGameContinue(RectTransform& canvas)
{
    const Screen s = screen("UIGameContinue", canvas);
    RectTransform& c = card(*s.content, 900.0f);
    cardTitle(c, "CONTINUE?");
    label("Offer", c, "Keep this run going?", UIStyle::BodySize, UIStyle::TextMuted, false, 190.0f, {800.0f, 80.0f});
    Image& track = UIBuilder::createImage("Timer Track", c, UIStyle::Track, 22.0f);
    track.setRaycastTarget(false);
    fromTop(track.rectTransform(), 320.0f, {720.0f, 44.0f});
    Image& bar = UIBuilder::createImage("Timer Bar", track.rectTransform(), UIStyle::Success, 22.0f);
    bar.setRaycastTarget(false);
    UIBuilder::stretch(bar.rectTransform());
    bar.setType(Image::Type::Filled);
    bar.setFillMethod(Image::FillMethod::Horizontal);
    Button& yes = button(GameScreens::ContinueYes, c, "CONTINUE", UIStyle::Success, UIStyle::TextDark, 440.0f,
                         {WideButtonWidth, BigButtonHeight});
    Button& no = secondary(GameScreens::ContinueNo, c, "NO THANKS", 440.0f + BigButtonHeight + 50.0f);
    UIGameContinue::SceneSettings settings;
    settings.progressBarImage = &bar;
    settings.noButtonObject = &no.sceneObject();
    return {&finish<UIGameContinue>(s, PopUp, settings), &yes, &no};
}

struct GameOverParts {
    UIGameOver* screen;
    Button* playAgain;
    Button* mainMenu;
};

GameOverParts buildGameOver(RectTransform& canvas)
{
    const Screen s = screen("UIGameOver", canvas);
    RectTransform& c = card(*s.content, 980.0f);
    cardTitle(c, "GAME OVER", UIStyle::Danger);
    Text& score = label("Result", c, "", UIStyle::BodySize, UIStyle::TextMuted, true, 200.0f, {800.0f, 80.0f});
    Text& level = label("Result Level", c, "", 150.0f, UIStyle::Primary, true, 280.0f, {800.0f, 190.0f});
    Button& again = primary(GameScreens::PlayAgain, c, "PLAY AGAIN", 540.0f);
    Button& menu = secondary(GameScreens::GameOverMainMenu, c, "MAIN MENU", 540.0f + UIStyle::ButtonHeight + 50.0f);
    return {&finish<UIGameOver>(s, PopUp, &score, &level), &again, &menu};
}

struct ConfirmParts {
    UIConfirm* screen;
    Button* yes;
    Button* no;
};

ConfirmParts buildConfirm(RectTransform& canvas)
{
    const Screen s = screen("UIConfirm", canvas);
    RectTransform& c = card(*s.content, 720.0f);
    Text& title = cardTitle(c, "");
    Text& content = message(c, 190.0f, 260.0f);
    Button& yes = UIBuilder::createButton(GameScreens::ConfirmYes, c, "YES", UIStyle::Primary, UIStyle::TextDark);
    Button& no = UIBuilder::createButton(GameScreens::ConfirmNo, c, "NO", UIStyle::SurfaceRaised, UIStyle::TextLight);
    pair(yes, no);
    return {&finish<UIConfirm>(s, PopUp, &title, &content), &yes, &no};
}

struct InfoParts {
    UIInfo* screen;
    Button* ok;
};

InfoParts buildInfo(RectTransform& canvas)
{
    const Screen s = screen("UIInfo", canvas);
    RectTransform& c = card(*s.content, 720.0f);
    Text& title = cardTitle(c, "");
    Text& content = message(c, 190.0f, 260.0f);
    Button& ok = primary(GameScreens::InfoOk, c, "OK", 0.0f, 400.0f);
    UIBuilder::place(ok.rectTransform(), {0.5f, 0.0f}, {400.0f, UIStyle::ButtonHeight}, {0.0f, UIStyle::Padding + 10.0f});
    return {&finish<UIInfo>(s, PopUp, &title, &content, &ok), &ok};
}

}  // namespace

GameScreens::Hud GameScreens::build(Scene& scene)
{
    SceneObject& root = scene.createObject("UI Controller");
    SceneObject& canvasObject = UIBuilder::createCanvas(scene, Canvas);
    canvasObject.transform().setParent(&root.transform(), false);
    RectTransform& canvas = *canvasObject.getComponent<RectTransform>();

    // The shared background: a dimmer over everything beneath a pop-up; tapping it is "back".
    Image& dimmer = UIBuilder::createImage(Background, canvas, UIStyle::Dimmer);
    UIBuilder::stretch(dimmer.rectTransform());
    dimmer.rectTransform().setAnchoredPosition({0.0f, -UIAnimator::OffScreenDistance});
    Button& background = dimmer.sceneObject().addComponent<Button>();
    background.setInteractable(false);

    UIController::SceneSettings settings;
    settings.uiBackgroundObject = &dimmer.sceneObject();
    settings.firstUI = UIController::FirstUIType::MainMenu;
    UIController& controller = root.addComponent<UIController>(settings);

    // Full screens first, pop-ups over them, the dialogs on top.
    Hud hud;
    const BetweenRuns betweenRuns = buildBetweenRuns(canvas, hud);
    const GameParts game = buildGame(canvas, betweenRuns, hud);
    const MainMenuParts mainMenu = buildMainMenu(canvas);
    betweenRuns.rect->setAsLastSibling();
    const OptionsParts options = buildOptions(canvas);
    const CreditsParts credits = buildCredits(canvas);
    const PauseParts pause = buildPause(canvas);
    const ContinueParts gameContinue = buildGameContinue(canvas);
    const GameOverParts gameOver = buildGameOver(canvas);
    const ConfirmParts confirm = buildConfirm(canvas);
    const InfoParts info = buildInfo(canvas);
    controller.SetScreens({game.screen, mainMenu.screen, options.screen, credits.screen, pause.screen,
                           gameContinue.screen, gameOver.screen, confirm.screen, info.screen});

    UIController* ui = &controller;
    const auto on = [](Button* b, auto action) { b->onClick().addListener(action); };
    background.onClick().addListener([ui] { ui->UIBackground(); });
    on(game.pause, [ui] { ui->DisplayUIPause(); });
    on(betweenRuns.adsOff, [c = confirm.screen] { c->RewardBasedVideoAdsTemporarilyDisabled(); });
    on(mainMenu.play, [ui] { ui->DisplayUIGame(); });
    on(mainMenu.options, [ui] { ui->DisplayUIOptions(); });
    on(mainMenu.credits, [ui] { ui->DisplayUICredits(); });
    on(options.reset, [o = options.screen] { o->ConfirmResetGame(); });
    on(credits.moreGames, [c = credits.screen] { c->VenmarkGames(); });
    on(credits.socialPage, [c = credits.screen] { c->VenmarkGamesFacebook(); });
    on(pause.mainMenu, [ui] { ui->DisplayUIMainMenu(); });
    on(gameContinue.yes, [g = gameContinue.screen] { g->Yes(); });
    on(gameOver.playAgain, [ui] { ui->DisplayUIGame(); });
    on(gameOver.mainMenu, [ui] { ui->DisplayUIMainMenu(); });
    on(confirm.yes, [c = confirm.screen] { c->Yes(); });
    for (Button* back : {options.back, credits.back, pause.resume, gameContinue.no, confirm.no, info.ok})
        on(back, [ui] { ui->UIHide(); });

    UIOptions* o = options.screen;
    const UIOptions::SceneSettings& controls = options.controls;
    controls.backgroundMusicSlider->onValueChanged().addListener([o](float v) { o->SetBackgroundMusicVolume(v); });
    controls.soundEffectsSlider->onValueChanged().addListener([o](float v) { o->SetSoundEffectsVolume(v); });
    controls.vibrateToggle->onValueChanged().addListener([o](bool) { o->SwitchVibrate(); });
    controls.tutorialToggle->onValueChanged().addListener([o](bool) { o->SwitchTutorial(); });

    if (Autoplay::enabled())
        root.addComponent<UIAutoplay>(UIAutoplay::Buttons{mainMenu.play, gameContinue.no, gameOver.playAgain});
    return hud;
}
