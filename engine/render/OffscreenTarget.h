#pragma once

#include <memory>

struct SDL_Renderer;
struct SDL_Surface;

// A software renderer drawing into a memory surface: the headless frame for tests, benchmarks
// and runs without a screen. No video subsystem or window is needed.
class OffscreenTarget {
public:
    // Null (with a logged warning) when the surface or renderer cannot be made.
    static std::unique_ptr<OffscreenTarget> create(int width, int height);
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;
    ~OffscreenTarget();

    // The surface an offscreen target's renderer draws into, or null for any other renderer.
    static SDL_Surface* surfaceOf(const SDL_Renderer* renderer);

    SDL_Renderer* renderer() const { return _renderer; }
    SDL_Surface* surface() const { return _surface; }
    int width() const;
    int height() const;

private:
    OffscreenTarget(SDL_Surface* surface, SDL_Renderer* renderer);

    SDL_Surface* _surface;
    SDL_Renderer* _renderer;
};
