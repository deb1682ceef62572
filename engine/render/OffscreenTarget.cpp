/*
 * Couples a memory surface with the SDL software renderer that draws into it, and keeps a
 * process-wide list of the live pairs. create() yields both or null; the constructor enters the
 * object in the list and the destructor takes it out, so surfaceOf() can lead from a bare renderer
 * back to its pixels.
 */
#include "engine/render/OffscreenTarget.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
// The targets alive now; a handful at most.
std::vector<const OffscreenTarget*>& targets()
{
    static std::vector<const OffscreenTarget*> all;
    return all;
}
}  // namespace

std::unique_ptr<OffscreenTarget> OffscreenTarget::create(int width, int height)
{
    SDL_Surface* surface =
        width > 0 && height > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        Log::warning(std::string("Offscreen renderer unavailable: ") + SDL_GetError());
        // The surface may be null here as well, which SDL_FreeSurface ignores.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<OffscreenTarget>(new OffscreenTarget(surface, renderer));
}

OffscreenTarget::OffscreenTarget(SDL_Surface* surface, SDL_Renderer* renderer) : _surface(surface), _renderer(renderer)
{
    targets().push_back(this);
}

SDL_Surface* OffscreenTarget::surfaceOf(const SDL_Renderer* renderer)
{
    for (const OffscreenTarget* target : targets())
        if (target->_renderer == renderer)
            return target->_surface;
    return nullptr;
}

OffscreenTarget::~OffscreenTarget()
{
    std::erase(targets(), this);
    // The renderer goes first, because it draws into the surface.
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
