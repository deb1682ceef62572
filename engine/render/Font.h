#pragma once

#include "engine/math/Vector2.h"

#include <memory>
#include <string>

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

// One TrueType face at one pixel size.
class Font {
public:
    // What SDL_ttf tells of one glyph, in pixels: its ink from the pen position (minX..maxX, and
    // minY..maxY up from the baseline) and how far it moves the pen along a line.
    struct GlyphMetrics {
        int minX = 0;
        int maxX = 0;
        int minY = 0;
        int maxY = 0;
        int advance = 0;
    };

    // Null when the file cannot be opened. syntheticBold emboldens a face that has no bold file.
    static std::unique_ptr<Font> open(const std::string& path, int pixelSize, bool syntheticBold);
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    TTF_Font* ttf() const { return _font; }
    int pixelSize() const { return _pixelSize; }
    int height() const;    // ascent + descent
    int ascent() const;
    int lineSkip() const;  // recommended distance between baselines
    // Width and height of a line of UTF-8 text, without rendering it.
    Vector2 measure(const char* utf8) const;

    // The glyph's metrics as a line lays it out; false when SDL_ttf cannot load it.
    bool glyphMetrics(char32_t codePoint, GlyphMetrics& metrics) const;
    // The glyph alone as a line of its own (white, coverage in alpha, the line's height), or null;
    // the caller frees it.
    SDL_Surface* renderGlyph(char32_t codePoint) const;

private:
    Font(TTF_Font* font, int pixelSize, bool syntheticBold)
        : _font(font), _pixelSize(pixelSize), _syntheticBold(syntheticBold)
    {
    }

    TTF_Font* _font;
    int _pixelSize;
    bool _syntheticBold;
};
