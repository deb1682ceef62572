/*
 * Builds the main menu and does the housekeeping due each time it is shown. Display clears the
 * last run, counts and saves the visit, sets the marketing prompts going, then brings the mission
 * badge, the player's skin and the best score up to date. The first display starts a routine that
 * waits for the promotion icon, while later ones ask the marketing controller at once. Build
 * leaves two empty areas, for offers and for prompts, which other code fills through the
 * accessors.
 */
#include "game/ui/UIMainMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/progress/MissionController.h"
#include "game/services/AnalyticsController.h"
#include "game/state/GameController.h"
#include "game/ui/UIMarketingController.h"
#include "game/ui/UIScreenBuilder.h"
#include "game/ui/animators/UIRectScaleAnimator.h"
#include "game/world/SavedRecord.h"
#include "game/world/WorldController.h"

namespace {

// The top group, from the safe area's top: the title, the tagline.
constexpr float TitleTop = 120.0f;
constexpr float TitleSize = 190.0f;
constexpr float TaglineTop = 540.0f;
constexpr float BestTop = 620.0f;
// The bottom group, from the safe area's bottom: the offer, then PLAY, SHOP beside MISSIONS and the row
// under them.
constexpr float OfferHeight = 130.0f;
// 130 + 60 = 190: the buttons start 60 above the box kept for the offers.
constexpr float ButtonsBottom = OfferHeight + 60.0f;
constexpr float ButtonsWidth = UIStyle::WideButtonWidth + 60.0f;
// The shades behind the two groups, from the screen's edges.
constexpr float TopShadeHeight = 800.0f;
constexpr float BottomShadeHeight = 700.0f;

// The y value is both the screen edge and the side the shade hangs from: 1 for the top, 0 for the
// bottom.
void shade(const UIScreenBuilder::Screen& s, const char* name, float y, float height)
{
    Image& shade = UIScreenBuilder::backdrop(s, name, UIStyle::Background.withAlpha(0.78f));
    UIBuilder::place(shade.rectTransform(), {0.5f, y}, {0.0f, height});
    // Set after place, which works from a single anchor point. With anchors spread from 0 to 1
    // across, the width of 0 given there means the full width of the parent.
    shade.rectTransform().setAnchors({0.0f, y}, {1.0f, y});
}

// A round mark on the button's top right corner: a reward waits.
SceneObject& missionBadge(Button& button)
{
    constexpr float size = 64.0f;
    Image& badge = UIBuilder::createImage(UIMainMenu::MissionBadge, button.rectTransform(), UIStyle::Danger, size * 0.5f);
    // Lets a tap on the mark reach the MISSIONS button under it.
    badge.setRaycastTarget(false);
    UIBuilder::place(badge.rectTransform(), {1.0f, 1.0f}, {size, size});
    // The pivot moves from the corner to the middle so that the beat grows the badge evenly. The
    // shift by half its size, -32 each way, then keeps it inside the same corner.
    badge.rectTransform().setPivot({0.5f, 0.5f});
    badge.rectTransform().setAnchoredPosition({-size * 0.5f, -size * 0.5f});
    Text& mark = UIBuilder::createText("Mark", badge.rectTransform(), "!", UIStyle::CaptionSize + 4.0f, UIStyle::TextLight,
                                       true);
    UIBuilder::stretch(mark.rectTransform());
    // It beats while a reward waits.
    badge.sceneObject().addComponent<UIRectScaleAnimator>(UIRectScaleAnimator::SceneSettings{
        {1.3f, 1.3f}, {.ease = Ease::OutSine, .duration = 0.25f, .nextAnimationDelay = 0.7f, .loop = {}}});
    // Hidden until IsMissionUnclaimed finds a reward.
    badge.sceneObject().setActive(false);
    return badge.sceneObject();
}

}  // namespace

UIScreen& UIMainMenu::Build(UIScreenBuilder& builder)
{
    const UIScreenBuilder::Screen s = builder.screen("UIMainMenu");
    // The menu floats over the shaft; a soft shade at the top and the bottom keeps it readable.
    shade(s, "Top Shade", 1.0f, TopShadeHeight);
    shade(s, "Bottom Shade", 0.0f, BottomShadeHeight);
    RectTransform& safe = *s.safe;

    RectTransform& title = UIBuilder::createRect("Title", safe);
    UIScreenBuilder::fromTop(title, TitleTop, {UIStyle::SafeWidth, 400.0f});
    Text& slam = UIBuilder::createText("Slam", title, "SLAM", TitleSize, UIStyle::Primary, true);
    UIScreenBuilder::fromTop(slam.rectTransform(), 0.0f, {UIStyle::SafeWidth, 210.0f});
    Text& shaft = UIBuilder::createText("Shaft", title, "SHAFT", TitleSize, UIStyle::TextLight, true);
    // The two words' boxes overlap by 20, SLAM from 0 to 210 and SHAFT from 190 to 400, which
    // fills the title's 400 exactly.
    UIScreenBuilder::fromTop(shaft.rectTransform(), 190.0f, {UIStyle::SafeWidth, 210.0f});
    builder.label("Tagline", safe, "Tap to jump, tap again to slam", UIStyle::CaptionSize, UIStyle::TextMuted, false,
                  TaglineTop, {UIStyle::SafeWidth, 60.0f});

    builder.label("Best Caption", safe, "BEST", UIStyle::CaptionSize, UIStyle::TextMuted, true, BestTop,
                  {UIStyle::SafeWidth, 50.0f});
    // The "0" stands until Display calls SetBestScore.
    Text& best = builder.label("Best", safe, "0", UIStyle::HeadingSize, UIStyle::Primary, true, BestTop + 45.0f,
                               {UIStyle::SafeWidth, 90.0f});

    RectTransform& buttons = UIBuilder::createRect("Buttons", safe);
    // Row tops are measured down from the top of the group. The group's height is the last row's
    // top plus one button, so it ends flush with that row.
    const float storeRowTop = UIStyle::BigButtonHeight + UIStyle::ButtonGap;
    const float rowTop = storeRowTop + UIStyle::ButtonHeight + UIStyle::ButtonGap;
    UIScreenBuilder::fromBottom(buttons, ButtonsBottom, {ButtonsWidth, rowTop + UIStyle::ButtonHeight});
    Button& play = builder.button(PlayButton, buttons, "PLAY", UIStyle::Primary, UIStyle::TextDark, 0.0f,
                                  {ButtonsWidth, UIStyle::BigButtonHeight});
    play.getComponentInChildren<Text>()->setFontSize(UIStyle::HeadingSize);
    const Vector2 half{UIStyle::HalfButtonWidth + 20.0f, UIStyle::ButtonHeight};
    Button& shop = UIBuilder::createButton(ShopButton, buttons, "SHOP", UIStyle::Success, UIStyle::TextDark);
    UIBuilder::place(shop.rectTransform(), {0.0f, 1.0f}, half, {0.0f, -storeRowTop});
    Button& missions =
        UIBuilder::createButton(MissionsButton, buttons, "MISSIONS", UIStyle::SurfaceRaised, UIStyle::TextLight);
    UIBuilder::place(missions.rectTransform(), {1.0f, 1.0f}, half, {0.0f, -storeRowTop});
    SceneObject& badge = missionBadge(missions);
    const Vector2 below{0.0f, -rowTop};
    Button& options = UIBuilder::createButton(OptionsButton, buttons, "OPTIONS", UIStyle::SurfaceRaised,
                                              UIStyle::TextLight);
    UIBuilder::place(options.rectTransform(), {0.0f, 1.0f}, half, below);
    Button& credits = UIBuilder::createButton(CreditsButton, buttons, "CREDITS", UIStyle::SurfaceRaised,
                                              UIStyle::TextLight);
    UIBuilder::place(credits.rectTransform(), {1.0f, 1.0f}, half, below);

    RectTransform& offers = UIBuilder::createRect("Offers", safe);
    UIScreenBuilder::fromBottom(offers, 0.0f, {UIStyle::WideButtonWidth, OfferHeight});
    // Covers the whole safe area so that the prompts can anchor to its edges and corners.
    RectTransform& marketing = UIBuilder::createRect("Marketing", safe);
    UIBuilder::stretch(marketing);

    UIMainMenu& menu =
        builder.finish<UIMainMenu>(s, UIScreenBuilder::FullScreen, &offers, &marketing, &best, true, &badge);
    builder.request(play, &UIController::DisplayUIGame);
    builder.request(shop, &UIController::DisplayUIShop);
    builder.request(missions, &UIController::DisplayUIMission);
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
    // Read before the increment below, so the event goes out while the saved count is still zero,
    // on the very first display.
    if (SavedRecord::data().GamePlayCounter <= 0)
        AnalyticsController::Send("GameFirstPlay");
    // Despite its name, this saved counter goes up here once per showing of the menu. It is not
    // the counter tested above, which GameController keeps.
    ++SavedRecord::data().GamePlayCounter;
    SavedRecord::save();
    // The flag lives in the object and not in the save record, so each newly built menu waits for
    // the icon once more.
    if (_firstTimeMainMenuDisplayed) {
        _firstTimeMainMenuDisplayed = false;
        _displayMarketingRoutine = startRoutine(DisplayMarketing());
    } else {
        DisplayMarketingPrompts(Controller().PreviouslyUsedUI());
    }
    IsMissionUnclaimed();
    WorldController::Instance->SetShopItem();
    SetBestScore();
}

// Takes away the cross-promotion alone. The remove-ads button stays marked as displayed, which
// lets DisplayMarketingPrompts leave it in place on the way back from a sub-screen.
void UIMainMenu::Hide(bool hideUIBackground)
{
    HideScreen(hideUIBackground);
    if (UIMarketingController* marketing = UIMarketingController::Instance)
        marketing->HideCrossPromotion();
}

Routine UIMainMenu::DisplayMarketing()
{
    // No icon ever comes without a network: the prompts then wait for a later display.
    while (!UIMarketingController::Instance || !UIMarketingController::Instance->CrossPromotionGameLoaded())
        co_await WaitForSeconds{0.1f};
    // The wait may end after the player has left the menu. Both calls check for themselves that
    // the main menu is active and do nothing otherwise.
    UIMarketingController::Instance->DisplayRemoveAds();
    UIMarketingController::Instance->DisplayCrossPromotion();
}

void UIMainMenu::DisplayMarketingPrompts(UIController::UIType previouslyUsedUI)
{
    UIMarketingController* marketing = UIMarketingController::Instance;
    if (!marketing)
        return;
    using T = UIController::UIType;
    // Coming back from Options with the button still up, it is not slid in a second time; coming
    // from any screen not listed here, it is.
    const bool fromSubScreen = previouslyUsedUI == T::Options || previouslyUsedUI == T::Credits ||
                               previouslyUsedUI == T::Shop || previouslyUsedUI == T::IAPShop ||
                               previouslyUsedUI == T::Mission;
    if (!fromSubScreen || !marketing->RemoveAdsDisplayed())
        marketing->DisplayRemoveAds();
    // Asked for every time, since Hide took the icon away.
    marketing->DisplayCrossPromotion();
}

void UIMainMenu::onCreate()
{
    UIScreen::onCreate();
    // The published reader holds this object, so onDestroy has to withdraw it.
    Engine::instance()->state().publish("ui.mainMenu.best", this, [this] { return _bestScoreText->text(); });
}

void UIMainMenu::onDestroy()
{
    if (Engine* engine = Engine::instance())
        engine->state().unpublish(this);
}

void UIMainMenu::SetBestScore()
{
    _bestScoreText->setText(GameController::NumberToStringCommaNumber(SavedRecord::data().HighScore));
}

// Returns nothing despite its name: it sets the badge to match the missions.
void UIMainMenu::IsMissionUnclaimed()
{
    // Without a mission controller nothing counts as unclaimed, and the badge goes.
    const bool unclaimed = _missionEnabled && MissionController::Instance && MissionController::Instance->IsMissionUnclaimed();
    auto* pulse = _unclaimedMissionNotificationContainerObject->getComponent<UIRectScaleAnimator>();
    if (unclaimed) {
        // Made active first, then set beating.
        _unclaimedMissionNotificationContainerObject->setActive(true);
        if (pulse)
            pulse->StartAnimation();
        return;
    }
    // With missions off the animation is left untouched and the badge is simply hidden.
    if (_missionEnabled && pulse)
        pulse->StopAnimation();
    _unclaimedMissionNotificationContainerObject->setActive(false);
}
