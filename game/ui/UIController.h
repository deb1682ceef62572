#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

#include <initializer_list>
#include <string_view>
#include <vector>

class Canvas;
class RectTransform;
class SceneObject;
class UICredits;
class UIConfirm;
class UIDialog;
class UIGame;
class UIGameContinue;
class UIGameOver;
class UIInfo;
class UIMainMenu;
class UIOptions;
class UIPause;

// The one owner of screen navigation. Every screen is a component on its own object under the UI
// canvas and is never deactivated: its animator moves it off-screen or scales it to zero. The
// controller keeps the stack of screen types (the screens push and pop themselves), owns the shared
// pop-up background that is handed from screen to screen, and offers one request per screen that
// looks at the active screen, hides what has to go and shows the target. The back key and taps on
// the background go through one back request, UIHide.
class UIController : public Component, public Singleton<UIController> {
public:
    enum class UIType {
        Display = 0,
        Game = 1,
        MainMenu = 2,
        Options = 3,
        Credits = 4,
        Shop = 5,
        IAPShop = 6,
        Mission = 7,
        Pause = 8,
        GameContinue = 9,
        GameOver = 10,
        Tutorial = 11,
        RateGame = 12,
        Confirm = 13,
        Info = 14,
    };
    enum class FirstUIType { MainMenu = 0, Game = 1 };
    enum class DeviceOrientationType { Portrait = 0, Landscape = 1 };

    static constexpr const char* DisplayNotImplemented = "The display for this UI is not implemented yet...";
    static constexpr const char* HideNotImplemented = "The hide for this UI is not implemented yet...";
    static constexpr const char* BackgroundNotImplemented = "The UI background previous UI is not implemented yet...";

    // Scene data.
    struct SceneSettings {
        bool enableRectMask = false;
        // The shared pop-up background: a full-screen rect with an image and a button.
        SceneObject* uiBackgroundObject = nullptr;
        DeviceOrientationType deviceOrientationType = DeviceOrientationType::Portrait;
        FirstUIType firstUI = FirstUIType::MainMenu;
        bool hideAllExceptFirstUIOnLaunch = true;
    };
    // The screens, wired by the scene before the controller is created.
    struct Screens {
        ::UIGame* uiGame = nullptr;
        ::UIMainMenu* uiMainMenu = nullptr;
        ::UIOptions* uiOptions = nullptr;
        ::UICredits* uiCredits = nullptr;
        ::UIPause* uiPause = nullptr;
        ::UIGameContinue* uiGameContinue = nullptr;
        ::UIGameOver* uiGameOver = nullptr;
        ::UIConfirm* uiConfirm = nullptr;
        ::UIInfo* uiInfo = nullptr;
    };

    explicit UIController(const SceneSettings& settings);
    void SetScreens(const Screens& screens) { _screens = screens; }

    static const char* TypeName(UIType type);

    void onCreate() override;
    void onBegin() override;
    void onDestroy() override;
    // The back key.
    void tick() override;

    ::Canvas* UICanvas() const { return _uiCanvas; }
    SceneObject* UIBackgroundObject() const { return _uiBackgroundObject; }
    RectTransform* UIBackgroundRect() const { return _uiBackgroundRect; }
    DeviceOrientationType DeviceOrientation() const { return _deviceOrientationType; }
    // Bottom first.
    const std::vector<UIType>& UIStack() const { return _uiStack; }
    UIType ActiveUI() const { return _activeUI; }
    UIType PreviousUI() const { return _previousUI; }
    UIType PreviouslyUsedUI() const { return _previouslyUsedUI; }
    bool UIHideEnabled() const { return _uiHideEnabled; }
    FirstUIType FirstUI() const { return _firstUI; }
    ::UIGame* UIGame() const { return _screens.uiGame; }
    ::UIMainMenu* UIMainMenu() const { return _screens.uiMainMenu; }
    ::UIOptions* UIOptions() const { return _screens.uiOptions; }
    ::UICredits* UICredits() const { return _screens.uiCredits; }
    ::UIPause* UIPause() const { return _screens.uiPause; }
    ::UIGameContinue* UIGameContinue() const { return _screens.uiGameContinue; }
    ::UIGameOver* UIGameOver() const { return _screens.uiGameOver; }
    ::UIConfirm* UIConfirm() const { return _screens.uiConfirm; }
    ::UIInfo* UIInfo() const { return _screens.uiInfo; }

    // The stack; screens call these from their Display and Hide.
    void PushUI(UIType activeUI);
    void PopUI();

    // The requests: each acts only from the active screens it applies to, and otherwise logs
    // DisplayNotImplemented and changes nothing.
    void DisplayUIGame();
    void DisplayUIMainMenu();
    void DisplayUIOptions();
    void DisplayUICredits();
    void DisplayUIPause();
    void DisplayUIGameContinue();
    void DisplayUIGameOver();
    void DisplayUIConfirm();
    void DisplayUIInfo();

    // Back: the back key, the background, the screens' back, close and No buttons.
    void UIHide();
    // The background button's action.
    void UIBackground();
    void EnableUIHide() { _uiHideEnabled = true; }
    void DisableUIHide() { _uiHideEnabled = false; }
    // Taps on the background do nothing from now on, for good.
    void RemoveUIBackgroundButtonListeners();
    // Hands the background to the screen that was active when the current top was pushed.
    void SetUIBackgroundToPreviousUI();

    // Every screen hidden at once, without animation.
    void HideAllUI();
    // The same, then the first screen's content put in place (nothing is pushed).
    void HideAllUIExceptFirstUI();
    void HideAllUIExceptFirstUIOnLaunch();

    void SetDeviceOrientation(DeviceOrientationType orientation);
    void SetCanvasScalerReferenceResolution(int width, int height);

private:
    static bool isOneOf(UIType type, std::initializer_list<UIType> types);
    void notImplemented(const char* message) const;
    SceneObject* screenObject(UIType type) const;
    // The Confirm or Info nearest the top of the stack, or nullptr.
    const UIDialog* dialogOnScreen() const;
    void publishState();

    bool _enableRectMask;
    ::Canvas* _uiCanvas = nullptr;
    SceneObject* _uiBackgroundObject;
    RectTransform* _uiBackgroundRect = nullptr;
    DeviceOrientationType _deviceOrientationType;
    std::vector<UIType> _uiStack;
    UIType _activeUI = UIType::Display;
    UIType _previousUI = UIType::Display;
    UIType _previouslyUsedUI = UIType::Display;
    bool _uiHideEnabled = true;
    FirstUIType _firstUI;
    bool _hideAllExceptFirstUIOnLaunch;
    Screens _screens;
};
