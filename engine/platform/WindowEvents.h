#pragma once

#include "engine/input/Input.h"

#include <optional>

class Window;
union SDL_Event;

// Turns SDL's events into Input state and tells a listener about the application's lifecycle.
class WindowEvents {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onQuitRequested() {}
        // Focus and background changes; paused is true when the player leaves the game.
        virtual void onPauseChanged(bool /*paused*/) {}
        virtual void onResized() {}
    };

    // Handles every pending event; also starts or stops SDL's typing mode as Input asks.
    static void pump(const Window& window, Listener& listener);
    static void handle(const SDL_Event& event, const Window& window, Listener& listener);

    static std::optional<Input::KeyCode> keyFromSdl(int sdlKeycode);
};
