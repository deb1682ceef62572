#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/platform/Application.h"

#include <memory>
#include <string>

class OffscreenTarget;

struct SDL_Window;
struct SDL_Renderer;

// The game's drawing target: a desktop window with the best renderer it gets, or, headless,
// a software renderer into an offscreen surface of the same size.
//
// The game draws in its view: the whole output, or, when the output's shape lies outside the
// shapes the game is laid out for, the largest centred area of the nearest such shape, with bars
// beside or above it. Screen space is the view's: output pixels, origin at its bottom-left.
class Window {
public:
    struct Settings {
        bool headless = false;
        int width = 450;
        int height = 800;
        bool vsync = true;
        // The view's shapes, width / height; 0 leaves that side open.
        float narrowestAspect = 0.0f;
        float widestAspect = 0.0f;
        // A desktop window cannot be made smaller than this, in the desktop's units.
        int minimumWidth = 1;
        int minimumHeight = 1;
    };

    Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Starts SDL video (the dummy driver when headless). False with a message in error on failure.
    bool open(const Settings& settings, std::string& error);
    void close();

    bool headless() const { return _headless; }
    SDL_Renderer* renderer() const { return _renderer; }
    SDL_Window* sdlWindow() const { return _window; }

    // Renderer output pixels, and the window in the desktop's units.
    Vector2 outputSize() const;
    Vector2 windowSize() const;
    // The view in output pixels, origin top-left.
    Rect viewRect() const;
    // The largest centred area of an output whose shape lies within the limits (0: open).
    static Rect fitView(Vector2 output, float narrowestAspect, float widestAspect);
    // Whether a point in window units lies in the window.
    bool contains(float windowX, float windowY) const;
    // A point in window units, origin top-left, into screen space.
    Vector2 toScreen(float windowX, float windowY) const;
    // A point in output pixels, origin top-left, into screen space.
    Vector2 pixelToScreen(float x, float y) const;

    // False where the renderer cannot switch (then the loop paces itself).
    bool setVSync(bool on);
    bool vsync() const { return _vsync; }
    int refreshRate() const;

    // The display and view facts for Application::screen.
    Application::Screen screenFacts() const;
    Application::Graphics graphicsFacts() const;

    void present();

private:
    bool openHeadless(const Settings& settings, std::string& error);
    bool openDesktop(const Settings& settings, std::string& error);

    SDL_Window* _window = nullptr;
    std::unique_ptr<OffscreenTarget> _offscreen;
    SDL_Renderer* _renderer = nullptr;
    float _narrowestAspect = 0.0f;
    float _widestAspect = 0.0f;
    bool _headless = false;
    bool _vsync = false;
    bool _videoStarted = false;
};
