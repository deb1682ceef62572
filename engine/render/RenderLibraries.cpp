/*
 * Starts SDL_ttf and SDL_image inside static initialisers, so a failure is logged once and not
 * retried.
 */
#include "engine/render/RenderLibraries.h"

#include "engine/core/Log.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

bool RenderLibraries::ensureText()
{
    static const bool ready = [] {
        if (TTF_WasInit() || TTF_Init() == 0)
            return true;
        Log::warning(std::string("Text rendering unavailable: ") + TTF_GetError());
        return false;
    }();
    return ready;
}

bool RenderLibraries::ensureImages()
{
    static const bool ready = [] {
        // IMG_Init returns a bit mask of the formats that are ready, not zero for success.
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0)
            return true;
        Log::warning(std::string("PNG support unavailable: ") + IMG_GetError());
        return false;
    }();
    return ready;
}
