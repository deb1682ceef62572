/*
 * Translates SDL's events into calls on Input and on a listener. Pumping first brings SDL's typing
 * mode in line with what Input wants, then empties the queue through a single dispatcher; waiting
 * blocks for one event, dispatches it and then pumps. Pointer and touch positions pass through the
 * window's conversions, so Input receives them in screen space. Quit requests and changes to the
 * window, its focus or the background state go to the listener instead.
 */
#include "engine/platform/WindowEvents.h"

#include "engine/platform/Window.h"

#include <SDL.h>

#include <utility>

namespace {

using Key = Input::KeyCode;

// Keys that are matched one by one, before the letter, digit and function-key ranges are tried.
// The back button of a mobile device acts as Escape.
constexpr std::pair<SDL_Keycode, Key> namedKeys[] = {
    {SDLK_BACKSPACE, Key::Backspace}, {SDLK_TAB, Key::Tab},           {SDLK_RETURN, Key::Return},
    {SDLK_ESCAPE, Key::Escape},       {SDLK_AC_BACK, Key::Escape},    {SDLK_SPACE, Key::Space},
    {SDLK_DELETE, Key::Delete},       {SDLK_INSERT, Key::Insert},     {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},             {SDLK_PAGEUP, Key::PageUp},     {SDLK_PAGEDOWN, Key::PageDown},
    {SDLK_LEFT, Key::Left},           {SDLK_RIGHT, Key::Right},       {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},           {SDLK_LCTRL, Key::LeftControl}, {SDLK_RCTRL, Key::RightControl},
    {SDLK_LSHIFT, Key::LeftShift},    {SDLK_RSHIFT, Key::RightShift}, {SDLK_LALT, Key::LeftAlt},
    {SDLK_RALT, Key::RightAlt},       {SDLK_KP_ENTER, Key::KeypadEnter},
};

// Runs of consecutive codes on both sides.
template <class E> Key offset(Key first, E delta)
{
    // SDLK_c lies 2 after SDLK_a, so it gives the key 2 after Key::A. This holds only while
    // Input::KeyCode keeps its letters, digits and function keys consecutive and in SDL's order.
    return static_cast<Key>(static_cast<int>(first) + static_cast<int>(delta));
}

Vector2 fingerToScreen(const SDL_TouchFingerEvent& finger, const Window& window)
{
    // Finger coordinates are fractions of the window, origin top-left.
    const Vector2 output = window.outputSize();
    // The fraction is scaled straight to output pixels, so no high-DPI factor is needed: 0.5 and
    // 0.25 on an output of 800 by 600 give pixel 400, 150.
    return window.pixelToScreen(finger.x * output.x, finger.y * output.y);
}

void handleWindowEvent(const SDL_WindowEvent& event, WindowEvents::Listener& listener)
{
    using Away = WindowEvents::Away;
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        listener.onQuitRequested();
        break;
    // SDL sends this event whether the user or the program changed the size, unlike
    // SDL_WINDOWEVENT_RESIZED, which leaves out changes made by the program.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        listener.onResized();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        listener.onExposed();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        listener.onAwayChanged(Away::Unfocused, true);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        listener.onAwayChanged(Away::Unfocused, false);
        break;
    // Minimised and hidden are reported as the same reason, so the listener cannot tell them
    // apart.
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        listener.onAwayChanged(Away::Minimised, true);
        break;
    // A window may come back by being restored, maximised or shown, so each of these ends the
    // absence. The listener can be told so without having been told of an absence before.
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        listener.onAwayChanged(Away::Minimised, false);
        break;
    default:
        break;
    }
}

}  // namespace

std::optional<Input::KeyCode> WindowEvents::keyFromSdl(int sdlKeycode)
{
    for (const auto& [sdl, key] : namedKeys)
        if (sdl == sdlKeycode)
            return key;
    if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z)
        return offset(Key::A, sdlKeycode - SDLK_a);
    if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9)
        return offset(Key::Alpha0, sdlKeycode - SDLK_0);
    // SDL's codes for F1 to F12 are consecutive, but F13 and later do not follow on from them.
    if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12)
        return offset(Key::F1, sdlKeycode - SDLK_F1);
    return std::nullopt;
}

void WindowEvents::handle(const SDL_Event& event, const Window& window, Listener& listener)
{
    using Away = WindowEvents::Away;
    switch (event.type) {
    case SDL_QUIT:
        listener.onQuitRequested();
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event.window, listener);
        break;
    // The absence starts before the application enters the background and ends only once it is in
    // the foreground again, so both transitions count as away.
    case SDL_APP_WILLENTERBACKGROUND:
        listener.onAwayChanged(Away::Background, true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        listener.onAwayChanged(Away::Background, false);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Mouse events SDL makes up from touches would count every tap twice.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            break;
        if (event.type == SDL_MOUSEBUTTONDOWN)
            Input::pressPointer(window.toScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        else
            Input::releasePointer(window.toScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            Input::movePointer(window.toScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        break;
    case SDL_MOUSEWHEEL:
        // The precise values keep the fractions of a notch that smooth wheels and touchpads send;
        // the integer fields would lose them.
        if (event.wheel.which != SDL_TOUCH_MOUSEID)
            Input::scroll({event.wheel.preciseX, event.wheel.preciseY});
        break;
    case SDL_FINGERDOWN:
        // The finger's id links its down, motion and up events, so several touches can run side by
        // side.
        Input::beginTouch(event.tfinger.fingerId, fingerToScreen(event.tfinger, window));
        break;
    case SDL_FINGERMOTION:
        Input::moveTouch(event.tfinger.fingerId, fingerToScreen(event.tfinger, window));
        break;
    case SDL_FINGERUP:
        Input::endTouch(event.tfinger.fingerId, fingerToScreen(event.tfinger, window));
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Keys without a counterpart are dropped. A held key repeats as further SDL_KEYDOWN
        // events, and these reach pressKey() too.
        if (const auto key = keyFromSdl(event.key.keysym.sym)) {
            if (event.type == SDL_KEYDOWN)
                Input::pressKey(*key);
            else
                Input::releaseKey(*key);
        }
        break;
    case SDL_TEXTINPUT:
        // The text is UTF-8 and may hold more than one character, so it is passed on separately
        // from the key presses.
        Input::addText(event.text.text);
        break;
    default:
        break;
    }
}

void WindowEvents::wait(const Window& window, Listener& listener)
{
    SDL_Event event;
    // SDL_WaitEvent takes the event off the queue, so it must be handled here; pump() would not
    // see it again. If waiting fails, the event is not read and pump() still runs.
    if (SDL_WaitEvent(&event))
        handle(event, window, listener);
    pump(window, listener);
}

void WindowEvents::pump(const Window& window, Listener& listener)
{
    // SDL is called only when its state differs from the one Input wants, so pumping every frame
    // does not restart typing mode each time.
    const bool typing = SDL_IsTextInputActive() == SDL_TRUE;
    if (Input::textInputActive() && !typing)
        SDL_StartTextInput();
    else if (!Input::textInputActive() && typing)
        SDL_StopTextInput();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event, window, listener);
}
