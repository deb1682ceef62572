#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Font.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

// One face at one pixel size and its glyphs, each rasterised once by SDL_ttf into a texture page
// and drawn from there as its ink box alone. Once the glyphs of a text are in, measuring and drawing
// it read cached metrics only: a label whose text changes renders nothing and allocates nothing.
// Lines are laid out as SDL_ttf lays them out (the pen moves on by each glyph's advance; the line's
// box spans the pen's travel and all ink, also ink left of the start, above the ascent or below the
// descent), so a line drawn here is the picture TTF_RenderUTF8_Blended makes of it.
class GlyphAtlas {
public:
    GlyphAtlas(SDL_Renderer* renderer, std::unique_ptr<Font> font);
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;
    ~GlyphAtlas();

    const Font& font() const { return *_font; }
    // A line of UTF-8 text in pixels as laid out: the face's height, or more where ink reaches past it.
    Vector2 measure(std::string_view text);
    // Rasterises the glyphs of the text that are not in yet.
    void warm(std::string_view text);
    // Draws the line into box (its measured size, or scaled to another), tinted, turned clockwise
    // by angleDegrees about the box's centre.
    void draw(RenderDevice& device, std::string_view text, const Rect& box, Color tint, float angleDegrees);

    // Glyphs rasterised so far, and the pages they fill.
    std::size_t glyphCount() const { return _glyphCount; }
    std::size_t pageCount() const { return _pages.size(); }

private:
    // Whole pixels.
    struct Box {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    struct Glyph {
        bool known = false;
        int minX = 0;  // ink from the pen, as SDL_ttf measures lines
        int maxX = 0;
        int advance = 0;
        int rise = 0;    // ink above the face's ascent
        int bottom = 0;  // the ink's lowest row from the line's top, below the descent or not
        int page = -1;   // none: the glyph leaves no ink (a space)
        Box source;      // the ink box on its page
        int offsetX = 0; // the ink box's corner from the pen position at the top of the face's line
        int offsetY = 0;
    };
    struct Shelf {
        int y = 0;
        int height = 0;
        int used = 0;  // width taken from the left
    };
    struct Page {
        Texture texture;
        int side = 0;
        std::vector<Shelf> shelves;
    };
    // A laid-out glyph: where its ink box goes from the line's pen start, unscaled.
    struct Placed {
        const Glyph* glyph;
        int x;
    };

    const Glyph& glyph(char32_t codePoint);
    void rasterise(char32_t codePoint, Glyph& glyph);
    // Room for a w x h box: on a shelf of a page, on a new shelf, or on a new page.
    bool place(int width, int height, int& page, Box& box);
    static bool placeOnPage(Page& page, int width, int height, Box& box);
    bool addPage(int side);
    // Copies the glyph's ink from its picture onto its page.
    bool upload(SDL_Surface* picture, const Box& ink, Glyph& glyph);
    // A laid-out line, in whole pixels: its size, and where the pen starts from its top-left corner
    // (right of ink left of the pen, below ink above the ascent).
    struct Extent {
        int width = 0;
        int height = 0;
        int penX = 0;
        int penY = 0;
    };
    // Lays the line out into _placed.
    Extent layOut(std::string_view text);

    SDL_Renderer* _renderer;
    std::unique_ptr<Font> _font;
    int _pageSide;
    std::array<Glyph, 128> _ascii{};
    std::unordered_map<char32_t, Glyph> _others;
    std::size_t _glyphCount = 0;
    std::vector<Page> _pages;
    std::vector<Placed> _placed;
    std::vector<RenderDevice::TexturePiece> _pieces;
};
