#include "engine/host/ScriptPlayer.h"

#include "engine/core/Log.h"
#include "engine/platform/Window.h"

void ScriptPlayer::play(int frame, const Window& window, const Locator& locate)
{
    const auto& actions = _script.actions();
    while (_next < actions.size() && actions[_next].frame <= frame)
        perform(actions[_next++], window, locate);
}

void ScriptPlayer::perform(const InputScript::Action& action, const Window& window, const Locator& locate)
{
    using Kind = InputScript::Action::Kind;
    const auto screenPoint = [&] {
        return action.point ? window.toScreen(action.point->x, action.point->y) : Input::pointerPosition();
    };
    const auto fail = [&](const std::string& why) {
        ++_failures;
        Log::error("script line " + std::to_string(action.line) + ": " + why);
    };
    switch (action.kind) {
    case Kind::Press:
        // A finger cannot come down beside the window.
        if (!window.contains(action.point->x, action.point->y))
            fail("cannot press at " + std::to_string(static_cast<int>(action.point->x)) + " " +
                 std::to_string(static_cast<int>(action.point->y)) + ": the point is outside the window");
        else
            Input::pressPointer(screenPoint());
        break;
    case Kind::PressObject: {
        std::string reason;
        if (const std::optional<Vector2> at = locate(action.text, reason))
            Input::pressPointer(*at);
        else
            fail("cannot tap '" + action.text + "': " + reason);
        break;
    }
    case Kind::Release:
        Input::releasePointer(screenPoint());
        break;
    case Kind::Move:
        Input::movePointer(screenPoint());
        break;
    case Kind::KeyPress:
        Input::pressKey(action.key);
        break;
    case Kind::KeyRelease:
        Input::releaseKey(action.key);
        break;
    case Kind::Type:
        Input::addText(action.text);
        break;
    case Kind::TouchDown:
        Input::beginTouch(action.finger, screenPoint());
        break;
    case Kind::TouchMove:
        Input::moveTouch(action.finger, screenPoint());
        break;
    case Kind::TouchUp:
        Input::endTouch(action.finger);
        break;
    }
}
