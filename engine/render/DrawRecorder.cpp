/*
 * Turns each draw call into one line of text appended to a single buffer. A public method writes
 * its keyword with word, then its fields through number, color and escaped, and closes the line
 * with end. Those field helpers put a space before what they write, so the order of calls alone
 * fixes the line's layout.
 */
#include "engine/render/DrawRecorder.h"

#include "engine/render/AssetPath.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/Texture.h"

#include <fmt/format.h>

void DrawRecorder::word(std::string_view keyword)
{
    _lines += keyword;
}

void DrawRecorder::number(float value)
{
    // Without a precision, fmt writes the shortest digits that read back as the same float.
    fmt::format_to(std::back_inserter(_lines), " {}", value);
}

void DrawRecorder::escaped(std::string_view text)
{
    _lines += ' ';
    for (char c : text) {
        // The cast matters where char is signed: UTF-8 bytes above 127 would be negative and count
        // as below a space. "a b%" becomes "a%20b%25", so a string stays one field.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || c == '%')
            fmt::format_to(std::back_inserter(_lines), "%{:02X}", byte);
        else
            _lines += c;
    }
}

void DrawRecorder::color(Color c)
{
    fmt::format_to(std::back_inserter(_lines), " {} {} {} {}", Color::toByte(c.r), Color::toByte(c.g), Color::toByte(c.b),
                   Color::toByte(c.a));
}

void DrawRecorder::clear(Color c)
{
    word("clear");
    color(c);
    end();
}

void DrawRecorder::clip(const Rect* rect)
{
    word("clip");
    // A null rectangle means that clipping is off, which is recorded as its own line.
    if (!rect) {
        _lines += " none";
    } else {
        number(rect->x);
        number(rect->y);
        number(rect->width);
        number(rect->height);
    }
    end();
}

void DrawRecorder::rect(const Rect& r, float angleDegrees, Color c)
{
    word("rect");
    for (float v : {r.x, r.y, r.width, r.height, angleDegrees})
        number(v);
    color(c);
    end();
}

void DrawRecorder::roundedRect(const Rect& r, float radius, float angleDegrees, Color c)
{
    word("rounded");
    for (float v : {r.x, r.y, r.width, r.height, radius, angleDegrees})
        number(v);
    color(c);
    end();
}

void DrawRecorder::ellipse(Vector2 center, Vector2 radii, float angleDegrees, Color c)
{
    word("ellipse");
    for (float v : {center.x, center.y, radii.x, radii.y, angleDegrees})
        number(v);
    color(c);
    end();
}

void DrawRecorder::polygon(std::span<const Vector2> points, Color c)
{
    word("polygon");
    // The count goes first so that a reader knows how many coordinate pairs come before the
    // colour.
    fmt::format_to(std::back_inserter(_lines), " {}", points.size());
    for (Vector2 p : points) {
        number(p.x);
        number(p.y);
    }
    color(c);
    end();
}

void DrawRecorder::picture(const Texture& texture, const Rect* src, const Rect& dst, float angleDegrees, int flip,
                           Color tint)
{
    const std::string_view key = _pictures ? _pictures->keyOf(texture) : std::string_view{};
    word("picture");
    // A picture with no cache or no known key still gets its line, with "?" in place of the file.
    escaped(key.empty() ? std::string("?") : AssetPath::resolve(key));
    const Rect all(0.0f, 0.0f, static_cast<float>(texture.width()), static_cast<float>(texture.height()));
    // A null source means the whole texture, written out in full so the line always has the same
    // fields.
    const Rect& s = src ? *src : all;
    for (float v : {s.x, s.y, s.width, s.height, dst.x, dst.y, dst.width, dst.height, angleDegrees})
        number(v);
    fmt::format_to(std::back_inserter(_lines), " {}", flip);
    color(tint);
    end();
}

void DrawRecorder::text(std::string_view file, int pixelSize, bool syntheticBold, std::string_view text, const Rect& box,
                        float angleDegrees, Color c)
{
    word("text");
    escaped(file);
    fmt::format_to(std::back_inserter(_lines), " {} {}", pixelSize, syntheticBold ? 1 : 0);
    for (float v : {box.x, box.y, box.width, box.height, angleDegrees})
        number(v);
    color(c);
    escaped(text);
    end();
}
