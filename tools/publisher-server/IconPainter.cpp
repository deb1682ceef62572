/*
 * Draws a small tile in memory with SDL's software renderer, so no window is needed, and returns
 * it as PNG bytes. paint() owns the surface and the renderer, drawEmblem() adds the shape in tile
 * pixels, and encodePng() reads the surface once the drawing is flushed. A failure at any of these
 * SDL steps ends in an empty string.
 */
#include "tools/publisher-server/IconPainter.h"

#include "engine/render/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>

namespace {

void drawEmblem(RenderDevice& device, Color color, IconPainter::Emblem emblem)
{
    switch (emblem) {
    // Each block is 16 narrower and starts 8 further right than the one below, so all stay centred
    // on x = 64; steps of 22 with a height of 18 leave gaps of 4.
    case IconPainter::Emblem::Tower:  // blocks stacked towards the sky
        device.fillRect({30, 88, 68, 18}, color);
        device.fillRect({38, 66, 52, 18}, color);
        device.fillRect({46, 44, 36, 18}, color);
        device.fillRect({54, 22, 20, 18}, color);
        break;
    case IconPainter::Emblem::Orbit: {  // a planet, its ring and a moon
        // The ring comes first so that the planet covers its middle.
        device.fillEllipse({64, 66}, {50, 12}, color.withAlpha(0.55f), -20.0f);
        device.fillCircle({64, 66}, 28, color);
        device.fillCircle({100, 30}, 10, color);
        break;
    }
    case IconPainter::Emblem::Crate: {  // a slatted crate and the wedge about to split it
        device.fillRoundedRect({26, 52, 76, 54}, 6, color);
        device.fillRect({26, 68, 76, 5}, color.withAlpha(0.45f) * Color(0.5f, 0.5f, 0.5f));
        device.fillRect({26, 86, 76, 5}, color.withAlpha(0.45f) * Color(0.5f, 0.5f, 0.5f));
        // The tip at y = 62 reaches 10 pixels into the crate, whose top is at y = 52.
        const std::array<Vector2, 3> wedge{Vector2{52, 18}, Vector2{76, 18}, Vector2{64, 62}};
        device.fillConvexPolygon(wedge, color.withAlpha(0.7f));
        break;
    }
    }
}

std::string encodePng(SDL_Surface* surface)
{
    // A picture this small encodes to far less than its raw size.
    std::string buffer(static_cast<std::size_t>(surface->pitch * surface->h + 4096), '\0');
    SDL_RWops* memory = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The 0 keeps the stream open after saving, because its position is read below as the PNG's
    // length. The memory can't grow: a picture that didn't fit would fail here and give an empty
    // string.
    if (!memory || IMG_SavePNG_RW(surface, memory, 0) != 0) {
        if (memory)
            SDL_RWclose(memory);
        return {};
    }
    buffer.resize(static_cast<std::size_t>(SDL_RWtell(memory)));
    SDL_RWclose(memory);
    return buffer;
}

}  // namespace

std::string IconPainter::paint(Color background, Color foreground, Emblem emblem)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, Size, Size, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* painter = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    std::string png;
    if (painter) {
        {
            // The device draws through painter, so this scope ends its life before the renderer is
            // destroyed.
            RenderDevice device(painter);
            device.clear(Color::clear());
            device.fillRoundedRect({0, 0, Size, Size}, 24, background);
            drawEmblem(device, foreground, emblem);
        }
        // SDL may queue drawing commands; without the flush the surface could be encoded before
        // they reach its pixels.
        SDL_RenderFlush(painter);
        png = encodePng(surface);
        SDL_DestroyRenderer(painter);
    }
    SDL_FreeSurface(surface);
    return png;
}
