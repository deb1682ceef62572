#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

class Button;
class RectTransform;

// Makes a screen appear and disappear. The screen's content is the first child of this object
// (the shared background, when it sits here, is passed over); the animator slides or scales it in
// and out, and moves the shared pop-up background of the UI controller in behind the screen and
// out again. Nothing is deactivated: a hidden screen sits OffScreenDistance below or beside the
// centre, or at scale zero. Every animation runs on unscaled time, so screens move while the game
// is paused.
class UIAnimator : public Component {
public:
    enum class DisplayAnimationType {
        TopToCenter = 0,
        RightToCenter = 1,
        BottomToCenter = 2,
        LeftToCenter = 3,
        ScaleSmallToNormalAtCenter = 4,
        ScaleBigToNormalAtCenter = 5,
    };
    enum class HideAnimationType {
        CenterToTop = 0,
        CenterToRight = 1,
        CenterToBottom = 2,
        CenterToLeft = 3,
        ScaleNormalToSmallAtCenter = 4,
        ScaleNormalToBigAtCenter = 5,
    };

    // Scene data.
    struct SceneSettings {
        DisplayAnimationType displayAnimation = DisplayAnimationType::ScaleSmallToNormalAtCenter;
        HideAnimationType hideAnimation = HideAnimationType::ScaleNormalToSmallAtCenter;
        Ease displayEase = Ease::OutBack;
        Ease hideEase = Ease::OutBack;
        float displayDuration = 0.14f;
        float hideDuration = 0.09f;
    };

    // In canvas units. The canvas is 1080 x 1920 units at the reference resolution and taller on
    // longer phones, so a full-screen content needs more than its own height to leave the view.
    static constexpr float OffScreenDistance = 3000.0f;
    static constexpr Vector3 NormalScale{1.0f, 1.0f, 1.0f};
    static constexpr Vector3 BigScale{2.0f, 2.0f, 1.0f};

    UIAnimator() = default;
    explicit UIAnimator(const SceneSettings& settings) : _settings(settings) {}

    // Takes the background from the UI controller, whose own onCreate has run before.
    void onCreate() override;

    void DisplayAnimation();
    void HideAnimation();
    // At once: the background under this screen, centred, its button live.
    void DisplayBackgroundAnimation();
    // At once: the background off-screen with its button dead; its parent stays.
    void HideBackgroundAnimation();
    // At once, without animation; they look the content up themselves, because the UI controller
    // calls them before this component's onCreate.
    void DisplayUI();
    void HideUI();

    // How long the display and the hide animations take, unscaled seconds.
    float DisplayTime() const { return _settings.displayDuration; }
    float HideTime() const;

    RectTransform* content() const { return _uiRect; }
    const SceneSettings& settings() const { return _settings; }

private:
    RectTransform* findContent() const;
    // A new request stops the running ones, so the screen always ends as the last request asked.
    void stopContentAnimations() const;
    void animatePosition(Vector3 to, float duration, Ease ease) const;
    void animateScale(Vector3 to, float duration, Ease ease, float delay = 0.0f) const;

    SceneSettings _settings;
    RectTransform* _backgroundRect = nullptr;
    RectTransform* _uiRect = nullptr;
    Button* _backgroundButton = nullptr;
};
