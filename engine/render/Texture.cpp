/*
 * Makes SDL textures from surfaces, image files, encoded memory or a blank fill, all of them
 * ending in fromPixels(). For the software renderer the pixels are kept, and sdlTextureFor() makes
 * further textures from them as new kinds of draw turn up. update() therefore has to write to the
 * pixels and to each texture made so far. One slot of _kinds may hold _texture itself, which
 * release() must not destroy twice.
 */
#include "engine/render/Texture.h"

#include "engine/render/RenderLibraries.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

bool isSoftware(SDL_Renderer* renderer)
{
    // If the query fails, the renderer counts as not software and info is never read.
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SDL_Texture* textureOf(SDL_Renderer* renderer, SDL_Surface* surface)
{
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace

Texture::Texture(Texture&& other) noexcept
    : _texture(std::exchange(other._texture, nullptr)), _width(other._width), _height(other._height),
      _renderer(other._renderer), _pixels(std::exchange(other._pixels, nullptr)), _kinds(std::exchange(other._kinds, {}))
{
}

Texture& Texture::operator=(Texture&& other) noexcept
{
    // Without this check a self-move would release the very texture it is about to take.
    if (this != &other) {
        release();
        _texture = std::exchange(other._texture, nullptr);
        _width = other._width;
        _height = other._height;
        _renderer = other._renderer;
        _pixels = std::exchange(other._pixels, nullptr);
        _kinds = std::exchange(other._kinds, {});
    }
    return *this;
}

Texture::~Texture()
{
    release();
}

void Texture::release()
{
    for (SDL_Texture*& kind : _kinds) {
        if (kind && kind != _texture)
            SDL_DestroyTexture(kind);
        kind = nullptr;
    }
    if (_texture)
        SDL_DestroyTexture(_texture);
    _texture = nullptr;
    SDL_FreeSurface(_pixels);
    _pixels = nullptr;
}

// Takes over the surface on every path: it is freed on failure, kept for the software renderer and
// freed once uploaded for others.
Texture Texture::fromPixels(SDL_Renderer* renderer, SDL_Surface* pixels)
{
    if (!pixels)
        return {};
    SDL_Texture* texture = textureOf(renderer, pixels);
    if (!texture) {
        SDL_FreeSurface(pixels);
        return {};
    }
    Texture made(texture, pixels->w, pixels->h);
    if (isSoftware(renderer)) {
        made._renderer = renderer;
        made._pixels = pixels;
    } else {
        SDL_FreeSurface(pixels);
    }
    return made;
}

Texture Texture::fromSurface(SDL_Renderer* renderer, SDL_Surface* surface)
{
    if (!renderer || !surface)
        return {};
    // The conversion makes a new surface for fromPixels() to own, so the caller still has to free
    // its own.
    return fromPixels(renderer, SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
}

Texture Texture::blank(SDL_Renderer* renderer, int width, int height)
{
    if (!renderer || width <= 0 || height <= 0)
        return {};
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (pixels)
        SDL_FillRect(pixels, nullptr, 0x00FFFFFFu);
    return fromPixels(renderer, pixels);
}

Texture Texture::loadImage(SDL_Renderer* renderer, const std::string& path)
{
    if (!RenderLibraries::ensureImages())
        return {};
    // A failed load needs no branch: fromSurface() turns null into an empty texture, and
    // SDL_FreeSurface ignores null.
    SDL_Surface* surface = IMG_Load(path.c_str());
    Texture texture = fromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}
Texture Texture::decodeImage(SDL_Renderer* renderer, const void* data, std::size_t size)
{
    if (!RenderLibraries::ensureImages() || !data || size == 0)
        return {};
    SDL_RWops* source = SDL_RWFromConstMem(data, static_cast<int>(size));
    // The 1 has SDL_image close the source, whether or not decoding succeeds.
    SDL_Surface* surface = source ? IMG_Load_RW(source, 1) : nullptr;
    Texture texture = fromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

std::string Texture::lastError()
{
    return SDL_GetError();
}

SDL_Texture* Texture::sdlTextureFor(Color tint, bool stretched) const
{
    if (!_pixels)
        return _texture;
    const bool coloured = Color::toByte(tint.r) != 255 || Color::toByte(tint.g) != 255 || Color::toByte(tint.b) != 255;
    const bool translucent = Color::toByte(tint.a) != 255;
    // The three yes-or-no answers form an index from 0 to 7: coloured, translucent and stretched
    // is 1 + 2 + 4 = 7, while plain white at its own size is 0.
    SDL_Texture*& kind = _kinds[(coloured ? 1u : 0u) | (translucent ? 2u : 0u) | (stretched ? 4u : 0u)];
    if (!kind) {
        // The first kind drawn takes the texture there is.
        const bool first = std::none_of(_kinds.begin(), _kinds.end(), [](SDL_Texture* t) { return t != nullptr; });
        kind = first ? _texture : textureOf(_renderer, _pixels);
    }
    // If a copy could not be made, the slot stays null, the main texture is drawn and the next
    // such draw tries again.
    return kind ? kind : _texture;
}

bool Texture::update(const SDL_Rect& area, const void* pixels, int pitch)
{
    if (!_texture)
        return false;
    if (!_pixels)
        return SDL_UpdateTexture(_texture, &area, pixels, pitch) == 0;
    SDL_Rect inside;
    const SDL_Rect all{0, 0, _width, _height};
    // An area reaching past the edge is refused whole, because the copy below would write outside
    // the surface's rows.
    if (!SDL_IntersectRect(&area, &all, &inside) || inside.x != area.x || inside.y != area.y || inside.w != area.w ||
        inside.h != area.h)
        return false;
    // Row by row, as the two pitches may differ. With a surface pitch of 256, area.x 3 and area.y
    // 2, the first row lands at byte 2 * 256 + 3 * 4 = 524.
    for (int y = 0; y < area.h; ++y)
        std::memcpy(static_cast<Uint8*>(_pixels->pixels) + (area.y + y) * _pixels->pitch + area.x * 4,
                    static_cast<const Uint8*>(pixels) + y * pitch, static_cast<std::size_t>(area.w) * 4);
    bool updated = SDL_UpdateTexture(_texture, &area, pixels, pitch) == 0;
    for (SDL_Texture* kind : _kinds)
        if (kind && kind != _texture)
            updated = SDL_UpdateTexture(kind, &area, pixels, pitch) == 0 && updated;
    return updated;
}
