#pragma once

#include "engine/host/InputScript.h"
#include "engine/platform/WindowEvents.h"

#include <functional>
#include <string>

class Window;

// Feeds a script's actions to Input, frame by frame.
class ScriptPlayer {
public:
    // The screen-space point of the named object, or nullopt with the reason in `reason`.
    using Locator = std::function<std::optional<Vector2>(const std::string& name, std::string& reason)>;

    explicit ScriptPlayer(InputScript script) : _script(std::move(script)) {}

    // Plays the actions of `frame`; call once per frame, after Input::beginFrame and the window's
    // events. Leaving and coming back go to `app` as the window's would.
    void play(int frame, const Window& window, const Locator& locate, WindowEvents::Listener& app);
    // Actions that could not be carried out (an object that was not there); each is logged.
    int failures() const { return _failures; }
    bool finished() const { return _next == _script.actions().size(); }

private:
    void perform(const InputScript::Action& action, const Window& window, const Locator& locate,
                 WindowEvents::Listener& app);

    InputScript _script;
    size_t _next = 0;
    int _failures = 0;
};
