#pragma once

#include "engine/math/Vector2.h"

#include <memory>
#include <string>

typedef struct _TTF_Font TTF_Font;

// One TrueType face at one pixel size.
class Font {
public:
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

private:
    Font(TTF_Font* font, int pixelSize) : _font(font), _pixelSize(pixelSize) {}

    TTF_Font* _font;
    int _pixelSize;
};
