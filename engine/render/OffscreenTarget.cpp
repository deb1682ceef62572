#include "engine/render/OffscreenTarget.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <string>

std::unique_ptr<OffscreenTarget> OffscreenTarget::create(int width, int height)
{
    SDL_Surface* surface =
        width > 0 && height > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        Log::warning(std::string("Offscreen renderer unavailable: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<OffscreenTarget>(new OffscreenTarget(surface, renderer));
}

OffscreenTarget::~OffscreenTarget()
{
    SDL_DestroyRenderer(_renderer);
    SDL_FreeSurface(_surface);
}

int OffscreenTarget::width() const
{
    return _surface->w;
}

int OffscreenTarget::height() const
{
    return _surface->h;
}
