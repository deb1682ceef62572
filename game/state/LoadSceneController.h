#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"

#include <memory>
#include <string>
#include <vector>

struct AsyncSceneLoad;
class Graphic;
class Image;

// Runs the loading scene: fades the publisher's logo in, loads the game scene in the background
// and switches to it once it is loaded and the logo has been shown for the minimum time. Its
// object is kept across the switch, and it removes itself once the game scene is active.
class LoadSceneController : public Component, public Singleton<LoadSceneController> {
public:
    // Scene data.
    struct SceneSettings {
        // The logo; the graphics below it fade with it.
        Image* venmarkLogoImage = nullptr;
        std::string sceneToLoad = "Game";
        float logoFadeDuration = 1.1f;
        float minimumDisplayTime = 4.1f;
    };

    explicit LoadSceneController(SceneSettings settings);

    void onCreate() override;
    void onBegin() override;

    float logoAlpha() const { return _logoAlpha; }
    bool timerDone() const { return _timerDone; }

private:
    Routine SceneRoutine();
    Routine TimerRoutine();
    void setLogoAlpha(float alpha);

    Image* _venmarkLogoImage;
    std::shared_ptr<AsyncSceneLoad> _async;
    bool _timerDone = false;
    SceneSettings _settings;
    std::vector<Graphic*> _logoGraphics;
    float _logoAlpha = 0.0f;
};
