#pragma once

#include "engine/math/Color.h"

#include <array>
#include <cstddef>
#include <string>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

// An SDL texture with its size, owned; move-only. A default-constructed Texture is empty
// (nothing could be loaded) and draws as nothing.
// SDL's software renderer rebuilds a texture's blit mapping, allocating as it does, whenever one
// draw of it differs from the one before in kind: a white tint or a coloured one, opaque or
// translucent, at its own size or stretched. A texture made from pixels for that renderer keeps
// its pixels and gives each kind of draw a copy of its own, made on its first such draw, so a
// frame that draws as the last one did allocates nothing. Other renderers draw every kind from one.
class Texture {
public:
    Texture() = default;
    // Wraps a texture made elsewhere; it draws every kind of draw itself.
    Texture(SDL_Texture* texture, int width, int height) : _texture(texture), _width(width), _height(height) {}
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    // Each returns an empty texture on failure; SDL's reason is in lastError().
    static Texture fromSurface(SDL_Renderer* renderer, SDL_Surface* surface);
    static Texture loadImage(SDL_Renderer* renderer, const std::string& path);
    // An encoded picture in memory (a downloaded PNG, say).
    static Texture decodeImage(SDL_Renderer* renderer, const void* data, std::size_t size);
    // Transparent white, to be drawn on with update().
    static Texture blank(SDL_Renderer* renderer, int width, int height);
    static std::string lastError();

    bool valid() const { return _texture != nullptr; }
    SDL_Texture* sdlTexture() const { return _texture; }
    int width() const { return _width; }
    int height() const { return _height; }

    // The SDL texture to draw with this tint, at the texture's own size or stretched.
    SDL_Texture* sdlTextureFor(Color tint, bool stretched) const;
    // Replaces a rectangle of pixels, given as ARGB8888 rows pitch bytes apart.
    bool update(const SDL_Rect& area, const void* pixels, int pitch);

private:
    static constexpr std::size_t DrawKinds = 8;  // white or coloured x opaque or translucent x own size or stretched

    // Owns the surface, which holds ARGB8888 pixels.
    static Texture fromPixels(SDL_Renderer* renderer, SDL_Surface* pixels);
    void release();

    SDL_Texture* _texture = nullptr;
    int _width = 0;
    int _height = 0;
    // Kept for the software renderer only: the pixels and the texture of each kind of draw made so far.
    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _pixels = nullptr;
    mutable std::array<SDL_Texture*, DrawKinds> _kinds{};
};
