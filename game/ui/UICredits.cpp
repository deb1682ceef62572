#include "game/ui/UICredits.h"

#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioController.h"
#include "game/state/DeploymentSettings.h"
#include "game/ui/UIScreenBuilder.h"

namespace {

// A build without the address set opens nothing rather than an empty link.
void open(const std::string& url)
{
    if (!url.empty())
        Application::openURL(url);
}

}  // namespace

UIScreen& UICredits::Build(UIScreenBuilder& builder)
{
    const UIScreenBuilder::Screen s = builder.screen("UICredits");
    builder.page(s, "CREDITS");
    RectTransform& content = *s.content;
    builder.label("Game", content, "Slam Shaft", UIStyle::HeadingSize, UIStyle::Primary, true, 480.0f,
                  {1000.0f, 100.0f});
    builder.label("Maker", content, "A game by Venmark", UIStyle::BodySize, UIStyle::TextLight, false, 600.0f,
                  {1000.0f, 80.0f});
    builder.label("Version", content, "Version " + Application::version(), UIStyle::CaptionSize, UIStyle::TextMuted,
                  false, 690.0f, {1000.0f, 60.0f});
    builder.label("Thanks", content, "Thank you for playing!", UIStyle::BodySize, UIStyle::TextLight, false, 820.0f,
                  {1000.0f, 80.0f});
    Button& more = builder.button(MoreGamesButton, content, "MORE GAMES", UIStyle::Secondary, UIStyle::TextDark,
                                  1000.0f, {UIStyle::WideButtonWidth, UIStyle::ButtonHeight});
    Button& social = builder.secondary(SocialPageButton, content, "FOLLOW US", 1000.0f + UIStyle::ButtonHeight + 50.0f);
    Button& back = builder.backButton(BackButton, s);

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
        open(settings.iosDeveloperPageUrl());
    else
        open(settings.androidDeveloperPageUrl());
}

void UICredits::VenmarkGamesFacebook()
{
    AudioController::Play(AudioController::SoundEffectType::ButtonClick);
    open(DeploymentSettings::current().socialPageUrl());
}
