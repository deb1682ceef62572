/*
 * Shows a fading logo while the next scene loads, using two routines that share _timerDone. One
 * waits out the minimum display time and sets the flag; the other polls the load each frame,
 * allows the switch when both are ready, and destroys this object afterwards.
 */
#include "game/state/LoadSceneController.h"

#include "engine/core/AsyncSceneLoad.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

// The logo pointer is read before settings is moved from, because _venmarkLogoImage is declared
// ahead of _settings.
LoadSceneController::LoadSceneController(SceneSettings settings)
    : _venmarkLogoImage(settings.venmarkLogoImage), _settings(std::move(settings))
{
}

void LoadSceneController::onCreate()
{
    if (!claimInstance())
        return;
    sceneObject().dontDestroyOnLoad();
    if (_venmarkLogoImage)
        _venmarkLogoImage->sceneObject().getComponentsInChildren(_logoGraphics, true);
    setLogoAlpha(0.0f);
}

void LoadSceneController::onBegin()
{
    // The timer first: on the frame it runs out, the scene routine already sees it.
    startRoutine(TimerRoutine());
    startRoutine(SceneRoutine());
}

void LoadSceneController::setLogoAlpha(float alpha)
{
    _logoAlpha = alpha;
    for (Graphic* graphic : _logoGraphics)
        graphic->setAlpha(alpha);
}

Routine LoadSceneController::SceneRoutine()
{
    Tween::to([this] { return _logoAlpha; }, [this](float alpha) { setLogoAlpha(alpha); }, 1.0f, _settings.logoFadeDuration)
        .setTarget(_venmarkLogoImage ? _venmarkLogoImage->sceneObject() : sceneObject());
    _async = Engine::instance()->loadSceneAsync(_settings.sceneToLoad);
    // Held back at once, so that a fast load cannot switch scenes before the timer is done.
    _async->allowSceneActivation = false;
    while (true) {
        if (_async->isDone) {
            sceneObject().destroy();
            co_return;
        }
        // 0.9: everything is loaded and only the switch is held back.
        if (_async->progress >= 0.9f && _timerDone) {
            // Cleared so that activation is requested only once while the loop waits for isDone.
            _timerDone = false;
            _async->allowSceneActivation = true;
        }
        co_await NextFrame{};
    }
}

Routine LoadSceneController::TimerRoutine()
{
    co_await WaitForSeconds{_settings.minimumDisplayTime};
    _timerDone = true;
}
