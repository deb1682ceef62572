#include "engine/render/Texture.h"

#include "engine/render/RenderLibraries.h"

#include <SDL.h>
#include <SDL_image.h>

#include <utility>

Texture::Texture(Texture&& other) noexcept
    : _texture(std::exchange(other._texture, nullptr)), _width(other._width), _height(other._height)
{
}

Texture& Texture::operator=(Texture&& other) noexcept
{
    if (this != &other) {
        release();
        _texture = std::exchange(other._texture, nullptr);
        _width = other._width;
        _height = other._height;
    }
    return *this;
}

Texture::~Texture()
{
    release();
}

void Texture::release()
{
    if (_texture)
        SDL_DestroyTexture(_texture);
    _texture = nullptr;
}

Texture Texture::fromSurface(SDL_Renderer* renderer, SDL_Surface* surface)
{
    if (!renderer || !surface)
        return {};
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture)
        return {};
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return Texture(texture, surface->w, surface->h);
}

Texture Texture::loadImage(SDL_Renderer* renderer, const std::string& path)
{
    if (!RenderLibraries::ensureImages())
        return {};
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
    SDL_Surface* surface = source ? IMG_Load_RW(source, 1) : nullptr;
    Texture texture = fromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

std::string Texture::lastError()
{
    return SDL_GetError();
}
