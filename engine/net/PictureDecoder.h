#pragma once

#include "engine/render/Texture.h"

#include <optional>
#include <string>
#include <string_view>

struct SDL_Renderer;

// Pictures that arrive over the network (icons, banner images): PNG or JPEG, at most MaxSide pixels
// a side. The size is read from the file's header before anything is decoded, so a small download
// cannot unpack into a picture that eats the memory.
class PictureDecoder {
public:
    static constexpr int MaxSide = 2048;

    struct Size {
        int width = 0;
        int height = 0;
    };

    // Whether the bytes start like a PNG or a JPEG file.
    static bool looksLikePicture(std::string_view bytes);
    // The width and height the header announces, or nullopt when there is no readable header.
    static std::optional<Size> headerSize(std::string_view bytes);
    // The header's size when the bytes are a picture of an allowed size; else nullopt, with the
    // reason in `error`.
    static std::optional<Size> acceptedSize(std::string_view bytes, std::string& error);
    // A texture on the renderer; an empty one when the bytes are not a picture of an allowed size,
    // with the reason in `error`.
    static Texture decode(SDL_Renderer* renderer, std::string_view bytes, std::string& error);
};
