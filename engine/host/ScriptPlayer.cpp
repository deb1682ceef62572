/*
 * Plays scripted input by walking a sorted action list with one cursor and turning each due action
 * into calls on the static Input class. Each perform call handles one action; pause and resume go
 * to the listener instead of Input. An action that cannot be carried out is counted and logged,
 * and the script goes on with the next one.
 */
#include "engine/host/ScriptPlayer.h"

#include "engine/core/Log.h"
#include "engine/platform/Window.h"

void ScriptPlayer::play(int frame, const Window& window, const Locator& locate, WindowEvents::Listener& app)
{
    const auto& actions = _script.actions();
    // The cursor only moves forward. With actions at frames 1, 3, 3 and 7, play(3) runs the first
    // three and leaves _next at 3. Because of <=, actions of a skipped frame are played late, not
    // lost.
    while (_next < actions.size() && actions[_next].frame <= frame)
        perform(actions[_next++], window, locate, app);
}

void ScriptPlayer::perform(const InputScript::Action& action, const Window& window, const Locator& locate,
                           WindowEvents::Listener& app)
{
    using Kind = InputScript::Action::Kind;
    const auto screenPoint = [&] {
        return action.point ? window.toScreen(action.point->x, action.point->y) : Input::pointerPosition();
    };
    // A finger cannot come down beside the window.
    const auto outsideWindow = [&] { return action.point && !window.contains(action.point->x, action.point->y); };
    // Reads action.point without a check, so call it only after outsideWindow() returned true.
    const auto outsideMessage = [&](const char* what) {
        return std::string("cannot ") + what + " at " + std::to_string(static_cast<int>(action.point->x)) + " " +
               std::to_string(static_cast<int>(action.point->y)) + ": the point is outside the window";
    };
    const auto fail = [&](const std::string& why) {
        ++_failures;
        Log::error("script line " + std::to_string(action.line) + ": " + why);
    };
    switch (action.kind) {
    case Kind::Press:
        if (outsideWindow())
            fail(outsideMessage("press"));
        else
            Input::pressPointer(screenPoint());
        break;
    case Kind::PressObject: {
        std::string reason;
        // The locator already answers in screen space, so toScreen must not be applied again.
        if (const std::optional<Vector2> at = locate(action.text, reason))
            Input::pressPointer(*at);
        else
            fail("cannot tap '" + action.text + "': " + reason);
        break;
    }
    case Kind::Release:
        // Releases and moves are not held to the window, so a drag may end outside it.
        Input::releasePointer(screenPoint());
        break;
    case Kind::Move:
        Input::movePointer(screenPoint());
        break;
    case Kind::Wheel:
        // The pointer goes first, so the notches are read together with the point they were meant
        // for.
        Input::movePointer(screenPoint());
        Input::scroll({0.0f, action.notches});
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
        if (outsideWindow())
            fail(outsideMessage("put a finger down"));
        else
            Input::beginTouch(action.finger, screenPoint());
        break;
    case Kind::TouchMove:
        Input::moveTouch(action.finger, screenPoint());
        break;
    case Kind::TouchUp:
        Input::endTouch(action.finger);
        break;
    case Kind::AppPause:
        app.onAwayChanged(WindowEvents::Away::Minimised, true);
        break;
    case Kind::AppResume:
        app.onAwayChanged(WindowEvents::Away::Minimised, false);
        break;
    }
}
