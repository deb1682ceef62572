#pragma once

#include <cstddef>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

// An SDL texture with its size, owned; move-only. A default-constructed Texture is empty
// (nothing could be loaded) and draws as nothing.
class Texture {
public:
    Texture() = default;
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
    static std::string lastError();

    bool valid() const { return _texture != nullptr; }
    SDL_Texture* sdlTexture() const { return _texture; }
    int width() const { return _width; }
    int height() const { return _height; }

private:
    void release();

    SDL_Texture* _texture = nullptr;
    int _width = 0;
    int _height = 0;
};
