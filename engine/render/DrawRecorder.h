#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <span>
#include <string>
#include <string_view>

class SpriteCache;
class Texture;

// Writes down what the render device submits, one line per draw, in plain words that name no
// engine type, so that a benchmark can draw the same picture again without the engine. Pixels
// of the view (y down), angles in degrees clockwise about the shape's centre, colours as 0..255
// r g b a; strings are %-escaped (bytes up to space, and '%', as %XX):
//   clear r g b a
//   clip x y w h            clip none          (whole pixels)
//   rect x y w h angle r g b a
//   rounded x y w h radius angle r g b a
//   ellipse cx cy rx ry angle r g b a
//   polygon n x1 y1 ... xn yn r g b a
//   picture file sx sy sw sh x y w h angle flip r g b a     (flip: 1 horizontal, 2 vertical; file "?" when unknown)
//   text file pixels bold x y w h angle r g b a utf8        (bold 1: the face emboldened, for want of a bold file)
// Files are full paths; a text's box is its line's, top-left and size.
class DrawRecorder {
public:
    // Pictures are named by the file they were loaded from, when the cache knows them.
    explicit DrawRecorder(const SpriteCache* pictures = nullptr) : _pictures(pictures) {}

    const std::string& lines() const { return _lines; }
    void reset() { _lines.clear(); }

    void clear(Color color);
    void clip(const Rect* rect);
    void rect(const Rect& rect, float angleDegrees, Color color);
    void roundedRect(const Rect& rect, float radius, float angleDegrees, Color color);
    void ellipse(Vector2 center, Vector2 radii, float angleDegrees, Color color);
    void polygon(std::span<const Vector2> points, Color color);
    void picture(const Texture& texture, const Rect* src, const Rect& dst, float angleDegrees, int flip, Color tint);
    void text(std::string_view file, int pixelSize, bool syntheticBold, std::string_view text, const Rect& box,
              float angleDegrees, Color color);

private:
    void word(std::string_view keyword);
    void number(float value);
    void escaped(std::string_view text);
    void color(Color c);
    void end() { _lines += '\n'; }

    const SpriteCache* _pictures;
    std::string _lines;
};
