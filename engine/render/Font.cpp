/*
 * Wraps one SDL_ttf face, opened at a fixed size and closed with the object, and answers questions
 * about its lines and glyphs.
 */
#include "engine/render/Font.h"

#include "engine/render/RenderLibraries.h"

#include <SDL_ttf.h>

std::unique_ptr<Font> Font::open(const std::string& path, int pixelSize, bool syntheticBold)
{
    // SDL_ttf has to be initialised before a font can be opened, hence the check comes first.
    if (pixelSize <= 0 || !RenderLibraries::ensureText())
        return nullptr;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font)
        return nullptr;
    if (syntheticBold)
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<Font>(new Font(font, pixelSize, syntheticBold));
}

Font::~Font()
{
    TTF_CloseFont(_font);
}

int Font::height() const
{
    return TTF_FontHeight(_font);
}

int Font::ascent() const
{
    return TTF_FontAscent(_font);
}

int Font::lineSkip() const
{
    return TTF_FontLineSkip(_font);
}

Vector2 Font::measure(const char* utf8) const
{
    int w = 0;
    int h = 0;
    // Null, empty or unmeasurable text has no width but keeps the line height.
    if (!utf8 || !*utf8 || TTF_SizeUTF8(_font, utf8, &w, &h) != 0)
        return {0.0f, static_cast<float>(height())};
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool Font::glyphMetrics(char32_t codePoint, GlyphMetrics& metrics) const
{
    // At size 40 a synthetic bold glyph's advance is cut by 4 pixels.
    if (TTF_GlyphMetrics32(_font, codePoint, &metrics.minX, &metrics.maxX, &metrics.minY, &metrics.maxY,
                           &metrics.advance) != 0)
        return false;
    // An emboldened glyph reports its widened advance; a line moves on by the face's own
    // (SDL_ttf's overhang: a tenth of the size).
    if (_syntheticBold)
        metrics.advance -= _pixelSize / 10;
    return true;
}

SDL_Surface* Font::renderGlyph(char32_t codePoint) const
{
    // Rendered white so that a tint can colour it later.
    return TTF_RenderGlyph32_Blended(_font, codePoint, SDL_Color{255, 255, 255, 255});
}
