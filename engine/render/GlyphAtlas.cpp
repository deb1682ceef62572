#include "engine/render/GlyphAtlas.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr char32_t Replacement = 0xFFFD;
// Transparent pixels around each ink box, so a scaled or filtered draw takes nothing of its neighbours.
constexpr int Padding = 1;
constexpr int SmallestPage = 128;
constexpr int LargestPage = 2048;

// The next code point from text[i], moving i past it; a malformed sequence is U+FFFD, one byte long.
char32_t nextCodePoint(std::string_view text, std::size_t& i)
{
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80)
        return lead;
    int extra = 0;
    char32_t point = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, point = lead & 0x1Fu, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, point = lead & 0x0Fu, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, point = lead & 0x07u, smallest = 0x10000;
    } else {
        return Replacement;
    }
    if (i + static_cast<std::size_t>(extra) > text.size())
        return Replacement;
    for (int k = 0; k < extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((next & 0xC0) != 0x80)
            return Replacement;
        point = (point << 6) | (next & 0x3Fu);
    }
    i += static_cast<std::size_t>(extra);
    if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return Replacement;
    return point;
}

// SDL_ttf leaves byte order marks out of a line.
bool isByteOrderMark(char32_t point)
{
    return point == 0xFEFF || point == 0xFFFE;
}

// Room for about a quarter of the printable ASCII set at this line height, on whole multiples of
// 64 pixels: a face that needs more takes more pages, one that needs few wastes little.
int pageSideFor(int lineHeight)
{
    const int side = static_cast<int>(std::ceil(3.5 * std::max(lineHeight, 1) / 64.0)) * 64;
    return std::clamp(side, SmallestPage, LargestPage);
}

}  // namespace

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer, std::unique_ptr<Font> font)
    : _renderer(renderer), _font(std::move(font)), _pageSide(pageSideFor(_font->height()))
{
    _others.reserve(64);
    _placed.reserve(128);
    _pieces.reserve(128);
}

GlyphAtlas::~GlyphAtlas() = default;

const GlyphAtlas::Glyph& GlyphAtlas::glyph(char32_t codePoint)
{
    Glyph& slot = codePoint < _ascii.size() ? _ascii[codePoint] : _others[codePoint];
    if (!slot.known)
        rasterise(codePoint, slot);
    return slot;
}

void GlyphAtlas::rasterise(char32_t codePoint, Glyph& glyph)
{
    glyph.known = true;
    ++_glyphCount;
    Font::GlyphMetrics metrics;
    if (!_font->glyphMetrics(codePoint, metrics))
        return;  // SDL_ttf cannot load it: it takes no room and leaves no ink
    glyph.minX = metrics.minX;
    glyph.maxX = metrics.maxX;
    glyph.advance = metrics.advance;
    // A glyph rendered alone moves down by as much as it rises above the ascent, as a line does.
    glyph.rise = std::max(0, metrics.maxY - _font->ascent());
    glyph.bottom = _font->ascent() - metrics.minY;
    SDL_Surface* picture = _font->renderGlyph(codePoint);
    if (!picture)
        return;
    if (picture->format->BytesPerPixel != 4) {
        SDL_FreeSurface(picture);  // not the 32-bit picture SDL_ttf blends: nothing to copy
        return;
    }
    // The ink box: the picture's pixels that have any coverage.
    Box ink{picture->w, picture->h, 0, 0};
    int right = 0;
    int bottom = 0;
    if (SDL_LockSurface(picture) == 0) {
        for (int y = 0; y < picture->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) + y * picture->pitch);
            for (int x = 0; x < picture->w; ++x)
                if ((row[x] >> 24) != 0) {
                    ink.x = std::min(ink.x, x);
                    ink.y = std::min(ink.y, y);
                    right = std::max(right, x + 1);
                    bottom = std::max(bottom, y + 1);
                }
        }
        SDL_UnlockSurface(picture);
    }
    ink.width = right - ink.x;
    ink.height = bottom - ink.y;
    // The picture starts left of the pen by as much ink as lies left of it.
    if (ink.width > 0 && ink.height > 0 && upload(picture, ink, glyph)) {
        glyph.offsetX = ink.x - std::max(0, -metrics.minX);
        glyph.offsetY = ink.y - glyph.rise;
    }
    SDL_FreeSurface(picture);
}

bool GlyphAtlas::upload(SDL_Surface* picture, const Box& ink, Glyph& glyph)
{
    int index = 0;
    Box box;
    if (!place(ink.width, ink.height, index, box)) {
        Log::warning("A glyph of " + std::to_string(ink.width) + " x " + std::to_string(ink.height) +
                     " pixels has no room in the glyph atlas; it is not drawn.");
        return false;
    }
    const SDL_Rect target{box.x, box.y, box.width, box.height};
    const auto* pixels = static_cast<const Uint8*>(picture->pixels) + ink.y * picture->pitch + ink.x * 4;
    if (!_pages[static_cast<std::size_t>(index)].texture.update(target, pixels, picture->pitch))
        return false;
    glyph.page = index;
    glyph.source = box;
    return true;
}

bool GlyphAtlas::place(int width, int height, int& page, Box& box)
{
    for (std::size_t p = 0; p < _pages.size(); ++p)
        if (placeOnPage(_pages[p], width, height, box)) {
            page = static_cast<int>(p);
            return true;
        }
    // A glyph larger than a page gets a page of its own size.
    const int side = std::max(_pageSide, std::max(width, height) + 2 * Padding);
    if (side > LargestPage || !addPage(side))
        return false;
    page = static_cast<int>(_pages.size() - 1);
    return placeOnPage(_pages.back(), width, height, box);
}

bool GlyphAtlas::placeOnPage(Page& page, int width, int height, Box& box)
{
    const int w = width + Padding;
    const int h = height + Padding;
    // The first shelf tall enough, but not so tall that most of its height goes to waste.
    for (Shelf& shelf : page.shelves)
        if (shelf.height >= h && shelf.height <= h + h / 2 + 2 && page.side - shelf.used >= w) {
            box = {shelf.used, shelf.y, width, height};
            shelf.used += w;
            return true;
        }
    const int top = page.shelves.empty() ? Padding : page.shelves.back().y + page.shelves.back().height;
    if (top + h > page.side || Padding + w > page.side)
        return false;
    page.shelves.push_back({top, h, Padding + w});
    box = {Padding, top, width, height};
    return true;
}

bool GlyphAtlas::addPage(int side)
{
    Texture texture = Texture::blank(_renderer, side, side);
    if (!texture.valid())
        return false;
    Page& page = _pages.emplace_back();
    page.texture = std::move(texture);
    page.side = side;
    page.shelves.reserve(32);
    return true;
}

void GlyphAtlas::warm(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();)
        glyph(nextCodePoint(text, i));
}

GlyphAtlas::Extent GlyphAtlas::layOut(std::string_view text)
{
    _placed.clear();
    int pen = 0;
    int left = 0;
    int right = 0;
    int rise = 0;
    int bottom = _font->height();
    for (std::size_t i = 0; i < text.size();) {
        const char32_t point = nextCodePoint(text, i);
        if (isByteOrderMark(point))
            continue;
        const Glyph& g = glyph(point);
        left = std::min(left, pen + g.minX);
        right = std::max(right, pen + g.maxX);
        rise = std::max(rise, g.rise);
        bottom = std::max(bottom, g.bottom);
        if (g.page >= 0)
            _placed.push_back({&g, pen + g.offsetX});
        pen += g.advance;
    }
    right = std::max(right, pen);
    return {right - left, rise + bottom, -left, rise};
}

Vector2 GlyphAtlas::measure(std::string_view text)
{
    if (text.empty())
        return {0.0f, static_cast<float>(_font->height())};
    const Extent line = layOut(text);
    return {static_cast<float>(line.width), static_cast<float>(line.height)};
}

void GlyphAtlas::draw(RenderDevice& device, std::string_view text, const Rect& box, Color tint, float angleDegrees)
{
    const Extent line = layOut(text);
    if (line.width <= 0 || line.height <= 0 || _placed.empty())
        return;
    const float sx = box.width / static_cast<float>(line.width);
    const float sy = box.height / static_cast<float>(line.height);
    const Vector2 pivot = box.center();
    // One batch per page; a line's glyphs nearly always share one.
    for (std::size_t p = 0; p < _pages.size(); ++p) {
        _pieces.clear();
        for (const Placed& placed : _placed) {
            const Glyph& g = *placed.glyph;
            if (g.page != static_cast<int>(p))
                continue;
            const Rect source(static_cast<float>(g.source.x), static_cast<float>(g.source.y),
                              static_cast<float>(g.source.width), static_cast<float>(g.source.height));
            const Rect target(box.x + static_cast<float>(line.penX + placed.x) * sx,
                              box.y + static_cast<float>(line.penY + g.offsetY) * sy,
                              static_cast<float>(g.source.width) * sx, static_cast<float>(g.source.height) * sy);
            _pieces.push_back({source, target});
        }
        if (!_pieces.empty())
            device.drawPieces(_pages[p].texture, _pieces, tint, angleDegrees, pivot);
    }
}
