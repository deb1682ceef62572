/*
 * Owns the renderer and what it draws to, a desktop window or an offscreen target, and converts
 * between window units, output pixels and screen space. Opening first closes what was open, starts
 * SDL's video, then takes the headless or the desktop path; if that fails it closes again, so
 * nothing stays half made. Closing looks at what exists and resets it, so it can run repeatedly.
 * The view is worked out from the current output size at each request, so a resize leaves no stale
 * rectangle behind.
 */
#include "engine/platform/Window.h"

#include "engine/platform/GraphicsFacts.h"
#include "engine/render/OffscreenTarget.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int HeadlessRefreshRate = 60;

}  // namespace

Window::Window() = default;

Window::~Window()
{
    close();
}

bool Window::open(const Settings& settings, std::string& error)
{
    close();
    _headless = settings.headless;
    _narrowestAspect = settings.narrowestAspect;
    _widestAspect = settings.widestAspect;
    if (_headless)
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    // Mouse clicks must not come back as made-up touches; the mouse copies SDL makes of real
    // touches are dropped in WindowEvents. Either way a tap would count twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL video could not start: ") + SDL_GetError();
        return false;
    }
    // Set before a renderer is tried, so that close() also shuts the subsystems down when the rest
    // of the opening fails.
    _videoStarted = true;
    const bool ok = _headless ? openHeadless(settings, error) : openDesktop(settings, error);
    if (!ok) {
        close();
        return false;
    }
    // SDL starts typing mode on desktops; the game asks for it when a text field wants it.
    SDL_StopTextInput();
    return true;
}

bool Window::openHeadless(const Settings& settings, std::string& error)
{
    _offscreen = OffscreenTarget::create(settings.width, settings.height);
    if (!_offscreen) {
        error = std::string("the offscreen software renderer could not start: ") + SDL_GetError();
        return false;
    }
    // The renderer is borrowed from the offscreen target, which releases it; close() must not
    // destroy it a second time.
    _renderer = _offscreen->renderer();
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    return true;
}

bool Window::openDesktop(const Settings& settings, std::string& error)
{
    const int width = std::max(settings.width, settings.minimumWidth);
    const int height = std::max(settings.height, settings.minimumHeight);
    _window = SDL_CreateWindow(Application::productName().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        error = std::string("the window could not be made: ") + SDL_GetError();
        return false;
    }
    // SDL rejects a minimum size of zero or less, hence the floor of 1.
    SDL_SetWindowMinimumSize(_window, std::max(settings.minimumWidth, 1), std::max(settings.minimumHeight, 1));
    const Uint32 vsyncFlag = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // With index -1 SDL picks the first driver that supports the flags. If none does, the software
    // renderer is tried without vsync, and _vsync records that.
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | vsyncFlag);
    if (_renderer) {
        _vsync = settings.vsync;
    } else {
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
        _vsync = false;
    }
    if (!_renderer) {
        error = std::string("no renderer could start: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    return true;
}

void Window::close()
{
    // The order matters: the renderer goes before the window it draws to, and both go before the
    // video subsystem. With an offscreen target, resetting it takes the place of destroying the
    // renderer.
    if (_offscreen)
        _offscreen.reset();
    else if (_renderer)
        SDL_DestroyRenderer(_renderer);
    if (_window)
        SDL_DestroyWindow(_window);
    if (_videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    _renderer = nullptr;
    _window = nullptr;
    _videoStarted = false;
    _vsync = false;
}

Vector2 Window::outputSize() const
{
    int w = 0;
    int h = 0;
    if (_renderer)
        SDL_GetRendererOutputSize(_renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vector2 Window::windowSize() const
{
    // Headless there is no window, so window units equal output pixels and toScreen() scales by 1.
    if (!_window)
        return outputSize();
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Rect Window::fitView(Vector2 output, float narrowestAspect, float widestAspect)
{
    // An empty output is returned as it is, which keeps the aspect below from dividing by zero.
    if (output.x <= 0.0f || output.y <= 0.0f)
        return {0.0f, 0.0f, output.x, output.y};
    float width = output.x;
    float height = output.y;
    // At most one side shrinks. An output of 1000 by 800 has aspect 1.25; with a widest aspect of
    // 0.75 the width becomes 600 and the view starts at x 200. An output of 400 by 1000 has aspect
    // 0.4; with a narrowest aspect of 0.5 the height becomes 800 and the view starts at y 100.
    const float aspect = width / height;
    // Whole pixels, so the bars and the view meet on a pixel edge.
    if (widestAspect > 0.0f && aspect > widestAspect)
        width = std::max(1.0f, std::round(height * widestAspect));
    else if (narrowestAspect > 0.0f && aspect < narrowestAspect)
        height = std::max(1.0f, std::round(width / narrowestAspect));
    // An odd remainder cannot be split evenly, so the floor puts the spare pixel on the right or
    // at the bottom: 5 left over gives 2 before the view and 3 after.
    return {std::floor((output.x - width) * 0.5f), std::floor((output.y - height) * 0.5f), width, height};
}

Rect Window::viewRect() const
{
    return fitView(outputSize(), _narrowestAspect, _widestAspect);
}

bool Window::contains(float windowX, float windowY) const
{
    const Vector2 window = windowSize();
    // The far edges are outside: in a window 450 wide, x 449 is in and 450 is not.
    return windowX >= 0.0f && windowY >= 0.0f && windowX < window.x && windowY < window.y;
}

Vector2 Window::toScreen(float windowX, float windowY) const
{
    const Vector2 output = outputSize();
    const Vector2 window = windowSize();
    // On a high-DPI screen one window unit covers several output pixels.
    const float sx = window.x > 0 ? output.x / window.x : 1.0f;
    const float sy = window.y > 0 ? output.y / window.y : 1.0f;
    return pixelToScreen(windowX * sx, windowY * sy);
}

Vector2 Window::pixelToScreen(float x, float y) const
{
    const Rect view = viewRect();
    // Pixels count down from the top and screen space counts up from the view's bottom. For a view
    // from y 100 to 900, pixel row 100 becomes 800 and row 900 becomes 0. Points on the bars are
    // not clamped and fall outside the view's range.
    return {x - view.x, view.yMax() - y};
}

bool Window::setVSync(bool on)
{
    if (!_renderer || _headless)
        return false;
    if (on == _vsync)
        return true;
    if (SDL_RenderSetVSync(_renderer, on ? 1 : 0) != 0)
        return false;
    // Updated only after SDL agreed, so vsync() keeps the old state when a switch fails.
    _vsync = on;
    return true;
}

int Window::refreshRate() const
{
    SDL_DisplayMode mode{};
    // SDL reports a rate of 0 when it does not know it, which also leads to the fallback.
    if (_window && SDL_GetWindowDisplayMode(_window, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return HeadlessRefreshRate;
}

Application::Screen Window::screenFacts() const
{
    Application::Screen facts;
    const Vector2 output = outputSize();
    const Vector2 window = windowSize();
    const Rect view = viewRect();
    facts.width = static_cast<int>(view.width);
    facts.height = static_cast<int>(view.height);
    facts.windowWidth = static_cast<int>(window.x);
    facts.windowHeight = static_cast<int>(window.y);
    // The inverse of the scale in toScreen(): with two output pixels per window unit the factor is
    // 0.5, and a view 600 pixels wide is reported as 300 units. The y axis is not flipped here.
    const float toWindowX = output.x > 0.0f ? window.x / output.x : 1.0f;
    const float toWindowY = output.y > 0.0f ? window.y / output.y : 1.0f;
    facts.view = {view.x * toWindowX, view.y * toWindowY, view.width * toWindowX, view.height * toWindowY};
    // Headless, the display is the offscreen surface, so runs on any machine report the same.
    facts.display = {static_cast<int>(output.x), static_cast<int>(output.y), refreshRate()};
    facts.dpi = 0.0f;
    if (_window) {
        // Each display query replaces a value only when it succeeds, so a failure leaves the
        // output size as the display, or a dpi of 0.
        const int display = SDL_GetWindowDisplayIndex(_window);
        SDL_DisplayMode mode{};
        if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0)
            facts.display = {mode.w, mode.h, mode.refresh_rate > 0 ? mode.refresh_rate : HeadlessRefreshRate};
        float ddpi = 0.0f;
        if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0)
            facts.dpi = ddpi;
    }
    return facts;
}

Application::Graphics Window::graphicsFacts() const
{
    return GraphicsFacts::of(_renderer);
}

void Window::present()
{
    if (_renderer)
        SDL_RenderPresent(_renderer);
}
