/*
 * Asks the player for a star rating and sends them on to the store or to a feedback mail,
 * depending on the stars. An unseen slider over the stars is the input: each change of its value
 * goes through AndroidSliderValueChangeCheck, which sets the star flags, the colours and the
 * submit button together. Yes acts on those flags and ends the asking for good, while No only puts
 * it off. Both save the record and close through the controller. Display shows the dialog only
 * when CanDisplay agrees, and Hide clears the rating for the next time.
 */
#include "game/ui/UIRateGame.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/DateTime.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/audio/AudioController.h"
#include "game/services/UIPrivacyController.h"
#include "game/state/DeploymentSettings.h"
#include "game/state/GameController.h"
#include "game/util/ColorExtension.h"
#include "game/ui/UIScreenBuilder.h"
#include "game/world/SavedRecord.h"

#include <nlohmann/json.hpp>

namespace {

// The panel follows the platform's own rating dialog: a light card with the game's icon, the
// question, a row of stars and two flat text buttons at its foot.
constexpr Color PanelColor = Color::fromBytes(0xFF, 0xFF, 0xFF);
constexpr Color QuestionColor = Color::fromBytes(0x21, 0x21, 0x21);
constexpr Color HintColor = Color::fromBytes(0x75, 0x75, 0x75);
constexpr float IconTop = 56.0f;
constexpr float IconSize = 180.0f;
// Each position builds on the one above it, so changing a size moves everything below and the card
// grows with it. The question starts at 56 + 180 + 30 = 266, the hint at 356, the stars at 446 and
// the buttons at 620.
constexpr float QuestionTop = IconTop + IconSize + 30.0f;
constexpr float QuestionHeight = 90.0f;
constexpr float HintTop = QuestionTop + QuestionHeight;
constexpr float HintHeight = 60.0f;
constexpr float StarsTop = HintTop + HintHeight + 30.0f;
constexpr float StarSize = 124.0f;
// The distance from one star's left edge to the next; with stars 124 wide it leaves 20 between
// them.
constexpr float StarPitch = 144.0f;
constexpr float StarsWidth = StarPitch * UIRateGame::Stars;
constexpr float ButtonsTop = StarsTop + StarSize + 50.0f;
constexpr float CardHeight = ButtonsTop + UIStyle::ButtonHeight + 30.0f;
constexpr Vector2 TextButtonSize{320.0f, UIStyle::ButtonHeight};

// The slider's upper bound for each number of lit stars; above the last, all five.
constexpr float StarThresholds[UIRateGame::Stars] = {0.001f, 0.16f, 0.4f, 0.63f, 0.85f};

// Null when there is no render system; Build then draws round discs in place of stars.
const Sprite* starSprite()
{
    RenderSystem* system = RenderSystem::current();
    return system ? system->sprites().sprite(UIStyle::StarIcon) : nullptr;
}

// A flat button of the panel: its caption only, over a clear ground that still takes the press.
Button& textButton(const char* name, RectTransform& card, std::string_view caption, Color color, float side)
{
    Button& button = UIBuilder::createButton(name, card, caption, Color::clear(), color);
    // A side of -1 puts the button left of the card's centre and 1 puts it right. Half the width
    // plus one spacing keeps the two buttons two spacings apart.
    const float x = side * (TextButtonSize.x * 0.5f + UIStyle::Spacing);
    UIBuilder::place(button.rectTransform(), {0.5f, 1.0f}, TextButtonSize, {x, -ButtonsTop});
    UIScreenBuilder::ripple(button);
    return button;
}

}  // namespace

// Creates the parts first, hands them to the screen through the settings, and only then adds the
// listeners, which need the finished screen.
UIScreen& UIRateGame::Build(UIScreenBuilder& builder)
{
    const UIScreenBuilder::Screen s = builder.screen("UIRateGame");
    RectTransform& card = builder.card(*s.content, CardHeight);
    Image& panel = *card.getComponent<Image>();
    panel.setColor(PanelColor);

    SceneSettings settings;
    settings.androidObject = &card.sceneObject();
    Image& icon = UIBuilder::createImage("Icon", card, UIStyle::Primary, UIStyle::CornerRadius);
    icon.setRaycastTarget(false);
    UIScreenBuilder::fromTop(icon.rectTransform(), IconTop, {IconSize, IconSize});
    settings.androidIconImage = &icon;
    settings.androidTitleText =
        &builder.label("Question", card, "", UIStyle::HeadingSize, QuestionColor, true, QuestionTop,
                       {UIStyle::CardWidth - 2.0f * UIStyle::Padding, QuestionHeight});
    builder.label("Hint", card, "Tap a star to rate the game", UIStyle::CaptionSize, HintColor, false, HintTop,
                  {UIStyle::CardWidth - 2.0f * UIStyle::Padding, HintHeight});

    RectTransform& stars = UIBuilder::createRect("Stars", card);
    UIScreenBuilder::fromTop(stars, StarsTop, {StarsWidth, StarSize});
    const Sprite* star = starSprite();
    // The loop index fixes which image belongs to which flag and threshold, so the stars must be
    // created from left to right.
    for (int i = 0; i < Stars; ++i) {
        // Without a sprite, a corner radius of half the size, 62, turns the square into a disc.
        Image& image = UIBuilder::createImage("Star", stars, ColorExtension::HexToColor(UnlitColor),
                                              star ? 0.0f : StarSize * 0.5f);
        image.setSprite(star);
        image.setRaycastTarget(false);
        // Half of the 20 gap goes before each star, which centres the row: the first star starts
        // at 10, the second at 154, and the fifth ends at 710 of 720.
        UIBuilder::place(image.rectTransform(), {0.0f, 0.5f}, {StarSize, StarSize},
                         {StarPitch * static_cast<float>(i) + (StarPitch - StarSize) * 0.5f, 0.0f});
        settings.androidStarImages[static_cast<size_t>(i)] = &image;
    }
    // Laid over the stars, unseen: a press or a drag across them sets the rating.
    RectTransform& hit = UIBuilder::createRect(StarsSlider, stars);
    UIBuilder::stretch(hit);
    // The clear image draws nothing but gives presses something to land on; the star images let
    // them through.
    hit.sceneObject().addComponent<Image>().setColor(Color::clear());
    settings.androidStarSlider = &hit.sceneObject().addComponent<Slider>();

    Button& later = textButton(LaterButton, card, "LATER", HintColor, -1.0f);
    Button& submit = textButton(SubmitButton, card, "SUBMIT", ColorExtension::HexToColor(UnlitColor), 1.0f);
    submit.getComponentInChildren<Text>()->sceneObject().setName(SubmitCaption);
    settings.androidSubmitButton = &submit;

    UIRateGame& rate = builder.finish<UIRateGame>(s, UIScreenBuilder::PopUp, settings);
    settings.androidStarSlider->onValueChanged().addListener([&rate](float) { rate.AndroidSliderValueChangeCheck(); });
    submit.onClick().addListener([&rate] { rate.Yes(); });
    later.onClick().addListener([&rate] { rate.No(); });
    return rate;
}

UIRateGame::UIRateGame(const SceneSettings& settings)
    : UIScreen(ScreenType),
      _androidObject(settings.androidObject),
      _androidIconImage(settings.androidIconImage),
      _androidTitleText(settings.androidTitleText),
      _androidStarImages(settings.androidStarImages),
      _androidStarSlider(settings.androidStarSlider),
      _androidSubmitButton(settings.androidSubmitButton)
{
}

// --- lifecycle ---------------------------------------------------------------------------------

void UIRateGame::onCreate()
{
    // The caption must be looked up here before the first rating check, which colours it. The
    // submit button starts off because no star is lit yet.
    UIScreen::onCreate();
    _androidTitleText->setText("Enjoying " + Application::productName() + "?");
    _androidSubmitText = _androidSubmitButton->getComponentInChildren<Text>();
    _androidSubmitText->setColor(ColorExtension::HexToColor(UnlitColor));
    SetSubmitEnabled(false);
    switch (Application::platform()) {
    case Application::RuntimePlatform::Android:
    // The editor counts as Android here, so the card can be seen there; on the iPhone it is
    // switched off.
    case Application::RuntimePlatform::Editor: _androidObject->setActive(true); break;
    case Application::RuntimePlatform::IPhonePlayer: _androidObject->setActive(false); break;
    }
    publishState();
}

// Swaps the plain coloured square for the game's icon if there is one. The colour goes to white
// with it, so that the square's colour does not tint the icon.
void UIRateGame::onBegin()
{
    if (GameController* game = GameController::Instance; game && game->DefaultIconSprite()) {
        _androidIconImage->setSprite(game->DefaultIconSprite());
        _androidIconImage->setColor(Color::white());
    }
}

// The published callback holds this screen's address, so it has to be withdrawn before the screen
// is gone.
void UIRateGame::onDestroy()
{
    if (Engine* engine = Engine::instance())
        engine->state().unpublish(this);
}

void UIRateGame::publishState()
{
    // The callback counts the stars whenever the state is read, so nothing has to be published
    // again when the rating changes.
    Engine::instance()->state().publish("rate.stars", this, [this] { return nlohmann::ordered_json(LitStars()); });
}

// --- showing -----------------------------------------------------------------------------------

bool UIRateGame::CanDisplay() const
{
    const SaveGameData& record = SavedRecord::data();
    // Yes clears this flag, so a player who has submitted is not asked again.
    if (!record.UIRateGameEnabled || UIPrivacyController::YoungerThanThirteen())
        return false;
    // Set by No. The dialog may show from the very tick that is stored.
    if (DateTime::now().ticks() < record.UIRateGameNextShowTime)
        return false;
    // A counter of 4 is still too low; 5 is the first that passes.
    return GameController::Instance && GameController::Instance->GamePlayCounter() > 4;
}

void UIRateGame::Display(bool displayUIBackground)
{
    if (CanDisplay())
        DisplayScreen(displayUIBackground);
}

void UIRateGame::Hide(bool hideUIBackground)
{
    HideScreen(hideUIBackground);
    // The next showing starts with no star lit and submit off.
    _androidStarSlider->setValueWithoutNotify(0.0f);
    // The slider was reset silently, so the flags, colours and submit button must be brought in
    // line by hand.
    AndroidSliderValueChangeCheck();
}

// --- the rating --------------------------------------------------------------------------------

std::array<bool*, UIRateGame::Stars> UIRateGame::StarFlags()
{
    // Pointers into this object, first star to last, in the same order as the thresholds and the
    // star images.
    return {&_firstStarEnabled, &_secondStarEnabled, &_thirdStarEnabled, &_fourthStarEnabled, &_fifthStarEnabled};
}

// Each flag counts as 0 or 1. The flags are lit from the left without gaps, so the sum is also the
// number of the last lit star.
int UIRateGame::LitStars() const
{
    return _firstStarEnabled + _secondStarEnabled + _thirdStarEnabled + _fourthStarEnabled + _fifthStarEnabled;
}

// Works everything out again from the slider's value and keeps nothing from the previous rating. A
// value of 0.5 is above 0.001, 0.16 and 0.4 but not 0.63, so three stars light. The comparison is
// strict: exactly 0.4 gives two, and 0 gives none, which turns submit off.
void UIRateGame::AndroidSliderValueChangeCheck()
{
    const float v = _androidStarSlider->value();
    int lit = 0;
    while (lit < Stars && v > StarThresholds[lit])
        ++lit;
    const std::array<bool*, Stars> flags = StarFlags();
    for (int i = 0; i < Stars; ++i)
        *flags[static_cast<size_t>(i)] = i < lit;
    SetSubmitEnabled(lit > 0);
    _androidSubmitText->setColor(ColorExtension::HexToColor(lit > 0 ? LitColor : UnlitColor));
    const Color litColor = ColorExtension::HexToColor(LitColor);
    const Color unlitColor = ColorExtension::HexToColor(UnlitColor);
    for (int i = 0; i < Stars; ++i)
        _androidStarImages[static_cast<size_t>(i)]->setColor(*flags[static_cast<size_t>(i)] ? litColor : unlitColor);
}

void UIRateGame::SetSubmitEnabled(bool enabled)
{
    _androidSubmitButton->setInteractable(enabled);
}

// Gives the product name, then for example " Issue - Android V" and the version from the save
// record. The editor uses the Android wording.
std::string UIRateGame::FeedbackSubject()
{
    const std::string& version = SavedRecord::data().Version;
    switch (Application::platform()) {
    case Application::RuntimePlatform::Android:
    case Application::RuntimePlatform::Editor: return Application::productName() + " Issue - Android V" + version;
    case Application::RuntimePlatform::IPhonePlayer: return Application::productName() + " Issue - iOS V" + version;
    }
    return {};
}

// Three stars or more lead to the store page, fewer to a mail. The flags must be read before the
// screen closes, because Hide clears them.
void UIRateGame::Yes()
{
    AudioController::Play(AudioController::SoundEffectType::ButtonClick);
    if (_firstStarEnabled && _secondStarEnabled && _thirdStarEnabled) {
        const GameController& game = *GameController::Instance;
        // The review action is joined with an ampersand, so the iOS address must already contain a
        // query.
        Open(Application::platform() == Application::RuntimePlatform::IPhonePlayer
                 ? game.IOSURL() + "&action=write-review"
                 : game.AndroidURL());
    } else {
        // Joined as they are: the mail program reads the address, subject and body unescaped.
        Open("mailto:" + DeploymentSettings::current().feedbackEmailAddress() + "?subject=" + FeedbackSubject() +
             "&body=" + FeedbackBody);
    }
    SaveGameData& record = SavedRecord::data();
    record.UIRateGameEnabled = false;
    SavedRecord::save();
    Controller().UIHide();
}

// Leaves the asking enabled and only moves the earliest next showing to LaterMinutes from now. It
// is saved at once, so the delay also holds after a restart.
void UIRateGame::No()
{
    SaveGameData& record = SavedRecord::data();
    record.UIRateGameNextShowTime = DateTime::now().addMinutes(LaterMinutes).ticks();
    SavedRecord::save();
    Controller().UIHide();
}

void UIRateGame::Open(const std::string& link)
{
    // A second tap must not land on what the closing dialog uncovers.
    Controller().GuardTaps(UIController::DoubleTapTime);
    Application::openURL(link);
}
