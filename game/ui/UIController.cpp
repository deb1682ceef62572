#include "game/ui/UIController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/services/StandInCanvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioController.h"
#include "game/debug/Debug.h"
#include "game/services/AdController.h"
#include "game/services/UIPrivacyController.h"
#include "game/state/SaveGameController.h"
#include "game/ui/UIAnimator.h"
#include "game/ui/UIConfirm.h"
#include "game/ui/UIGameContinue.h"
#include "game/ui/UIInfo.h"
#include "game/ui/UIOptions.h"
#include "game/ui/UIPause.h"
#include "game/ui/UIScreenControls.h"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <span>

using UIType = UIController::UIType;

namespace {

// How a screen is shown and left.
enum class Kind {
    // A full screen: it replaces another, and the background is handed on rather than shown.
    Full,
    // Over the active screen, with the background; left through its own buttons only, so the back
    // key and taps on the background leave it alone.
    PopUp,
    // Over the active screen, with the background; the back key and the background close it.
    Dialog,
};

// How a request leaves the active screen for its target.
enum class Leave {
    Stay,           // the target comes over it, or there is nothing to leave (Display)
    Hand,           // it hides and hands the background on: one full screen for another
    Close,          // it hides with the background: back to the in-game screen beneath
    CloseOverGame,  // the same, and the in-game screen beneath hides too
    Ignore,         // the request is dropped without a word
};

struct From {
    UIType active;
    Leave leave;
};

// What the back request does while a screen is on top.
enum class Back {
    NotImplemented,  // logs HideNotImplemented
    Open,            // displays the pop-up backTo over it
    Quit,            // the "Exit Game" question
    Return,          // hides it and displays the full screen backTo in its place
    Close,           // hides it with the background
    Request,         // the request for backTo
    CloseDialog,     // hides it; the background stays with a pop-up beneath, else goes along
};

// Whether a request sounds the button click first, whether or not it then acts. The requests that
// come from code rather than from a button of their own are silent.
enum class Sound { Click, Silent };

bool saveHacked()
{
    return SaveGameController::Instance && SaveGameController::Instance->Hacked();
}

std::size_t index(UIType type)
{
    return static_cast<std::size_t>(type);
}

// A row of the table below: how a type's screen is shown, where its request acts from and what the
// back request does while it is on top.
struct Rules {
    const char* name;
    Kind kind;
    // The active screens the type's request acts from, and how it leaves each.
    std::span<const From> from;
    Back back;
    UIType backTo = UIType::Display;
    Sound sound = Sound::Click;
};

using T = UIType;

constexpr From FromMainMenu[] = {{T::MainMenu, Leave::Hand}};
constexpr From FromShop[] = {{T::Shop, Leave::Hand}};
constexpr From OverGame[] = {{T::Game, Leave::Stay}};
constexpr From GameFrom[] = {{T::MainMenu, Leave::Hand},
                             {T::Display, Leave::Stay},
                             {T::GameContinue, Leave::Close},
                             {T::GameOver, Leave::Close}};
constexpr From MainMenuFrom[] = {{T::Options, Leave::Hand},
                                 {T::Display, Leave::Stay},
                                 {T::Pause, Leave::CloseOverGame},
                                 {T::GameOver, Leave::CloseOverGame},
                                 // The tamper lock: nothing may replace the info.
                                 {T::Info, Leave::Ignore}};
constexpr From RateGameFrom[] = {{T::MainMenu, Leave::Stay}, {T::Credits, Leave::Stay}, {T::GameOver, Leave::Stay}};
constexpr From ConfirmFrom[] = {{T::Game, Leave::Stay},    {T::MainMenu, Leave::Stay}, {T::Options, Leave::Stay},
                                {T::Credits, Leave::Stay}, {T::Shop, Leave::Stay},     {T::IAPShop, Leave::Stay},
                                {T::Mission, Leave::Stay}, {T::GameOver, Leave::Stay}};
constexpr From InfoFrom[] = {{T::Display, Leave::Stay}, {T::Game, Leave::Stay},    {T::MainMenu, Leave::Stay},
                             {T::Options, Leave::Stay}, {T::Credits, Leave::Stay}, {T::Shop, Leave::Stay},
                             {T::GameOver, Leave::Stay},
                             // An info asked for over a question is dropped.
                             {T::Confirm, Leave::Ignore}};

// One row per type, in UIType order.
constexpr Rules Table[] = {
    {"Display", Kind::Full, {}, Back::NotImplemented},
    {"Game", Kind::Full, GameFrom, Back::Open, T::Pause},
    {"MainMenu", Kind::Full, MainMenuFrom, Back::Quit},
    {"Options", Kind::Full, FromMainMenu, Back::Return, T::MainMenu},
    {"Credits", Kind::Full, FromMainMenu, Back::Return, T::MainMenu},
    {"Shop", Kind::Full, FromMainMenu, Back::Return, T::MainMenu},
    {"IAPShop", Kind::Full, FromShop, Back::Return, T::Shop},
    {"Mission", Kind::Full, FromMainMenu, Back::Return, T::MainMenu},
    {"Pause", Kind::PopUp, OverGame, Back::Close},
    {"GameContinue", Kind::PopUp, OverGame, Back::Close},
    {"GameOver", Kind::PopUp, OverGame, Back::Request, T::Game},
    {"Tutorial", Kind::PopUp, OverGame, Back::Close, T::Display, Sound::Silent},
    {"RateGame", Kind::PopUp, RateGameFrom, Back::CloseDialog, T::Display, Sound::Silent},
    {"Confirm", Kind::Dialog, ConfirmFrom, Back::CloseDialog, T::Display, Sound::Silent},
    {"Info", Kind::Dialog, InfoFrom, Back::CloseDialog},
};
static_assert(std::size(Table) == UIController::UITypeCount);

const Rules& rulesOf(UIType type)
{
    return Table[index(type)];
}

}  // namespace

UIController::UIController(const SceneSettings& settings)
    : _enableRectMask(settings.enableRectMask),
      _uiBackgroundObject(settings.uiBackgroundObject),
      _deviceOrientationType(settings.deviceOrientationType),
      _firstUI(settings.firstUI),
      _hideAllExceptFirstUIOnLaunch(settings.hideAllExceptFirstUIOnLaunch),
      _tapGuardObject(settings.tapGuardObject)
{
    _uiStack.reserve(32);
}

const char* UIController::TypeName(UIType type)
{
    return rulesOf(type).name;
}

void UIController::RegisterScreen(UIScreen& screen)
{
    UIScreen*& slot = _screens[index(screen.Type())];
    if (slot) {
        Log::error(fmt::format("A second screen of type {} was left out.", TypeName(screen.Type())));
        return;
    }
    slot = &screen;
}

void UIController::notImplemented(const char* message) const
{
    Debug::Log(message);
}

// --- lifecycle -------------------------------------------------------------------------------

void UIController::onCreate()
{
    if (!claimInstance())
        return;
    sceneObject().dontDestroyOnLoad();
    HideAllUIExceptFirstUIOnLaunch();
    // The canvas draws over the screen by itself; there is no camera to hand it.
    _uiCanvas = getComponentInChildren<Canvas>(true);
    _uiBackgroundRect = _uiBackgroundObject->getComponent<RectTransform>();
    if (_enableRectMask && _uiCanvas) {
        RectMask* mask = _uiCanvas->getComponent<RectMask>();
        (mask ? *mask : _uiCanvas->sceneObject().addComponent<RectMask>()).setEnabled(true);
    }
    PushUI(UIType::Display);
    publishState();
}

void UIController::onBegin()
{
    if (!saveHacked())
        return;
    if (::UIInfo* info = screen<::UIInfo>())
        info->Hacked();
}

void UIController::onDestroy()
{
    if (Engine* engine = Engine::instance())
        engine->state().unpublish(this);
}

void UIController::tick()
{
    if (_tapGuardTime > 0.0f) {
        _tapGuardTime -= Time::unscaledDeltaTime();
        if (_tapGuardTime <= 0.0f && _tapGuardObject)
            _tapGuardObject->setActive(false);
    }
    if (!Input::getKeyDown(Input::KeyCode::Escape))
        return;
    // The house banner's page takes the back key; a full-screen ad or a store sheet is on a phone
    // a screen of its own, and so is the stand-in that covers the game here.
    if ((AdController::Instance && AdController::Instance->CustomAdDisplaying()) || StandInCanvas::coveringGame())
        return;
    if (Application::platform() == Application::RuntimePlatform::IPhonePlayer || saveHacked())
        return;
    if (rulesOf(_activeUI).kind == Kind::PopUp)
        return;
    UIHide();
}

void UIController::onAppPause(bool paused)
{
    if (paused || _activeUI != UIType::Game)
        return;
    // The pause screen itself refuses while a run starts or ends.
    if (::UIPause* pause = screen<::UIPause>())
        pause->Display(true);
}

// --- the stack -------------------------------------------------------------------------------

void UIController::PushUI(UIType activeUI)
{
    _previousUI = _activeUI;
    _uiStack.push_back(activeUI);
    _activeUI = activeUI;
}

void UIController::PopUI()
{
    _previouslyUsedUI = _activeUI;
    // The bottom entry stays: popping it would be a screen hidden without having been displayed.
    if (_uiStack.size() > 1)
        _uiStack.pop_back();
    _activeUI = _uiStack.back();
}

// --- requests --------------------------------------------------------------------------------

void UIController::Request(UIType target)
{
    const Rules& rules = rulesOf(target);
    if (rules.sound == Sound::Click)
        AudioController::Play(AudioController::SoundEffectType::ButtonClick);
    const auto from = std::find_if(rules.from.begin(), rules.from.end(),
                                   [this](const From& f) { return f.active == _activeUI; });
    if (from != rules.from.end() && from->leave == Leave::Ignore)
        return;
    UIScreen* shown = screen(target);
    UIScreen* active = screen(_activeUI);
    UIScreen* game = screen(UIType::Game);
    const bool leavesActive = from != rules.from.end() && from->leave != Leave::Stay;
    const bool leavesGame = from != rules.from.end() && from->leave == Leave::CloseOverGame;
    // A request from elsewhere, or one that would touch a screen the game lacks, changes nothing.
    if (from == rules.from.end() || !shown || (leavesActive && !active) || (leavesGame && !game))
        return notImplemented(DisplayNotImplemented);
    if (leavesActive)
        active->Hide(from->leave != Leave::Hand);
    if (leavesGame)
        game->Hide(false);
    shown->Display(rules.kind != Kind::Full);
}

// --- back ------------------------------------------------------------------------------------

void UIController::UIHide()
{
    if (!_uiHideEnabled)
        return;
    AudioController::Play(AudioController::SoundEffectType::ButtonClick);
    const Rules& rules = rulesOf(_activeUI);
    UIScreen* active = screen(_activeUI);
    UIScreen* to = screen(rules.backTo);
    switch (rules.back) {
    case Back::Open:
        if (to)
            return to->Display(true);
        break;
    case Back::Quit:
        if (::UIConfirm* confirm = screen<::UIConfirm>())
            return confirm->QuitApplication();
        break;
    case Back::Return:
        if (active && to) {
            active->Hide(false);
            return to->Display(false);
        }
        break;
    case Back::Close:
        if (active)
            return active->Hide(true);
        break;
    case Back::Request: return Request(rules.backTo);
    // A dialog over another pop-up leaves the background to it; over a full screen it takes it along.
    case Back::CloseDialog:
        if (active)
            return active->Hide(rulesOf(_previousUI).kind == Kind::Full);
        break;
    case Back::NotImplemented: break;
    }
    notImplemented(HideNotImplemented);
}

void UIController::UIBackground()
{
    if (rulesOf(_activeUI).kind == Kind::PopUp)
        return;
    UIHide();
}

void UIController::RemoveUIBackgroundButtonListeners()
{
    if (Button* button = _uiBackgroundObject->getComponent<Button>())
        button->setEnabled(false);
}

void UIController::SetUIBackgroundToPreviousUI()
{
    if (_previousUI == UIType::Display)
        return;
    Transform& background = _uiBackgroundObject->transform();
    if (const UIScreen* previous = screen(_previousUI)) {
        // It keeps its place on the screen, so a background that shows goes on showing, now
        // beneath that screen's content.
        background.setParent(&previous->transform(), true);
        background.setAsFirstSibling();
        return;
    }
    notImplemented(BackgroundNotImplemented);
    background.setParent(nullptr, true);
}

void UIController::GuardTaps(float seconds)
{
    _tapGuardTime = std::max({_tapGuardTime, seconds, DoubleTapTime});
    if (!_tapGuardObject)
        return;
    _tapGuardObject->setActive(true);
    // Over whatever was made on the canvas after it.
    _tapGuardObject->transform().setAsLastSibling();
}

// --- hiding everything -------------------------------------------------------------------------

void UIController::HideAllUI()
{
    std::vector<UIAnimator*> animators;
    sceneObject().scene().findObjectsOfType(animators, true);
    for (UIAnimator* animator : animators)
        animator->HideUI();
}

void UIController::HideAllUIExceptFirstUI()
{
    HideAllUI();
    const UIScreen* first = screen(_firstUI == FirstUIType::Game ? UIType::Game : UIType::MainMenu);
    if (first)
        if (UIAnimator* animator = first->getComponent<UIAnimator>())
            animator->DisplayUI();
}

void UIController::HideAllUIExceptFirstUIOnLaunch()
{
    if (_hideAllExceptFirstUIOnLaunch)
        HideAllUIExceptFirstUI();
}

// --- canvas scale ------------------------------------------------------------------------------

void UIController::SetDeviceOrientation(DeviceOrientationType orientation)
{
    _deviceOrientationType = orientation;
    // Our layouts are made for a 1080 x 1920 portrait reference; landscape swaps the two sides.
    // With the scaler matching width and height halfway, both give the same scale factor.
    if (orientation == DeviceOrientationType::Portrait)
        SetCanvasScalerReferenceResolution(1080, 1920);
    else
        SetCanvasScalerReferenceResolution(1920, 1080);
}

void UIController::SetCanvasScalerReferenceResolution(int width, int height)
{
    CanvasScaler* scaler = getComponentInChildren<CanvasScaler>(true);
    if (!scaler)
        return;
    scaler->setScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution({static_cast<float>(width), static_cast<float>(height)});
    scaler->setMatchWidthOrHeight(0.5f);
}

// --- what the age gate asks ----------------------------------------------------------------------

void UIController::UpdateGameUI()
{
    if (::UIOptions* options = screen<::UIOptions>())
        options->UpdateGameUI();
}

void UIController::DisplayFirstUI()
{
    if (_firstUI == FirstUIType::Game)
        DisplayUIGame();
    else
        DisplayUIMainMenu();
}

// --- what a run asks ---------------------------------------------------------------------------

void UIController::SetPause(bool state)
{
    if (::UIPause* pause = screen<::UIPause>())
        pause->SetPause(state);
}

bool UIController::GameContinueEnabled() const
{
    const ::UIGameContinue* gameContinue = screen<::UIGameContinue>();
    return gameContinue && gameContinue->GameContinueEnabled();
}

// --- what the ads ask --------------------------------------------------------------------------

void UIController::GameContinue()
{
    if (::UIGameContinue* gameContinue = screen<::UIGameContinue>())
        gameContinue->GameContinue();
}

void UIController::FailedToLoadRewardBasedVideoAd()
{
    if (::UIInfo* info = screen<::UIInfo>())
        info->FailedToLoadRewardBasedVideoAd();
}

// --- state dump --------------------------------------------------------------------------------

namespace {

nlohmann::ordered_json controlsJson(const std::vector<UIScreenControls::Control>& controls)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const UIScreenControls::Control& c : controls)
        list.push_back({{"name", c.name}, {"rect", {c.rect.x, c.rect.y, c.rect.width, c.rect.height}}});
    return list;
}

}  // namespace

const UIDialog* UIController::dialogOnScreen() const
{
    for (auto it = _uiStack.rbegin(); it != _uiStack.rend(); ++it)
        if (const auto* dialog = dynamic_cast<const UIDialog*>(screen(*it)))
            return dialog;
    return nullptr;
}

void UIController::publishState()
{
    using Json = nlohmann::ordered_json;
    StateRegistry& state = Engine::instance()->state();
    state.publish("ui.activeUI", this, [this] { return Json(TypeName(_activeUI)); });
    state.publish("ui.stack", this, [this] {
        Json stack = Json::array();
        for (UIType type : _uiStack)
            stack.push_back(TypeName(type));
        return stack;
    });
    state.publish("ui.previousUI", this, [this] { return Json(TypeName(_previousUI)); });
    state.publish("ui.dialog.title", this, [this] {
        const UIDialog* dialog = dialogOnScreen();
        return dialog ? Json(dialog->Title()) : Json();
    });
    state.publish("ui.dialog.content", this, [this] {
        const UIDialog* dialog = dialogOnScreen();
        return dialog ? Json(dialog->Content()) : Json();
    });
    state.publish("ui.buttons", this, [this] {
        // While the age form asks, it covers every screen.
        const UIPrivacyController* privacy = UIPrivacyController::Instance;
        if (privacy && privacy->FormShown())
            return controlsJson(
                UIScreenControls::Reachable(*privacy->FormLayout().containerObject->getComponent<RectTransform>(), nullptr));
        const UIScreen* top = screen(_activeUI);
        return top ? controlsJson(UIScreenControls::Reachable(*top, _uiBackgroundObject)) : Json::array();
    });
    state.publish("ui.screens", this, [this] {
        Json screens = Json::object();
        for (const UIScreen* s : _screens)
            if (s)
                screens[TypeName(s->Type())] = controlsJson(UIScreenControls::AtRest(*s));
        return screens;
    });
}
