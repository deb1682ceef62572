#include "game/ui/UIMainMenu.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/state/GameController.h"
#include "game/ui/UIScreenBuilder.h"
#include "game/world/SavedRecord.h"
#include "game/world/WorldController.h"

UIScreen& UIMainMenu::Build(UIScreenBuilder& builder)
{
    const UIScreenBuilder::Screen s = builder.screen("UIMainMenu");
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

    const float width = UIStyle::WideButtonWidth + 60.0f;
    RectTransform& buttons = UIBuilder::createRect("Buttons", content);
    UIBuilder::place(buttons, {0.5f, 0.0f}, {width, 560.0f}, {0.0f, 300.0f});
    Button& play = builder.button(PlayButton, buttons, "PLAY", UIStyle::Primary, UIStyle::TextDark, 0.0f,
                                  {width, UIStyle::BigButtonHeight});
    play.getComponentInChildren<Text>()->setFontSize(UIStyle::HeadingSize);
    const Vector2 half{UIStyle::HalfButtonWidth + 20.0f, UIStyle::ButtonHeight};
    const Vector2 below{0.0f, -(UIStyle::BigButtonHeight + 50.0f)};
    Button& options = UIBuilder::createButton(OptionsButton, buttons, "OPTIONS", UIStyle::SurfaceRaised,
                                              UIStyle::TextLight);
    UIBuilder::place(options.rectTransform(), {0.0f, 1.0f}, half, below);
    Button& credits = UIBuilder::createButton(CreditsButton, buttons, "CREDITS", UIStyle::SurfaceRaised,
                                              UIStyle::TextLight);
    UIBuilder::place(credits.rectTransform(), {1.0f, 1.0f}, half, below);

    UIMainMenu& menu = builder.finish<UIMainMenu>(s, UIScreenBuilder::FullScreen);
    builder.request(play, &UIController::DisplayUIGame);
    builder.request(options, &UIController::DisplayUIOptions);
    builder.request(credits, &UIController::DisplayUICredits);
    return menu;
}

void UIMainMenu::Display(bool displayUIBackground)
{
    DisplayScreen(displayUIBackground);
    // A run was started since launch: its coins and enemies go.
    if (GameController::Instance->GamePlayCounter() > 0)
        WorldController::Instance->ClearGame();
    ++SavedRecord::data().GamePlayCounter;
    SavedRecord::save();
    WorldController::Instance->SetShopItem();
}
