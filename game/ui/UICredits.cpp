/*
 * Lays out the credits page once and sends the player from its two link buttons to pages outside
 * the game. Each link handler plays the click sound, picks an address from the deployment settings
 * and passes it to Open, the one place here that leaves the game. The back button goes through the
 * controller's shared back request, so the page holds no state of its own.
 */
#include "game/ui/UICredits.h"

#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioController.h"
#include "game/services/SceneObjectDisabledOnUnderAge.h"
#include "game/state/DeploymentSettings.h"
#include "game/ui/UIScreenBuilder.h"

UIScreen& UICredits::Build(UIScreenBuilder& builder)
{
    const UIScreenBuilder::Screen s = builder.screen("UICredits");
    builder.page(s, "CREDITS");
    const float buttonsTop = 520.0f;
    // The size passed reaches the lower edge of the second button: 520 plus two button heights and
    // the gap between them. Another button below needs its height and gap added here.
    RectTransform& body = UIScreenBuilder::body(s, buttonsTop + 2.0f * UIStyle::ButtonHeight + UIStyle::ButtonGap);
    const Vector2 line{UIStyle::SafeWidth, 100.0f};
    builder.label("Game", body, "Slam Shaft", UIStyle::HeadingSize, UIStyle::Primary, true, 0.0f, line);
    builder.label("Maker", body, "A game by Venmark", UIStyle::BodySize, UIStyle::TextLight, false, 120.0f, line);
    builder.label("Version", body, "Version " + Application::version(), UIStyle::CaptionSize, UIStyle::TextMuted,
                  false, 210.0f, line);
    builder.label("Thanks", body, "Thank you for playing!", UIStyle::BodySize, UIStyle::TextLight, false, 340.0f, line);
    Button& more = builder.button(MoreGamesButton, body, "MORE GAMES", UIStyle::Secondary, UIStyle::TextDark,
                                  buttonsTop, {UIStyle::WideButtonWidth, UIStyle::ButtonHeight});
    Button& social =
        builder.secondary(SocialPageButton, body, "FOLLOW US", buttonsTop + UIStyle::ButtonHeight + UIStyle::ButtonGap);
    // A social network is no place to send a child.
    social.sceneObject().addComponent<SceneObjectDisabledOnUnderAge>();
    Button& back = builder.backButton(BackButton, s);

    // The component exists only from here on, so the listeners are added afterwards. They hold a
    // plain reference to it and rely on it living as long as the buttons do.
    UICredits& credits = builder.finish<UICredits>(s, UIScreenBuilder::FullScreen);
    more.onClick().addListener([&credits] { credits.VenmarkGames(); });
    social.onClick().addListener([&credits] { credits.VenmarkGamesFacebook(); });
    builder.request(back, &UIController::UIHide);
    return credits;
}

void UICredits::VenmarkGames()
{
    AudioController::Play(AudioController::SoundEffectType::ButtonClick);
    const DeploymentSettings& settings = DeploymentSettings::current();
    if (Application::platform() == Application::RuntimePlatform::IPhonePlayer)
        Open(settings.iosDeveloperPageUrl());
    else
        Open(settings.androidDeveloperPageUrl());
}

void UICredits::VenmarkGamesFacebook()
{
    AudioController::Play(AudioController::SoundEffectType::ButtonClick);
    Open(DeploymentSettings::current().socialPageUrl());
}

// An empty address returns before the guard, so taps stay live; the click has already sounded by
// then.
void UICredits::Open(const std::string& url)
{
    // A build without the address set opens nothing rather than an empty link.
    if (url.empty())
        return;
    Application::openURL(url);
    // The store or the browser takes a moment to come up: a second tap meanwhile is not a second visit.
    Controller().GuardTaps(UIController::DoubleTapTime);
}
