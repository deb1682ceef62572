/*
 * Builds the mission page and runs it while it is open. Build lays out a scrolling list with a
 * card for each mission number, hands every card's parts to a Mission component and then makes the
 * UIMission that owns the page. onCreate collects those Missions, turns off the ones not on offer
 * and sizes the list to the rest. Display refreshes the cards from the save record and raises the
 * coin layer; Hide lowers that layer, rewinds the list and takes back coins still in flight. Two
 * values of the page are also published to the engine's state registry.
 */
#include "game/ui/UIMission.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/progress/MissionController.h"
#include "game/services/AnalyticsController.h"
#include "game/ui/UIScreenBuilder.h"
#include "game/world/SavedRecord.h"

#include <algorithm>
#include <string>

namespace {

using H = Text::HorizontalAlignment;
using V = Text::VerticalAlignment;

// The page, in the safe area: the title and a hint at the top left (the coin balance shows at the
// top right), the list from below them to above the way back at the bottom, as long as the screen
// allows.
constexpr float HeaderTop = 10.0f;
// The title ends at 10 + 120 = 130, where the hint begins; the hint is 50 high, so 20 units stay
// free above the list at 200.
constexpr Vector2 TitleSize{480.0f, 120.0f};
constexpr float HintTop = 130.0f;
constexpr float ListTop = 200.0f;
constexpr float ListBottom = UIStyle::ButtonHeight + 30.0f;
// An entry: the number at the left, description over progress in the middle, the reward at the right.
constexpr float EntryHeight = 200.0f;
constexpr float EntrySpacing = 24.0f;
// From the top of one entry to the top of the next: 200 + 24 = 224.
constexpr float EntryPitch = EntryHeight + EntrySpacing;
constexpr float BadgeSize = 104.0f;
constexpr float MiddleLeft = 2.0f * UIStyle::Spacing + BadgeSize;
constexpr float RightColumn = 210.0f;
constexpr float RowInset = 28.0f;
// Two rows and the insets fill an entry exactly: 28 + 72 + 72 + 28 = 200. Changing one of these
// heights means changing another.
constexpr float RowHeight = 72.0f;
constexpr Vector2 HintSize{290.0f, 62.0f};
constexpr float EntryTextSize = 44.0f;
constexpr float HintTextSize = 32.0f;
constexpr Selectable::ColorBlock EntryColors{Color::white(), Color(0.82f, 0.82f, 0.86f, 1.0f),
                                             Color(0.78f, 0.78f, 0.84f, 1.0f)};

// A strip RowHeight high, starting the given distance below the entry's top, between the badge and
// the reward column. The bottom inset is what remains of the entry, so with top = 28 it is 200 -
// 28 - 72 = 100.
RectTransform& row(RectTransform& entry, const char* name, float top)
{
    RectTransform& r = UIBuilder::createRect(name, entry);
    UIBuilder::stretch(r, MiddleLeft, RightColumn, top, EntryHeight - top - RowHeight);
    return r;
}

Text& rowText(RectTransform& entry, const char* name, float top, std::string_view text, float size, Color color,
              bool bold)
{
    RectTransform& r = row(entry, name, top);
    Text& t = UIBuilder::createText("Text", r, text, size, color, bold);
    UIBuilder::stretch(t.rectTransform());
    t.setAlignment(H::Left, V::Middle);
    return t;
}

// A place at the lower row's right end, centred on itself so what stands there can pulse and grow.
RectTransform& hintPlace(RectTransform& entry, const char* name)
{
    RectTransform& r = UIBuilder::createRect(name, entry);
    UIBuilder::place(r, {1.0f, 0.0f}, HintSize);
    // The position below is measured to the pivot, so it is the centre of the place and not its
    // corner.
    r.setPivot({0.5f, 0.5f});
    // The centre lies 28 + 36 = 64 above the entry's bottom, the middle of the lower row. Half the
    // width is taken off as well, which leaves the right edge half a Spacing short of the reward
    // column.
    r.setAnchoredPosition({-RightColumn - UIStyle::Spacing * 0.5f - HintSize.x * 0.5f, RowInset + RowHeight * 0.5f});
    return r;
}

// A pill with a short label in that place.
SceneObject& hintPill(RectTransform& entry, const char* name, std::string_view text, Color fill, Color color)
{
    RectTransform& place = hintPlace(entry, name);
    Image& pill = UIBuilder::createImage("Pill", place, fill, HintSize.y * 0.5f);
    pill.setRaycastTarget(false);
    UIBuilder::stretch(pill.rectTransform());
    Text& label = UIBuilder::createText("Label", pill.rectTransform(), text, HintTextSize, color, true);
    UIBuilder::stretch(label.rectTransform());
    // The outer place is returned, not the pill, so switching or scaling it takes pill and label
    // along, about their common centre.
    return place.sceneObject();
}

// A padlock drawn from shapes over the number: shackle, then body.
SceneObject& padlock(RectTransform& badge)
{
    Image& cover = UIBuilder::createImage("Locked Image", badge, UIStyle::Disabled, BadgeSize * 0.5f);
    cover.setRaycastTarget(false);
    UIBuilder::stretch(cover.rectTransform());
    const Color metal = UIStyle::TextMuted;
    Image& shackle = UIBuilder::createImage("Shackle", cover.rectTransform(), metal, 16.0f);
    shackle.setRaycastTarget(false);
    shackle.rectTransform().setSizeDelta({40.0f, 48.0f});
    shackle.rectTransform().setAnchoredPosition({0.0f, 12.0f});
    // The hole has the cover's colour, which makes the solid shackle look like a ring 10 units
    // thick at the sides. Its lower end, like the shackle's, is hidden by the body, so the body
    // has to be made after both.
    Image& hole = UIBuilder::createImage("Shackle Hole", shackle.rectTransform(), UIStyle::Disabled, 9.0f);
    hole.setRaycastTarget(false);
    hole.rectTransform().setSizeDelta({20.0f, 32.0f});
    hole.rectTransform().setAnchoredPosition({0.0f, 2.0f});
    Image& body = UIBuilder::createImage("Body", cover.rectTransform(), metal, 7.0f);
    body.setRaycastTarget(false);
    body.rectTransform().setSizeDelta({54.0f, 40.0f});
    body.rectTransform().setAnchoredPosition({0.0f, -12.0f});
    return cover.sceneObject();
}

// Makes one card with its Mission. The parts are created from back to front, since later siblings
// draw over earlier ones, and are collected in the settings that the Mission gets at the end.
Mission& entry(const UIScreenBuilder& builder, RectTransform& list, int index, RectTransform& topBoundary,
               RectTransform& bottomBoundary)
{
    const std::string name = UIMission::EntryPrefix + std::to_string(index + 1);
    Image& card = UIBuilder::createImage(name, list, UIStyle::Surface, UIStyle::CornerRadius);
    // The list's full width, one below the other in mission order; the pivot in the middle tells
    // whether the entry is in view.
    card.rectTransform().setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    card.rectTransform().setSizeDelta({0.0f, EntryHeight});
    // The centre of the card, counted down from the list's top: -100 for index 0, -324 for index
    // 1, -548 for index 2.
    card.rectTransform().setAnchoredPosition({0.0f, -(index * EntryPitch + EntryHeight * 0.5f)});
    Button& button = card.sceneObject().addComponent<Button>();
    button.setTargetGraphic(&card);
    button.setColors(EntryColors);
    RectTransform& rect = card.rectTransform();

    Mission::SceneSettings s;
    s.missionButton = &button;
    s.topBoundary = &topBoundary;
    s.bottomBoundary = &bottomBoundary;
    // Darker while locked, beneath everything else on the card.
    Image& locked = UIBuilder::createImage("Locked Background", rect, UIStyle::Track, UIStyle::CornerRadius);
    // Decoration takes no raycasts, so a tap anywhere on the card reaches the card's own button.
    locked.setRaycastTarget(false);
    UIBuilder::stretch(locked.rectTransform());
    s.lockedBackgroundObject = &locked.sceneObject();

    Image& badge = UIBuilder::createImage("Badge", rect, UIStyle::Primary, BadgeSize * 0.5f);
    badge.setRaycastTarget(false);
    UIBuilder::place(badge.rectTransform(), {0.0f, 0.5f}, {BadgeSize, BadgeSize}, {UIStyle::Spacing, 0.0f});
    Text& number = UIBuilder::createText("Mission Number", badge.rectTransform(), std::to_string(index + 1),
                                         UIStyle::CaptionSize + 8.0f, UIStyle::TextDark, true);
    UIBuilder::stretch(number.rectTransform());
    s.badgeImage = &badge;
    // Made after the number, so that it covers the number when shown.
    s.lockedImageObject = &padlock(badge.rectTransform());

    // 200 - 28 - 72 = 100, just where the upper row ends.
    const float lowerRow = EntryHeight - RowInset - RowHeight;
    s.contentText = &rowText(rect, "Content", RowInset, "", EntryTextSize, UIStyle::TextLight, true);
    s.counterText = &rowText(rect, "Counter", lowerRow, "", UIStyle::CaptionSize + 4.0f, UIStyle::TextMuted, false);
    // The locked pill, the claim pill and the incomplete text all stand in the same spot, so no
    // two of them should show at once.
    s.lockedInfoTextObject = &hintPill(rect, "Locked Info", "UP NEXT", UIStyle::SurfaceRaised, UIStyle::TextMuted);
    s.tapToClaimTextObject = &hintPill(rect, "Tap To Claim", "TAP TO CLAIM", UIStyle::Success, UIStyle::TextDark);
    Text& incomplete = UIBuilder::createText("Incomplete", hintPlace(rect, "Incomplete Place"), "NOT DONE YET",
                                             HintTextSize, UIStyle::Danger, true);
    UIBuilder::stretch(incomplete.rectTransform());
    s.incompleteText = &incomplete;

    RectTransform& reward = UIBuilder::createRect("Reward", rect);
    // Width and inset add up to RightColumn, so the reward begins exactly where the rows end.
    UIBuilder::place(reward, {1.0f, 0.5f}, {RightColumn - UIStyle::Spacing, BadgeSize}, {-UIStyle::Spacing, 0.0f});
    Image& coin = builder.coinIcon(reward, 64.0f);
    UIBuilder::place(coin.rectTransform(), {0.0f, 0.5f}, {64.0f, 64.0f});
    // Centred on itself, and moved in by half its 64 units to keep its left edge on the
    // container's.
    coin.rectTransform().setPivot({0.5f, 0.5f});
    coin.rectTransform().setAnchoredPosition({32.0f, 0.0f});
    Text& amount = UIBuilder::createText("Amount", reward, "", UIStyle::HeadingSize - 8.0f, UIStyle::Coin, true);
    // Leaves the coin's 64 units and a gap of 12 free at the left.
    UIBuilder::stretch(amount.rectTransform(), 64.0f + 12.0f);
    amount.setAlignment(H::Left, V::Middle);
    s.rewardContainerObject = &reward.sceneObject();
    s.coinRect = &coin.rectTransform();
    s.coinRewardText = &amount;

    // Takes the same place as the reward, to stand there instead of it.
    Text& claimed = UIBuilder::createText("Claimed", rect, "CLAIMED", UIStyle::CaptionSize + 4.0f, UIStyle::Success,
                                          true);
    UIBuilder::place(claimed.rectTransform(), {1.0f, 0.5f}, {RightColumn - UIStyle::Spacing, BadgeSize},
                     {-UIStyle::Spacing, 0.0f});
    s.claimedTextObject = &claimed.sceneObject();

    // The settings go in by constructor, so every part must be set by now.
    Mission& mission = card.sceneObject().addComponent<Mission>(s);
    // The captured Mission sits on the same object as the button that calls it.
    button.onClick().addListener([&mission] { mission.ClaimReward(); });
    return mission;
}

// An edge of the visible list, for the entries to tell whether they are in view.
RectTransform& boundary(const char* name, RectTransform& view, float y)
{
    // A line without height across the whole view, at its top for y = 1 and its bottom for y = 0.
    // It is a child of the view and not of the scrolled content, so it stays put while the entries
    // move past.
    RectTransform& edge = UIBuilder::createRect(name, view);
    UIBuilder::place(edge, {0.5f, y}, {0.0f, 0.0f});
    edge.setAnchors({0.0f, y}, {1.0f, y});
    return edge;
}

}  // namespace

UIScreen& UIMission::Build(UIScreenBuilder& builder)
{
    const UIScreenBuilder::Screen s = builder.screen("UIMission");
    RectTransform& safe = *s.safe;
    UIScreenBuilder::ground(s);
    Text& title = UIBuilder::createText("Title", safe, "MISSIONS", UIStyle::TitleSize, UIStyle::TextLight, true);
    UIBuilder::place(title.rectTransform(), {0.0f, 1.0f}, TitleSize, {0.0f, -HeaderTop});
    Text& hint = UIBuilder::createText("Hint", safe, "Tap a finished mission to claim its coins", UIStyle::CaptionSize,
                                       UIStyle::TextMuted, false);
    UIBuilder::place(hint.rectTransform(), {0.0f, 1.0f}, {UIStyle::SafeWidth, 50.0f}, {0.0f, -HintTop});
    for (Text* text : {&title, &hint})
        text->setAlignment(H::Left, V::Middle);

    ScrollRect& scroll = UIBuilder::createScrollView("Mission List", safe, false, true);
    UIBuilder::stretch(scroll.rectTransform(), 0.0f, 0.0f, ListTop, ListBottom);
    scroll.setMovementType(ScrollRect::MovementType::Elastic);
    RectTransform& list = *scroll.content();
    RectTransform& top = boundary("Top Boundary", scroll.rectTransform(), 1.0f);
    RectTransform& bottom = boundary("Bottom Boundary", scroll.rectTransform(), 0.0f);
    // An entry is made for every mission number, offered or not; onCreate switches off those that
    // are not.
    for (int i = 0; i < MissionController::MissionCount; ++i)
        entry(builder, list, i, top, bottom);

    Button& back = builder.backButton(BackButton, s);
    // Last, so the coins of a claim fly over the list.
    RectTransform& coins = UIBuilder::createRect("Coin Container", *s.content);
    UIBuilder::stretch(coins);

    SceneSettings settings;
    settings.coinCointainerRect = &coins;
    settings.missionContainerRect = &list;
    // Comes after the list is filled, because UIMission finds its entries by searching the
    // container.
    UIMission& mission = builder.finish<UIMission>(s, UIScreenBuilder::FullScreen, settings);
    builder.request(back, &UIController::UIHide);
    return mission;
}

// Without a coin rect of its own the page uses the coin container in its stead.
UIMission::UIMission(const SceneSettings& settings)
    : UIScreen(ScreenType),
      _coinCointainerRect(settings.coinCointainerRect),
      _coinRect(settings.coinRect ? settings.coinRect : settings.coinCointainerRect),
      _missionContainerRect(settings.missionContainerRect),
      _coinPoolType(settings.coinPoolType),
      _coinAnimationType(settings.coinAnimationType),
      _animationDuration(settings.animationDuration)
{
}

// Sets up the list once: which entries show, how long it is and where it starts. Three offered
// missions give 3 * 224 - 24 = 648, the bottom edge of the third card; with none, the result is
// held at 0 instead of -24.
void UIMission::onCreate()
{
    UIScreen::onCreate();
    _missionContainerRect->sceneObject().getComponentsInChildren(_missionArray, true);
    const MissionController* missions = MissionController::Instance;
    int offered = 0;
    for (Mission* mission : _missionArray) {
        // The place among the siblings serves as the mission number, so the container must hold
        // the entries alone and in mission order.
        const int i = mission->transform().siblingIndex();
        // Offered means no later than the last mission type and with data to show. Without a
        // mission controller nothing is offered.
        const bool shown = missions && i <= MissionController::IndexOf(missions->LastMissionType()) &&
                           missions->MissionDataOf(MissionController::TypeOf(i));
        mission->sceneObject().setActive(shown);
        offered += shown ? 1 : 0;
    }
    // The entries are placed by their number; the list is as long as the missions offered.
    _missionContainerRect->setSizeDelta({0.0f, std::max(offered * EntryPitch - EntrySpacing, 0.0f)});
    // The container is the scroll view's content, so the view is found among its parents.
    // ScrollToTop does nothing until this is set.
    _missionScrollRect = _missionContainerRect->getComponentInParent<ScrollRect>();
    ScrollToTop();
    publishState();
}

// The published functions hold this object, so they must be withdrawn before it goes. The engine
// may already be gone at that point.
void UIMission::onDestroy()
{
    if (Engine* engine = Engine::instance())
        engine->state().unpublish(this);
}

void UIMission::ScrollToTop()
{
    if (!_missionScrollRect)
        return;
    // Movement is stopped first, or a list still gliding from a swipe would drift away from the
    // top again. A vertical position of 1 is the top.
    _missionScrollRect->stopMovement();
    _missionScrollRect->setNormalizedPosition({0.0f, 1.0f});
}

void UIMission::Display(bool displayUIBackground)
{
    DisplayScreen(displayUIBackground);
    UpdateDisplay();
    // Hide puts the container first, beneath its siblings, so it has to be raised again at each
    // display for the coins to fly above them.
    _coinCointainerRect->setAsLastSibling();
    AnalyticsController::Send("UIMission");
}

// Passes the save record's state on to the entries on offer; the ones switched off in onCreate are
// skipped.
void UIMission::UpdateDisplay()
{
    const SaveGameData& record = SavedRecord::data();
    for (Mission* mission : _missionArray) {
        if (!mission->sceneObject().activeSelf())
            continue;
        const int i = mission->Index();
        // The first flag is set for entries beyond the current mission: with current 2, entries 0
        // to 2 get false and entry 3 gets true. The second is set once the entry's claim counter
        // is no longer zero.
        mission->UpdateDisplay(record.CurrentMissionType < i,
                               record.MissionClaimedCounterArray[static_cast<std::size_t>(i)] != 0);
    }
}

void UIMission::Hide(bool hideUIBackground)
{
    HideScreen(hideUIBackground);
    _coinCointainerRect->setAsFirstSibling();
    // Rewound while closing, so the page opens at its top the next time.
    ScrollToTop();
    ReturnCoins();
}

// Ends the flight of coins when the page closes in the middle of a claim. It goes by pool type, so
// it reaches each active coin of that pool, whoever took it out; with no controller or no such
// pool it does nothing.
void UIMission::ReturnCoins()
{
    PoolController* pools = PoolController::Instance;
    const PoolController::PoolData* pool = pools ? pools->poolData(_coinPoolType) : nullptr;
    if (!pool)
        return;
    for (SceneObject* coin : pool->PooledObjectList)
        if (coin->activeSelf())
            Tween::killTweensOf(*coin);
    pools->ReturnAllPooledObjects(_coinPoolType);
}

// Registers functions rather than values, so a reader gets the state at the moment of asking. The
// first is true while at least one mission is claiming; the second runs from 1 at the top to 0 at
// the bottom and gives 1 when there is no scroll view.
void UIMission::publishState()
{
    StateRegistry& state = Engine::instance()->state();
    state.publish("missions.claimAnimating", this, [this] {
        return std::any_of(_missionArray.begin(), _missionArray.end(), [](const Mission* m) { return m->Claiming(); });
    });
    state.publish("missions.scroll", this,
                  [this] { return _missionScrollRect ? _missionScrollRect->verticalNormalizedPosition() : 1.0f; });
}
