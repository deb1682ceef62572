/*
 * Draws a picture filled with one opaque colour and returns it as the bytes of a PNG file.
 */
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <string>

// A PNG of one colour, encoded in memory, for tests that download pictures.
inline std::string pngOf(int width, int height, Uint8 r, Uint8 g, Uint8 b)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, r, g, b, 255));
    std::string buffer(static_cast<size_t>(width * height * 4 + 4096), '\0');
    SDL_RWops* memory = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    IMG_SavePNG_RW(surface, memory, 0);
    // The write position is now the length of the PNG, so the unused rest is cut off.
    buffer.resize(static_cast<size_t>(SDL_RWtell(memory)));
    SDL_RWclose(memory);
    SDL_FreeSurface(surface);
    return buffer;
}
