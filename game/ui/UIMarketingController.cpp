/*
 * Runs the main menu's two prompts: an icon that advertises another game and a button that sells
 * the ad removal. At creation it asks a service for a list of games, keeps the ids the player has
 * not followed yet, picks one at random and loads its icon. The pick is made inside
 * HideCrossPromotion, while the icon is out of sight, whenever the update flag is set. Both
 * prompts share Slide, which keeps their buttons dead until they are in place, and both refuse to
 * show away from the main menu, offline or for young players. Following an icon stores its id, so
 * that game leaves the choice.
 */
#include "game/ui/UIMarketingController.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/Url.h"
#include "engine/platform/Application.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/audio/AudioController.h"
#include "game/debug/Debug.h"
#include "game/services/AnalyticsController.h"
#include "game/services/IAPController.h"
#include "game/services/UIPrivacyController.h"
#include "game/state/DeploymentSettings.h"
#include "game/ui/CrossPromotion.h"
#include "game/ui/UIController.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIScreenBuilder.h"
#include "game/ui/UIStyle.h"
#include "game/ui/animators/UIRectPunchScaleAnimator.h"
#include "game/ui/animators/UIRectScaleAnimator.h"
#include "game/util/ListExtension.h"
#include "game/util/StringExtension.h"
#include "game/world/SavedRecord.h"

#include <algorithm>

namespace {

using CrossPromotionType = UIMarketingController::CrossPromotionType;
using RemoveAdsType = UIMarketingController::RemoveAdsType;

constexpr float Pt = UIMarketingController::UnitsPerPoint;

// The slides, in points from the prompts' anchors: the icon hides this far beyond its edge and rests this far
// inside it; the button hides beyond its corner and rests on it.
constexpr float IconHidden = 85.0f * Pt;
// Negative is inward from the right edge; DisplayCrossPromotion turns the sign for the left one.
constexpr float IconShownSide = -8.0f * Pt;
constexpr float IconShownBottom = 24.0f * Pt;
constexpr float IconSlideTime = 0.4f;
constexpr float RemoveAdsHidden = 85.0f * Pt;
constexpr float RemoveAdsSlideTime = 0.5f;

// The prompts' sizes; the icon's frame is a white border around the picture.
constexpr float IconFrameSize = 64.0f * Pt;
// Taken off every side of the frame, which leaves a picture of 64 - 8 = 56 points.
constexpr float IconBorder = 4.0f * Pt;
constexpr float RemoveAdsSize = 48.0f * Pt;
constexpr float RemoveAdsLabelSize = 13.0f * Pt;
// Where the icon's edge is met: beside the best score, clear of the title above and the buttons below at
// every screen shape (from the top of the menu's safe area to the icon's middle).
constexpr float IconSideCentre = 716.0f;
// A Bottom icon rests above the menu's buttons (from the safe area's bottom).
constexpr float IconBottomBase = 800.0f;

// The prompts call for attention while they show: a punch now and then, the button's label pulsing.
UIRectPunchScaleAnimator::SceneSettings promptPunch()
{
    UIRectPunchScaleAnimator::SceneSettings punch;
    punch.animationPunchScale = {0.12f, 0.12f, 0.12f};
    punch.animationVibrato = 6;
    punch.animation.duration = 0.5f;
    punch.animation.nextAnimationDelay = 2.0f;
    return punch;
}

UIRectScaleAnimator::SceneSettings labelPulse()
{
    UIRectScaleAnimator::SceneSettings pulse;
    pulse.animationScale = {1.1f, 1.1f};
    pulse.animation.duration = 0.5f;
    pulse.animation.nextAnimationDelay = 0.2f;
    return pulse;
}

// A prompt takes no taps while it slides, yet looks the same as at rest.
void promptButton(Image& face)
{
    Button& button = face.sceneObject().addComponent<Button>();
    button.setTargetGraphic(&face);
    Selectable::ColorBlock colors = Selectable::DefaultColors;
    // Slide disables the button while it moves, and the default disabled colour would show that.
    colors.disabled = colors.normal;
    button.setColors(colors);
}

// The game's own id is appended, as the service is asked on behalf of this game.
constexpr const char* CrossPromotionPath = "/crosspromotion?pid=";

// The icon's anchor and pivot, by the edge it hides behind.
Vector2 iconAnchor(CrossPromotionType type)
{
    switch (type) {
    case CrossPromotionType::LeftSide:
        return {0.0f, 0.5f};
    case CrossPromotionType::RightSide:
        return {1.0f, 0.5f};
    case CrossPromotionType::Bottom:
        // Leaves the switch for the shared return below, which gives the function a result for any
        // value.
        break;
    }
    return {0.5f, 0.0f};
}

SceneObject& buildCrossPromotion(RectTransform& area, CrossPromotionType type)
{
    // A point on the edge the icon slides along; the icon hangs from it.
    RectTransform& holder = UIBuilder::createRect("Cross Promotion Holder", area);
    // The holder is a point without size, so the icon's own position is simply its distance from
    // the edge. The holder takes up the offset along or above that edge, and a slide need not know
    // of it.
    const bool side = type != CrossPromotionType::Bottom;
    const Vector2 edge = side ? Vector2{iconAnchor(type).x, 1.0f} : Vector2{0.5f, 0.0f};
    UIBuilder::place(holder, edge, {0.0f, 0.0f}, {0.0f, side ? -IconSideCentre : IconBottomBase});

    Image& frame =
        UIBuilder::createImage(UIMarketingController::CrossPromotionName, holder, UIStyle::TextLight, 12.0f * Pt);
    RectTransform& rect = frame.rectTransform();
    rect.setAnchors(iconAnchor(type), iconAnchor(type));
    // With the pivot on the same edge, 0 means flush with it. On the right, 85 points out puts the
    // 64-point frame's inner side 21 points past the edge.
    rect.setPivot(iconAnchor(type));
    rect.setSizeDelta({IconFrameSize, IconFrameSize});
    promptButton(frame);
    Image& icon = UIBuilder::createImage("Icon", rect, Color::white(), 9.0f * Pt);
    icon.setRaycastTarget(false);
    UIBuilder::stretch(icon.rectTransform(), IconBorder, IconBorder, IconBorder, IconBorder);
    // Keeps the inner picture at hand; onCreate fetches it from here to set the downloaded sprite.
    frame.sceneObject().addComponent<CrossPromotion>(&icon);
    frame.sceneObject().addComponent<UIRectPunchScaleAnimator>(promptPunch());
    return frame.sceneObject();
}

SceneObject& buildRemoveAds(RectTransform& area, RemoveAdsType type)
{
    const Vector2 corner = type == RemoveAdsType::TopLeft ? Vector2{0.0f, 1.0f} : Vector2{1.0f, 1.0f};
    Image& face = UIBuilder::createImage(UIMarketingController::RemoveAdsName, area, UIStyle::Danger, 12.0f * Pt);
    RectTransform& rect = face.rectTransform();
    rect.setAnchors(corner, corner);
    // Anchor and pivot share the corner, so the resting position is simply {0, 0}.
    rect.setPivot(corner);
    rect.setSizeDelta({RemoveAdsSize, RemoveAdsSize});
    promptButton(face);
    Text& label = UIBuilder::createText("Label", rect, "NO\nADS", RemoveAdsLabelSize, UIStyle::TextLight, true);
    label.setRaycastTarget(false);
    UIBuilder::stretch(label.rectTransform());
    label.sceneObject().addComponent<UIRectScaleAnimator>(labelPulse());
    face.sceneObject().addComponent<UIRectPunchScaleAnimator>(promptPunch());
    return face.sceneObject();
}

}  // namespace

UIMarketingController::UIMarketingController(SceneSettings settings)
    : _pidList(std::move(settings.pidList)), _crossPromotionType(settings.crossPromotionType),
      _crossPromotionObject(settings.crossPromotionObject), _removeAdsType(settings.removeAdsType),
      _removeAdsObject(settings.removeAdsObject)
{
}

UIMarketingController& UIMarketingController::Build(const UIScreenBuilder& builder)
{
    // The menu has to be built before this for the prompts to live in its area; with no menu they
    // go on the canvas.
    const UIMainMenu* menu = builder.controller().screen<UIMainMenu>();
    RectTransform& area = menu ? menu->MarketingArea() : builder.canvas();
    SceneSettings settings;
    settings.crossPromotionType = CrossPromotionType::RightSide;
    settings.crossPromotionObject = &buildCrossPromotion(area, settings.crossPromotionType);
    // The top right corner holds the coin balance.
    settings.removeAdsType = RemoveAdsType::TopLeft;
    settings.removeAdsObject = &buildRemoveAds(area, settings.removeAdsType);
    UIMarketingController& marketing = area.sceneObject().addComponent<UIMarketingController>(std::move(settings));
    // The listeners hold a reference to this controller, so it must exist before they are added.
    marketing._crossPromotionObject->getComponent<Button>()->onClick().addListener(
        [&marketing] { marketing.CrossPromotionClicked(); });
    marketing._removeAdsObject->getComponent<Button>()->onClick().addListener(
        [&marketing] { marketing.RemoveAdsClicked(); });
    return marketing;
}

void UIMarketingController::onCreate()
{
    // A controller that cannot claim the instance stops here, before it starts a request or
    // publishes state.
    if (!claimInstance())
        return;
    _crossPromotionObject->setActive(true);
    // All the component pointers must be filled in before the two hide calls at the end, which use
    // them untested.
    _crossPromotionRect = _crossPromotionObject->getComponent<RectTransform>();
    _crossPromotionIconImage = _crossPromotionObject->getComponent<CrossPromotion>()->IconImage();
    _uiCrossPromotionRectPunchScaleAnimator = _crossPromotionObject->getComponent<UIRectPunchScaleAnimator>();
    // A host that gives no base leaves the address alone, and the request routine ends early when
    // it is empty.
    if (const std::optional<std::string> base = Url::baseOfHost(DeploymentSettings::current().crossPromotionHost()))
        _crossPromotionBaseURL = *base;
    SetupCrossPromotionGameData();
    _removeAdsObject->setActive(true);
    _removeAdsRect = _removeAdsObject->getComponent<RectTransform>();
    _uiRemoveAdsRectPunchScaleAnimator = _removeAdsObject->getComponent<UIRectPunchScaleAnimator>();
    // This animator sits on the label, the punch animator on the button itself, hence the search
    // among the children.
    _uiRemoveAdsRectScaleAnimator = _removeAdsObject->getComponentInChildren<UIRectScaleAnimator>();
    // Both prompts wait off their edges until the menu asks for them.
    HideCrossPromotion();
    HideRemoveAds();
    publishState();
}

void UIMarketingController::onDestroy()
{
    // A running tween holds pointers to the prompt's rect and button, so neither may outlive this
    // controller.
    _crossPromotionAnimationSequence.kill();
    _removeAdsAnimationSequence.kill();
    if (Engine* engine = Engine::instance())
        engine->state().unpublish(this);
}

// Without a network at this moment no request is started.
void UIMarketingController::SetupCrossPromotionGameData()
{
    if (Reachable())
        _requestRoutine = startRoutine(RequestCrossPromotionGameData());
}

Routine UIMarketingController::RequestCrossPromotionGameData()
{
    if (_crossPromotionBaseURL.empty())
        co_return;
    // The shared pointer lives in the routine, which keeps the request alive while it is suspended
    // on send.
    const std::shared_ptr<HttpRequest> www =
        HttpRequest::get(_crossPromotionBaseURL + CrossPromotionPath + std::to_string(OwnGlintcrestId()));
    co_await www->send();
    if (!www->isNetworkError() && !www->isHttpError()) {
        // An answer that cannot be read as a list gives an empty result, which is logged and
        // otherwise ignored.
        _crossPromotionData = CrossPromotionData::FromJson(www->text());
        if (_crossPromotionData)
            AddCrossPromotionGames(*_crossPromotionData);
        else
            Debug::LogWarning("Cross-promotion: the answer is no list of games");
    } else {
        Debug::LogWarning("Cross-promotion: no list of games (" + www->error() + ")");
    }
    // Reached after success and failure alike. After a success this is what picks the first game
    // and starts loading its icon, provided the update flag is set.
    HideCrossPromotion();
}

void UIMarketingController::AddCrossPromotionGames(const CrossPromotionData& data)
{
    for (const CrossPromotionGameData& game : data.CrossPromotionGameDataList) {
        // The first entry for an id wins; a repeat adds neither a second id nor new data.
        if (_crossPromotionGameDataDictionary.contains(game.Pid))
            continue;
        ListExtension::AddToFront(_pidList, game.Pid);
        _crossPromotionGameDataDictionary.emplace(game.Pid, game);
    }
    // Sorting makes the order in which the ids were put in front irrelevant.
    ListExtension::SortLowestToHighest(_pidList);
    // The game must not advertise itself, whether its id came from the settings or from the
    // service.
    std::erase(_pidList, OwnGlintcrestId());
    SetupAvailablePidList();
}

// Rebuilds the choice from nothing: with ids 3, 5, 5, 9 and 5 already followed, it becomes 3, 9.
void UIMarketingController::SetupAvailablePidList()
{
    const std::vector<std::int32_t>& used = SavedRecord::data().CrossPromotionUsedPidList;
    _availablePidList.clear();
    for (const std::int32_t pid : _pidList) {
        // An id may stand in the list twice, once from the settings and once from the service, and
        // would otherwise be drawn twice as often.
        const bool listed =
            std::find(_availablePidList.begin(), _availablePidList.end(), pid) != _availablePidList.end();
        if (!listed && std::find(used.begin(), used.end(), pid) == used.end())
            _availablePidList.push_back(pid);
    }
}

// Expects at least one available id; HideCrossPromotion returns before calling this when there is
// none.
void UIMarketingController::SetupCrossPromotion()
{
    const std::int32_t pid = ListExtension::GetRandomItem(_availablePidList);
    // An id from the settings may have no game data. The earlier selection then stays, and
    // DisplayCrossPromotion still tests whether that game is available.
    const auto game = _crossPromotionGameDataDictionary.find(pid);
    if (game != _crossPromotionGameDataDictionary.end())
        _selectedCrossPromotionGameData = &game->second;
    // The last game's icon goes with it: the prompt must never show one game and open another.
    _crossPromotionIconImage->setSprite(nullptr);
    // A download still under way for the previous pick must not put its picture on the new one.
    stopRoutine(_getPNGRoutine);
    _getPNGRoutine = startRoutine(GetPNG());
}

Routine UIMarketingController::GetPNG()
{
    if (!_selectedCrossPromotionGameData)
        co_return;
    const std::shared_ptr<HttpRequest> www = HttpRequest::getPicture(_selectedCrossPromotionGameData->ImageURL);
    co_await www->send();
    // A reply without an error can still fail to be a picture, so the texture is tested as well.
    if (www->isNetworkError() || www->isHttpError() || !www->texture().valid()) {
        Debug::LogWarning("Cross-promotion: no icon (" + www->error() + ")");
        // The update flag was cleared before this download began, so hiding here does not start
        // another pick and a failing service is not asked in a loop.
        HideCrossPromotion();
        co_return;
    }
    // The image is given a pointer to the sprite and the sprite points to the texture, so both are
    // members and outlive this routine.
    _iconTexture = www->takeTexture();
    _iconSprite = Sprite{
        &_iconTexture,
        Rect{0.0f, 0.0f, static_cast<float>(_iconTexture.width()), static_cast<float>(_iconTexture.height())}, 100.0f};
    _crossPromotionIconImage->setSprite(&_iconSprite);
    // Set last, once the picture is in place: the main menu's first display waits for it.
    _crossPromotionGameLoaded = true;
}

void UIMarketingController::SlideCrossPromotion(float to, float duration)
{
    // Stopped before the position is read, so the old slide cannot pull against the new one.
    _crossPromotionAnimationSequence.kill();
    RectTransform* rect = _crossPromotionRect;
    const Vector2 from = rect->anchoredPosition();
    // One axis moves and the other keeps its value: up and down for Bottom, sideways for the other
    // two.
    const Vector2 target =
        _crossPromotionType == CrossPromotionType::Bottom ? Vector2{from.x, to} : Vector2{to, from.y};
    _crossPromotionAnimationSequence = Slide(*rect, target, duration);
}

// Moves a prompt and returns the tween for the caller to keep and kill. With no duration it jumps
// and returns an empty tween.
Tween UIMarketingController::Slide(RectTransform& rect, Vector2 to, float duration)
{
    // A prompt takes taps once it is in place, wholly on the screen.
    Button* button = rect.sceneObject().getComponent<Button>();
    button->setInteractable(false);
    // The jump leaves the button disabled, which suits the hides that use it; a later timed slide
    // enables it on completion.
    if (duration <= 0.0f) {
        rect.setAnchoredPosition(to);
        return {};
    }
    // The tween runs on after this call returns, so its functions hold pointers to the components.
    RectTransform* r = &rect;
    return Tween::to([r] { return r->anchoredPosition(); }, [r](Vector2 p) { r->setAnchoredPosition(p); }, to, duration)
        .setTarget(rect.sceneObject())
        .setEase(Ease::OutBack)
        .setUnscaled()
        .onComplete([button] { button->setInteractable(true); });
}

// Besides hiding the icon, this is where the next game is chosen, so the picture changes out of
// sight.
void UIMarketingController::HideCrossPromotion()
{
    // Out of sight is -85 points on the left, +85 on the right and, one line down, -85 below the
    // bottom.
    const float hidden = _crossPromotionType == CrossPromotionType::LeftSide ? -IconHidden : IconHidden;
    SlideCrossPromotion(_crossPromotionType == CrossPromotionType::Bottom ? -IconHidden : hidden, 0.0f);
    _uiCrossPromotionRectPunchScaleAnimator->StopAnimation();
    // Out of use, out of the way: no button is left live beyond the screen's edge.
    _crossPromotionDisplayed = false;
    _crossPromotionObject->setActive(false);
    // With no game left the update flag stays as it is, so a pick still due is made by a later
    // hide once there are ids again.
    if (_availablePidList.empty())
        return;
    if (_updateCrossPromotionGame) {
        // Cleared before the new pick so that DisplayCrossPromotion refuses until the new icon has
        // arrived.
        _crossPromotionGameLoaded = false;
        _updateCrossPromotionGame = false;
        SetupCrossPromotion();
    }
}

void UIMarketingController::DisplayCrossPromotion()
{
    const CrossPromotionGameData* game = _selectedCrossPromotionGameData;
    // The icon of the game it opens, or none at all.
    const bool available = _crossPromotionGameLoaded && game && game->Pid > 0 &&
        std::find(_availablePidList.begin(), _availablePidList.end(), game->Pid) != _availablePidList.end();
    // Checked on each call, because the menu may ask long after it was opened and its routine may
    // outlast the visit.
    if (!Reachable() || UIPrivacyController::YoungerThanThirteen() || !available || !MainMenuActive())
        return;
    // The hide switched the object off, so it has to come back on before it slides.
    _crossPromotionObject->setActive(true);
    // The left edge turns -8 points into +8, since inward is to the right there.
    const float shown = _crossPromotionType == CrossPromotionType::Bottom ? IconShownBottom
        : _crossPromotionType == CrossPromotionType::LeftSide             ? -IconShownSide
                                                                          : IconShownSide;
    SlideCrossPromotion(shown, IconSlideTime);
    _uiCrossPromotionRectPunchScaleAnimator->StartAnimation();
    _crossPromotionDisplayed = true;
    AnalyticsController::Send("UIMarketingCrossPromotionSaw");
}

void UIMarketingController::CrossPromotionClicked()
{
    if (!_selectedCrossPromotionGameData)
        return;
    AudioController::Play(AudioController::SoundEffectType::ButtonClick);
    const CrossPromotionGameData& game = *_selectedCrossPromotionGameData;
    // Taken out first, so the pick made by the hide at the end cannot choose the same game again.
    std::erase(_availablePidList, game.Pid);
    std::vector<std::int32_t>& used = SavedRecord::data().CrossPromotionUsedPidList;
    // Each id is stored once. At the limit the front entry, the oldest, makes room and the size
    // stays the same.
    if (std::find(used.begin(), used.end(), game.Pid) == used.end()) {
        // The record keeps the latest ids; a player who followed that many games has met the oldest again.
        if (used.size() >= SaveGameData::MaxCrossPromotionPids)
            used.erase(used.begin());
        used.push_back(game.Pid);
    }
    // Saved before the link takes the player out of the game.
    SavedRecord::save();
    // A copy, so the iOS rewriting below does not touch the stored game data.
    std::string redirectURL = game.RedirectURL;
    if (Application::platform() == Application::RuntimePlatform::IPhonePlayer)
        redirectURL = IOSRedirectURL(std::move(redirectURL));
    AnalyticsController::Send("UIMarketingCrossPromotionClicked");
    // Only a store or web page leaves the game; anything else the service sent is not followed.
    if (Url::isWebLink(redirectURL)) {
        Application::openURL(redirectURL);
        // Ignores taps for a moment, so the second half of a double tap does not land on the menu.
        if (UIController* ui = UIController::Instance)
            ui->GuardTaps(UIController::DoubleTapTime);
    } else {
        Debug::LogWarning("Cross-promotion: the store page is no web address");
    }
    // Must be set before the hide, which reads it to pick and load the next game. This happens
    // even when the link was refused.
    _updateCrossPromotionGame = true;
    HideCrossPromotion();
}

// Puts mt=8 into the link's query. An empty link, or one that already has it, comes back
// unchanged.
std::string UIMarketingController::IOSRedirectURL(std::string redirectURL)
{
    if (StringExtension::IsNullOrEmpty(redirectURL) || redirectURL.find("mt=8") != std::string::npos)
        return redirectURL;
    // With no parameters to fit in with, the query is simply appended: "app" becomes "app?mt=8".
    if (redirectURL.find('&') == std::string::npos)
        return redirectURL + "?mt=8";
    // Otherwise it goes in front of the campaign: "app&utm_campaign=x" becomes
    // "app?mt=8&utm_campaign=x". A link with some other parameter and no campaign is returned as
    // it came.
    const std::string_view campaign = "&utm_campaign";
    const std::string_view inserted = "?mt=8&utm_campaign";
    // The search resumes behind the inserted text. That text contains the campaign string itself,
    // so searching from the same spot would find it again without end.
    for (size_t at = redirectURL.find(campaign); at != std::string::npos;
         at = redirectURL.find(campaign, at + inserted.size()))
        redirectURL.replace(at, campaign.size(), inserted);
    return redirectURL;
}

void UIMarketingController::DisplayRemoveAds()
{
    if (!SavedRecord::data().AdsEnabled || !Reachable() || UIPrivacyController::YoungerThanThirteen() ||
        !MainMenuActive())
        return;
    _removeAdsObject->setActive(true);
    const float x = _removeAdsType == RemoveAdsType::TopRight ? RemoveAdsHidden : -RemoveAdsHidden;
    // Each display starts from beyond the corner on both axes, so the button slides in diagonally
    // even if it was already up.
    _removeAdsRect->setAnchoredPosition({x, RemoveAdsHidden});
    _removeAdsAnimationSequence.kill();
    _removeAdsAnimationSequence = Slide(*_removeAdsRect, {0.0f, 0.0f}, RemoveAdsSlideTime);
    _uiRemoveAdsRectPunchScaleAnimator->StartAnimation();
    _uiRemoveAdsRectScaleAnimator->StartAnimation();
    _removeAdsDisplayed = true;
}

void UIMarketingController::HideRemoveAds()
{
    _removeAdsAnimationSequence.kill();
    const float x = _removeAdsType == RemoveAdsType::TopRight ? RemoveAdsHidden : -RemoveAdsHidden;
    // The returned tween can be dropped, as a slide without duration makes none.
    Slide(*_removeAdsRect, {x, RemoveAdsHidden}, 0.0f);
    _uiRemoveAdsRectPunchScaleAnimator->StopAnimation();
    _uiRemoveAdsRectScaleAnimator->StopAnimation();
    _removeAdsObject->setActive(false);
    // The main menu reads this state to decide whether the button is already up when the player
    // comes back.
    _removeAdsDisplayed = false;
}

void UIMarketingController::HideAll()
{
    HideRemoveAds();
    HideCrossPromotion();
}

// The button goes at once, whatever becomes of the purchase. While ads stay enabled, the next
// DisplayRemoveAds brings it back.
void UIMarketingController::RemoveAdsClicked()
{
    AudioController::Play(AudioController::SoundEffectType::ButtonClick);
    if (IAPController* purchases = IAPController::Instance)
        purchases->BuyNoAdsProduct();
    HideRemoveAds();
}

// Every platform other than the iPhone player uses the Android id.
std::int32_t UIMarketingController::OwnGlintcrestId()
{
    const DeploymentSettings& deployment = DeploymentSettings::current();
    return Application::platform() == Application::RuntimePlatform::IPhonePlayer ? deployment.iosGlintcrestId()
                                                                                 : deployment.androidGlintcrestId();
}

// Any kind of connection counts; whether the service itself answers is left to the request.
bool UIMarketingController::Reachable()
{
    return Application::internetReachability() != Application::NetworkReachability::NotReachable;
}

bool UIMarketingController::MainMenuActive()
{
    return UIController::Instance && UIController::Instance->ActiveUI() == UIController::UIType::MainMenu;
}

// The readers fetch the members when they are called, so the published values stay current. They
// hold this object, which is why onDestroy withdraws them.
void UIMarketingController::publishState()
{
    StateRegistry& state = Engine::instance()->state();
    state.publish("marketing.pidList", this, [this] { return nlohmann::ordered_json(_pidList); });
    state.publish("marketing.available", this, [this] { return nlohmann::ordered_json(_availablePidList); });
    state.publish("marketing.crossPromotionDisplayed", this,
                  [this] { return nlohmann::ordered_json(_crossPromotionDisplayed); });
    state.publish("marketing.removeAdsDisplayed", this, [this] { return nlohmann::ordered_json(_removeAdsDisplayed); });
}
