#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "game/services/AdScreens.h"
#include "game/services/PrivacyScreens.h"
#include "game/world/RunScreens.h"

#include <array>
#include <vector>

class Canvas;
class RectTransform;
class SceneObject;
class UIDialog;
class UIScreen;

// The one owner of screen navigation. Every screen is a component on its own object under the UI
// canvas and is never deactivated: its animator moves it off-screen or scales it to zero. The
// controller keeps the screens in a table by type and the stack of screen types (the screens push
// and pop themselves), owns the shared pop-up background that is handed from screen to screen, and
// offers one request per screen that looks at the active screen, hides what has to go and shows
// the target. The back key and taps on the background go through one back request, UIHide. What
// each request and the back request do, per screen type, is the table in UIController.cpp.
class UIController : public Component,
                     public Singleton<UIController>,
                     public RunScreens,
                     public PrivacyScreens,
                     public AdScreens {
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
    static constexpr std::size_t UITypeCount = 15;
    enum class FirstUIType { MainMenu = 0, Game = 1 };
    enum class DeviceOrientationType { Portrait = 0, Landscape = 1 };

    static constexpr const char* DisplayNotImplemented = "The display for this UI is not implemented yet...";
    static constexpr const char* HideNotImplemented = "The hide for this UI is not implemented yet...";
    static constexpr const char* BackgroundNotImplemented = "The UI background previous UI is not implemented yet...";

    // Object names, for scripts and tests.
    static constexpr const char* CanvasName = "UI Canvas";
    static constexpr const char* BackgroundName = "UIBackground";
    static constexpr const char* TapGuardName = "Tap Guard";

    // Scene data.
    struct SceneSettings {
        bool enableRectMask = false;
        // The shared pop-up background: a full-screen rect with an image and a button.
        SceneObject* uiBackgroundObject = nullptr;
        DeviceOrientationType deviceOrientationType = DeviceOrientationType::Portrait;
        FirstUIType firstUI = FirstUIType::MainMenu;
        bool hideAllExceptFirstUIOnLaunch = true;
        // A full-screen, invisible tap target over every screen, inactive until taps are guarded.
        SceneObject* tapGuardObject = nullptr;
    };

    // A tap this soon after another is the second of a double tap, not a new choice.
    static constexpr float DoubleTapTime = 0.25f;

    explicit UIController(const SceneSettings& settings);

    static const char* TypeName(UIType type);

    // The scene registers every screen it builds, before the controller is created; a type holds
    // one screen.
    void RegisterScreen(UIScreen& screen);
    // The screen of a type, or nullptr when the game has none.
    UIScreen* screen(UIType type) const { return _screens[static_cast<std::size_t>(type)]; }
    // The screen of a class (which names its type as T::ScreenType), or nullptr.
    template <class T> T* screen() const { return dynamic_cast<T*>(screen(T::ScreenType)); }

    void onCreate() override;
    void onBegin() override;
    void onDestroy() override;
    // The back key; the end of a tap guard.
    void tick() override;
    // Back from away in the middle of a run, the game waits on the pause screen for the player's tap.
    void onAppPause(bool paused) override;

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

    // The stack; screens call these from their Display and Hide.
    void PushUI(UIType activeUI);
    void PopUI();

    // The requests: each acts only from the active screens it applies to, and otherwise logs
    // DisplayNotImplemented and changes nothing.
    void DisplayUIGame() { Request(UIType::Game); }
    void DisplayUIMainMenu() { Request(UIType::MainMenu); }
    void DisplayUIOptions() { Request(UIType::Options); }
    void DisplayUICredits() { Request(UIType::Credits); }
    void DisplayUIShop() { Request(UIType::Shop); }
    void DisplayUIIAPShop() { Request(UIType::IAPShop); }
    void DisplayUIMission() { Request(UIType::Mission); }
    void DisplayUIPause() { Request(UIType::Pause); }
    void DisplayUIGameContinue() override { Request(UIType::GameContinue); }
    void DisplayUIGameOver() override { Request(UIType::GameOver); }
    void DisplayUITutorial() { Request(UIType::Tutorial); }
    void DisplayUIRateGame() { Request(UIType::RateGame); }
    void DisplayUIConfirm() { Request(UIType::Confirm); }
    void DisplayUIInfo() { Request(UIType::Info); }

    // Back: the back key, the background, the screens' back, close and No buttons.
    void UIHide() override;
    // The background button's action.
    void UIBackground();
    void EnableUIHide() { _uiHideEnabled = true; }
    void DisableUIHide() { _uiHideEnabled = false; }
    // Taps on the background do nothing from now on, for good.
    void RemoveUIBackgroundButtonListeners();
    // Hands the background to the screen that was active when the current top was pushed.
    void SetUIBackgroundToPreviousUI();
    // For this long, and at least DoubleTapTime, taps reach no screen: while a screen comes or
    // goes, a second tap must not land on what it covers or uncovers, nor on itself again.
    void GuardTaps(float seconds) override;
    bool TapsGuarded() const { return _tapGuardTime > 0.0f; }

    // Every screen hidden at once, without animation.
    void HideAllUI();
    // The same, then the first screen's content put in place (nothing is pushed).
    void HideAllUIExceptFirstUI();
    void HideAllUIExceptFirstUIOnLaunch();

    void SetDeviceOrientation(DeviceOrientationType orientation);
    void SetCanvasScalerReferenceResolution(int width, int height);

    // What the age gate asks of the screens once it has its answer.
    void UpdateGameUI() override;
    void DisplayFirstUI() override;

    // What a run asks of the screens.
    bool GameScreenActive() const override { return _activeUI == UIType::Game; }
    void SetPause(bool state) override;
    bool GameContinueEnabled() const override;

    // What a reward video's outcome asks of the screens.
    bool GameOverActive() const override { return _activeUI == UIType::GameOver; }
    bool GameContinueActive() const override { return _activeUI == UIType::GameContinue; }
    void GameContinue() override;
    void FailedToLoadRewardBasedVideoAd() override;

private:
    // The request for a screen type, by the rules of its table row.
    void Request(UIType target);
    void notImplemented(const char* message) const;
    // The dialog nearest the top of the stack, or nullptr.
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
    SceneObject* _tapGuardObject;
    float _tapGuardTime = 0.0f;
    std::array<UIScreen*, UITypeCount> _screens{};
};
