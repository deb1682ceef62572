#pragma once

#include "engine/input/Input.h"

#include <optional>

class Window;
union SDL_Event;

// Turns SDL's events into Input state and tells a listener about the application's lifecycle.
class WindowEvents {
public:
    // Why the player is away from the game; each comes and goes on its own.
    enum class Away { Unfocused, Minimised, Background };

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onQuitRequested() {}
        // The window lost or regained the focus, was minimised or hidden or came back, or the
        // application went to the background or returned.
        virtual void onAwayChanged(Away /*why*/, bool /*away*/) {}
        virtual void onResized() {}
        // The window's picture was lost (uncovered, redrawn by the desktop) and is wanted again.
        virtual void onExposed() {}
    };

    // Handles every pending event; also starts or stops SDL's typing mode as Input asks.
    static void pump(const Window& window, Listener& listener);
    // Sleeps until an event comes, then handles it and every other pending one.
    static void wait(const Window& window, Listener& listener);
    static void handle(const SDL_Event& event, const Window& window, Listener& listener);

    static std::optional<Input::KeyCode> keyFromSdl(int sdlKeycode);
};
