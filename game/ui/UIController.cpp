#include "game/ui/UIController.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "game/debug/Debug.h"
#include "game/state/SaveGameController.h"
#include "game/ui/UIAnimator.h"
#include "game/ui/UIConfirm.h"
#include "game/ui/UICredits.h"
#include "game/ui/UIGame.h"
#include "game/ui/UIGameContinue.h"
#include "game/ui/UIGameOver.h"
#include "game/ui/UIInfo.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIOptions.h"
#include "game/ui/UIPause.h"

#include <algorithm>
#include <nlohmann/json.hpp>

using UIType = UIController::UIType;

namespace {

bool saveHacked()
{
    return SaveGameController::Instance && SaveGameController::Instance->Hacked();
}

}  // namespace

UIController::UIController(const SceneSettings& settings)
    : _enableRectMask(settings.enableRectMask),
      _uiBackgroundObject(settings.uiBackgroundObject),
      _deviceOrientationType(settings.deviceOrientationType),
      _firstUI(settings.firstUI),
      _hideAllExceptFirstUIOnLaunch(settings.hideAllExceptFirstUIOnLaunch)
{
    _uiStack.reserve(32);
}

const char* UIController::TypeName(UIType type)
{
    switch (type) {
    case UIType::Display: return "Display";
    case UIType::Game: return "Game";
    case UIType::MainMenu: return "MainMenu";
    case UIType::Options: return "Options";
    case UIType::Credits: return "Credits";
    case UIType::Shop: return "Shop";
    case UIType::IAPShop: return "IAPShop";
    case UIType::Mission: return "Mission";
    case UIType::Pause: return "Pause";
    case UIType::GameContinue: return "GameContinue";
    case UIType::GameOver: return "GameOver";
    case UIType::Tutorial: return "Tutorial";
    case UIType::RateGame: return "RateGame";
    case UIType::Confirm: return "Confirm";
    case UIType::Info: return "Info";
    }
    return "Display";
}

bool UIController::isOneOf(UIType type, std::initializer_list<UIType> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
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
    if (saveHacked())
        _screens.uiInfo->Hacked();
}

void UIController::onDestroy()
{
    if (Engine* engine = Engine::instance())
        engine->state().unpublish(this);
}

void UIController::tick()
{
    if (!Input::getKeyDown(Input::KeyCode::Escape))
        return;
    if (Application::platform() == Application::RuntimePlatform::IPhonePlayer || saveHacked())
        return;
    if (isOneOf(_activeUI, {UIType::Pause, UIType::GameContinue, UIType::GameOver, UIType::Tutorial, UIType::RateGame}))
        return;
    UIHide();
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

void UIController::DisplayUIGame()
{
    switch (_activeUI) {
    case UIType::MainMenu: _screens.uiMainMenu->Hide(false); break;
    case UIType::Display: break;
    case UIType::GameContinue: _screens.uiGameContinue->Hide(true); break;
    case UIType::GameOver: _screens.uiGameOver->Hide(true); break;
    default: notImplemented(DisplayNotImplemented); return;
    }
    _screens.uiGame->Display(false);
}

void UIController::DisplayUIMainMenu()
{
    switch (_activeUI) {
    case UIType::Options: _screens.uiOptions->Hide(false); break;
    case UIType::Display: break;
    case UIType::Pause:
        _screens.uiPause->Hide(true);
        _screens.uiGame->Hide(false);
        break;
    case UIType::GameOver:
        _screens.uiGameOver->Hide(true);
        _screens.uiGame->Hide(false);
        break;
    // The tamper lock: nothing may replace the info.
    case UIType::Info: return;
    default: notImplemented(DisplayNotImplemented); return;
    }
    _screens.uiMainMenu->Display(false);
}

void UIController::DisplayUIOptions()
{
    if (_activeUI != UIType::MainMenu)
        return notImplemented(DisplayNotImplemented);
    _screens.uiMainMenu->Hide(false);
    _screens.uiOptions->Display(false);
}

void UIController::DisplayUICredits()
{
    if (_activeUI != UIType::MainMenu)
        return notImplemented(DisplayNotImplemented);
    _screens.uiMainMenu->Hide(false);
    _screens.uiCredits->Display(false);
}

void UIController::DisplayUIPause()
{
    if (_activeUI != UIType::Game)
        return notImplemented(DisplayNotImplemented);
    _screens.uiPause->Display(true);
}

void UIController::DisplayUIGameContinue()
{
    if (_activeUI != UIType::Game)
        return notImplemented(DisplayNotImplemented);
    _screens.uiGameContinue->Display(true);
}

void UIController::DisplayUIGameOver()
{
    if (_activeUI != UIType::Game)
        return notImplemented(DisplayNotImplemented);
    _screens.uiGameOver->Display(true);
}

void UIController::DisplayUIConfirm()
{
    if (!isOneOf(_activeUI, {UIType::Game, UIType::MainMenu, UIType::Options, UIType::Credits, UIType::Shop,
                             UIType::IAPShop, UIType::Mission, UIType::GameOver}))
        return notImplemented(DisplayNotImplemented);
    _screens.uiConfirm->Display(true);
}

void UIController::DisplayUIInfo()
{
    // An info asked for over a question is dropped without a word.
    if (_activeUI == UIType::Confirm)
        return;
    if (!isOneOf(_activeUI, {UIType::Display, UIType::Game, UIType::MainMenu, UIType::Options, UIType::Credits,
                             UIType::Shop, UIType::GameOver}))
        return notImplemented(DisplayNotImplemented);
    _screens.uiInfo->Display(true);
}

// --- back ------------------------------------------------------------------------------------

void UIController::UIHide()
{
    if (!_uiHideEnabled)
        return;
    switch (_activeUI) {
    case UIType::Game: _screens.uiPause->Display(true); break;
    case UIType::MainMenu: _screens.uiConfirm->QuitApplication(); break;
    case UIType::Options:
        _screens.uiOptions->Hide(false);
        _screens.uiMainMenu->Display(false);
        break;
    case UIType::Credits:
        _screens.uiCredits->Hide(false);
        _screens.uiMainMenu->Display(false);
        break;
    case UIType::Pause: _screens.uiPause->Hide(true); break;
    case UIType::GameContinue: _screens.uiGameContinue->Hide(true); break;
    case UIType::GameOver: DisplayUIGame(); break;
    // A dialog over another pop-up leaves the background to it; over a full screen it takes it along.
    case UIType::Confirm:
        _screens.uiConfirm->Hide(!isOneOf(_previousUI, {UIType::Pause, UIType::GameOver, UIType::Tutorial,
                                                        UIType::RateGame, UIType::Info}));
        break;
    case UIType::Info:
        _screens.uiInfo->Hide(!isOneOf(_previousUI, {UIType::Pause, UIType::GameOver, UIType::Tutorial,
                                                     UIType::RateGame, UIType::Confirm}));
        break;
    // Display, and the types whose screens this game does not have.
    default: notImplemented(HideNotImplemented); break;
    }
}

void UIController::UIBackground()
{
    if (isOneOf(_activeUI, {UIType::Pause, UIType::GameContinue, UIType::GameOver, UIType::Tutorial, UIType::RateGame}))
        return;
    UIHide();
}

void UIController::RemoveUIBackgroundButtonListeners()
{
    if (Button* button = _uiBackgroundObject->getComponent<Button>())
        button->setEnabled(false);
}

SceneObject* UIController::screenObject(UIType type) const
{
    const Component* screen = nullptr;
    switch (type) {
    case UIType::Game: screen = _screens.uiGame; break;
    case UIType::MainMenu: screen = _screens.uiMainMenu; break;
    case UIType::Options: screen = _screens.uiOptions; break;
    case UIType::Credits: screen = _screens.uiCredits; break;
    case UIType::Pause: screen = _screens.uiPause; break;
    case UIType::GameContinue: screen = _screens.uiGameContinue; break;
    case UIType::GameOver: screen = _screens.uiGameOver; break;
    case UIType::Confirm: screen = _screens.uiConfirm; break;
    case UIType::Info: screen = _screens.uiInfo; break;
    default: break;
    }
    return screen ? &screen->sceneObject() : nullptr;
}

void UIController::SetUIBackgroundToPreviousUI()
{
    if (_previousUI == UIType::Display)
        return;
    Transform& background = _uiBackgroundObject->transform();
    if (SceneObject* screen = screenObject(_previousUI)) {
        // It keeps its place on the screen, so a background that shows goes on showing, now
        // beneath that screen's content.
        background.setParent(&screen->transform(), true);
        background.setAsFirstSibling();
        return;
    }
    notImplemented(BackgroundNotImplemented);
    background.setParent(nullptr, true);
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
    const Component* first = nullptr;
    if (_firstUI == FirstUIType::Game)
        first = sceneObject().scene().findObjectOfType<::UIGame>(true);
    else
        first = sceneObject().scene().findObjectOfType<::UIMainMenu>(true);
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

// --- state dump --------------------------------------------------------------------------------

const UIDialog* UIController::dialogOnScreen() const
{
    for (auto it = _uiStack.rbegin(); it != _uiStack.rend(); ++it) {
        if (*it == UIType::Confirm)
            return _screens.uiConfirm;
        if (*it == UIType::Info)
            return _screens.uiInfo;
    }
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
}
