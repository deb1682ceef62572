/*
 * Turns a text of drawing commands, one per line, into a list of prepared draws and replays that
 * list on an SDL renderer. The constructor does the costly work once: it parses the lines, loads
 * pictures, renders text and turns rotated shapes into polygons. draw() then walks the list in
 * order, which matters because later draws cover earlier ones and a clip stays set. Curved and
 * turned shapes are cut into one-pixel-high spans that gather in a shared buffer and are flushed
 * before the next draw changes the colour. The textures belong to the object, so the renderer must
 * outlive it.
 */
#include "PlainFrame.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {
// SDL copies more rectangles than this of one call into a heap buffer.
constexpr std::size_t SpansPerCall = 7;
// In square pixels: a translucent 128 x 32 rectangle (4096) gets a texture, one of 100 x 40 (4000)
// is filled directly.
constexpr float PanelArea = 64.0f * 64.0f;
constexpr float DegreesToRadians = std::numbers::pi_v<float> / 180.0f;

// Runs of spaces yield no empty words. The results are views into the line and live no longer than
// its text.
std::vector<std::string_view> words(std::string_view line)
{
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t end = std::min(line.find(' ', i), line.size());
        if (end > i)
            out.push_back(line.substr(i, end - i));
        i = end + 1;
    }
    return out;
}

float number(std::string_view word)
{
    // strtof needs a terminated string, which a view does not promise, hence the copy. A word that
    // is no number gives 0.
    return std::strtof(std::string(word).c_str(), nullptr);
}

// Words are split at spaces, so a space inside a path or text is written as %20. A '%' with fewer
// than two characters after it is kept as it stands.
std::string unescaped(std::string_view word)
{
    std::string out;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] == '%' && i + 2 < word.size()) {
            out += static_cast<char>(std::strtol(std::string(word.substr(i + 1, 2)).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += word[i];
        }
    }
    return out;
}

// Reads red, green, blue and alpha from four words starting at the given index; they must exist
// and lie in 0 to 255, as nothing is clamped.
SDL_Color colour(const std::vector<std::string_view>& w, std::size_t at)
{
    return {static_cast<Uint8>(number(w[at])), static_cast<Uint8>(number(w[at + 1])), static_cast<Uint8>(number(w[at + 2])),
            static_cast<Uint8>(number(w[at + 3]))};
}

// The outline of a shape in its own frame (centred on the origin), for turning.
std::vector<SDL_FPoint> outline(float w, float h, float radius, bool ellipse)
{
    std::vector<SDL_FPoint> points;
    if (ellipse) {
        for (int i = 0; i < 64; ++i) {
            const float a = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / 64.0f;
            points.push_back({0.5f * w * std::cos(a), 0.5f * h * std::sin(a)});
        }
        return points;
    }
    // The radius is held to half the shorter side, so opposite corners cannot overlap.
    const float r = std::min({radius, 0.5f * w, 0.5f * h});
    // The order follows the angle below, one quarter turn per corner, so the points run round the
    // shape without crossing. Corner 1 at step 4 is (1 + 0.5) * 90 = 135 degrees.
    const SDL_FPoint corners[4] = {{0.5f * w - r, 0.5f * h - r}, {-0.5f * w + r, 0.5f * h - r}, {-0.5f * w + r, -0.5f * h + r},
                                   {0.5f * w - r, -0.5f * h + r}};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= 8; ++i) {
            const float a = (static_cast<float>(c) + static_cast<float>(i) / 8.0f) * 0.5f * std::numbers::pi_v<float>;
            points.push_back({corners[c].x + r * std::cos(a), corners[c].y + r * std::sin(a)});
        }
    return points;
}

// Rotates about the origin, then moves to the centre. As y grows downwards, a positive angle turns
// clockwise on screen, like SDL_RenderCopyExF: at 90 degrees (1, 0) lands one below the centre.
void turn(std::vector<SDL_FPoint>& points, float cx, float cy, float angleDegrees)
{
    const float c = std::cos(angleDegrees * DegreesToRadians);
    const float s = std::sin(angleDegrees * DegreesToRadians);
    for (SDL_FPoint& p : points)
        p = {cx + c * p.x - s * p.y, cy + s * p.x + c * p.y};
}
}  // namespace

PlainFrame::PlainFrame(SDL_Renderer* renderer, std::string_view lines) : _renderer(renderer)
{
    for (std::size_t i = 0; i < lines.size();) {
        const std::size_t end = std::min(lines.find('\n', i), lines.size());
        parse(lines.substr(i, end - i));
        i = end + 1;
    }
    _spans.reserve(64);
}

PlainFrame::~PlainFrame()
{
    // Loaded pictures are in this list as well as in _pictures, so the map must not be freed too.
    for (SDL_Texture* t : _owned)
        SDL_DestroyTexture(t);
    for (auto& [key, font] : _fonts)
        TTF_CloseFont(font);
}

// The first word picks the command; an empty line or an unknown word adds no draw. The arguments
// are read by position without a count check, so a line must be complete.
void PlainFrame::parse(std::string_view line)
{
    const std::vector<std::string_view> w = words(line);
    if (w.empty())
        return;
    Draw d{};
    if (w[0] == "clear") {
        d.kind = Kind::Clear;
        d.color = colour(w, 1);
        _draws.push_back(d);
    } else if (w[0] == "clip") {
        d.kind = w[1] == "none" ? Kind::NoClip : Kind::Clip;
        if (d.kind == Kind::Clip)
            d.source = {static_cast<int>(number(w[1])), static_cast<int>(number(w[2])), static_cast<int>(number(w[3])),
                        static_cast<int>(number(w[4]))};
        _draws.push_back(d);
    } else if (w[0] == "rect" || w[0] == "rounded") {
        const bool rounded = w[0] == "rounded";
        d.kind = rounded ? Kind::Rounded : Kind::Rect;
        d.x = number(w[1]), d.y = number(w[2]), d.w = number(w[3]), d.h = number(w[4]);
        d.radius = rounded ? number(w[5]) : 0.0f;
        // A rounded rectangle has one word more, the radius, which shifts the angle and colour
        // along by one.
        d.angle = number(w[rounded ? 6 : 5]);
        d.color = colour(w, rounded ? 7 : 6);
        if (!rounded && d.angle == 0.0f && d.color.a < 255 && d.w * d.h >= PanelArea)
            d.texture = panel(static_cast<int>(d.w), static_cast<int>(d.h), d.color);
        addShape(std::move(d));
    } else if (w[0] == "ellipse") {
        d.kind = Kind::Ellipse;
        // For an ellipse x and y are the centre and w and h the radii, unlike the corner and full
        // size of a rectangle.
        d.x = number(w[1]), d.y = number(w[2]), d.w = number(w[3]), d.h = number(w[4]);
        d.angle = number(w[5]);
        d.color = colour(w, 6);
        addShape(std::move(d));
    } else if (w[0] == "polygon") {
        d.kind = Kind::Polygon;
        const auto n = static_cast<std::size_t>(number(w[1]));
        for (std::size_t i = 0; i < n; ++i)
            d.points.push_back({number(w[2 + 2 * i]), number(w[3 + 2 * i])});
        // The colour follows the points: with 3 points they fill words 2 to 7 and it starts at
        // word 8.
        d.color = colour(w, 2 + 2 * n);
        _draws.push_back(std::move(d));
    } else if (w[0] == "picture") {
        d.kind = Kind::Picture;
        d.texture = picture(unescaped(w[1]));
        d.source = {static_cast<int>(number(w[2])), static_cast<int>(number(w[3])), static_cast<int>(number(w[4])),
                    static_cast<int>(number(w[5]))};
        d.x = number(w[6]), d.y = number(w[7]), d.w = number(w[8]), d.h = number(w[9]);
        d.angle = number(w[10]);
        d.flip = static_cast<int>(number(w[11]));
        d.color = colour(w, 12);
        _draws.push_back(std::move(d));
    } else if (w[0] == "text") {
        d.kind = Kind::Picture;
        // The text is rendered once here and drawn as a picture from then on, stretched to the
        // width and height on the line.
        d.texture = text(unescaped(w[1]), static_cast<int>(number(w[2])), w[3] == "1", unescaped(w[13]));
        int tw = 0;
        int th = 0;
        SDL_QueryTexture(d.texture, nullptr, nullptr, &tw, &th);
        d.source = {0, 0, tw, th};
        d.x = number(w[4]), d.y = number(w[5]), d.w = number(w[6]), d.h = number(w[7]);
        d.angle = number(w[8]);
        d.color = colour(w, 9);
        _draws.push_back(std::move(d));
    }
}

// A turned shape is filled from its outline; one not turned row by row from its curve.
void PlainFrame::addShape(Draw d)
{
    // A circle looks the same at any angle, so it stays with the row fill.
    if (d.angle != 0.0f && !(d.kind == Kind::Ellipse && d.w == d.h)) {
        const bool ellipse = d.kind == Kind::Ellipse;
        const float cx = ellipse ? d.x : d.x + 0.5f * d.w;
        const float cy = ellipse ? d.y : d.y + 0.5f * d.h;
        // outline() takes full sizes, so the ellipse's radii are doubled.
        d.points = ellipse ? outline(2.0f * d.w, 2.0f * d.h, 0.0f, true) : outline(d.w, d.h, d.radius, false);
        turn(d.points, cx, cy, d.angle);
        d.kind = Kind::Polygon;
    }
    _draws.push_back(std::move(d));
}

SDL_Texture* PlainFrame::picture(const std::string& path)
{
    if (auto it = _pictures.find(path); it != _pictures.end())
        return it->second;
    SDL_Texture* texture = IMG_LoadTexture(_renderer, path.c_str());
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        _owned.push_back(texture);
    }
    // A failed load is stored as null too, so a missing file is tried once and its draws are
    // skipped.
    return _pictures[path] = texture;
}

SDL_Texture* PlainFrame::text(const std::string& path, int pixels, bool bold, const std::string& utf8)
{
    // Bold is a style set on the font object, so bold and regular need separate entries even for
    // the same file and size. The reference lets the new font go straight into the map.
    TTF_Font*& font = _fonts[{path + (bold ? "+bold" : ""), pixels}];
    if (!font) {
        font = TTF_OpenFont(path.c_str(), pixels);
        if (font && bold)
            TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    // Rendered in white because draw() multiplies the texture by the draw's colour, and white
    // times a colour gives that colour.
    SDL_Surface* surface = font ? TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(_renderer, surface) : nullptr;
    SDL_FreeSurface(surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        _owned.push_back(texture);
    }
    return texture;
}

SDL_Texture* PlainFrame::panel(int w, int h, SDL_Color color)
{
    // No alpha channel: SDL blends an opaque picture under alpha modulation on its fast path.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    // With a null texture draw() falls back to a plain blended fill.
    if (!surface)
        return nullptr;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, color.r, color.g, color.b));
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    SDL_FreeSurface(surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // Set once here: the panel has a texture of its own, and the Rect case in draw() does not
        // touch its modulation.
        SDL_SetTextureAlphaMod(texture, color.a);
        _owned.push_back(texture);
    }
    return texture;
}

void PlainFrame::draw()
{
    for (const Draw& d : _draws) {
        SDL_SetRenderDrawBlendMode(_renderer, d.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(_renderer, d.color.r, d.color.g, d.color.b, d.color.a);
        switch (d.kind) {
        case Kind::Clear:
            SDL_RenderClear(_renderer);
            break;
        case Kind::Clip:
            SDL_RenderSetClipRect(_renderer, &d.source);
            break;
        case Kind::NoClip:
            SDL_RenderSetClipRect(_renderer, nullptr);
            break;
        case Kind::Rect: {
            const SDL_FRect r{d.x, d.y, d.w, d.h};
            if (d.texture)
                SDL_RenderCopyF(_renderer, d.texture, nullptr, &r);
            else
                SDL_RenderFillRectF(_renderer, &r);
            break;
        }
        case Kind::Rounded:
            fillRows(d.y, d.y + d.h, d);
            break;
        case Kind::Ellipse:
            fillRows(d.y - d.h, d.y + d.h, d);
            break;
        case Kind::Polygon:
            fillPolygon(d.points);
            break;
        case Kind::Picture: {
            if (!d.texture)
                break;
            // Draws of the same path share one texture, so the tint and alpha of the previous one
            // must be overwritten before copying.
            SDL_SetTextureColorMod(d.texture, d.color.r, d.color.g, d.color.b);
            SDL_SetTextureAlphaMod(d.texture, d.color.a);
            const SDL_FRect target{d.x, d.y, d.w, d.h};
            if (d.angle == 0.0f && d.flip == 0)
                SDL_RenderCopyF(_renderer, d.texture, &d.source, &target);
            else
                SDL_RenderCopyExF(_renderer, d.texture, &d.source, &target, d.angle, nullptr,
                                  static_cast<SDL_RendererFlip>(d.flip));
            break;
        }
        }
    }
}

void PlainFrame::fillRows(float top, float bottom, const Draw& d)
{
    // A row belongs to the shape when its centre lies from top up to but not including bottom. For
    // 10.2 to 12.5 these are rows 10 and 11, and a shape starting at 12.5 takes row 12, so
    // neighbours do not overlap.
    for (int row = static_cast<int>(std::ceil(top - 0.5f)); static_cast<float>(row) + 0.5f < bottom; ++row) {
        const float y = static_cast<float>(row) + 0.5f;
        if (d.kind == Kind::Ellipse) {
            const float t = (y - d.y) / d.h;
            if (t * t < 1.0f) {
                const float half = d.w * std::sqrt(1.0f - t * t);
                span(row, d.x - half, d.x + half);
            }
            continue;
        }
        const float r = std::min({d.radius, 0.5f * d.w, 0.5f * d.h});
        const float depth = std::max({d.y + r - y, y - (d.y + d.h - r), 0.0f});  // into a corner band
        // The circle's equation gives how far the corner cuts in. With radius 10 and a row centre
        // 2 below the top, depth is 8 and the inset 10 - 6 = 4. The inner max keeps rounding from
        // putting a negative under the root.
        const float inset = depth > 0.0f ? r - std::sqrt(std::max(r * r - depth * depth, 0.0f)) : 0.0f;
        span(row, d.x + inset, d.x + d.w - inset);
    }
    flushSpans();
}

// Needs at least one point. Each row gets a single span from its leftmost to its rightmost
// crossing, which is exact for convex outlines such as those of outline().
void PlainFrame::fillPolygon(const std::vector<SDL_FPoint>& points)
{
    float top = points[0].y;
    float bottom = points[0].y;
    for (const SDL_FPoint& p : points)
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    for (int row = static_cast<int>(std::ceil(top - 0.5f)); static_cast<float>(row) + 0.5f < bottom; ++row) {
        const float y = static_cast<float>(row) + 0.5f;
        float left = 1e9f;
        float right = -1e9f;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const SDL_FPoint a = points[i];
            const SDL_FPoint b = points[(i + 1) % points.size()];
            // Skips edges that do not cross the row's centre, among them horizontal ones, so the
            // division below cannot be by zero.
            if ((a.y <= y) == (b.y <= y))
                continue;
            const float x = a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x);
            left = std::min(left, x), right = std::max(right, x);
        }
        if (right > left)
            span(row, left, right);
    }
    flushSpans();
}

void PlainFrame::span(int row, float left, float right)
{
    // Columns follow the same centre rule as rows: 2.3 to 5.6 becomes x0 = 2 and x1 = 6, four
    // pixels. A span that covers no pixel centre is dropped.
    const int x0 = static_cast<int>(std::ceil(left - 0.5f));
    const int x1 = static_cast<int>(std::ceil(right - 0.5f));
    if (x1 > x0)
        _spans.push_back({static_cast<float>(x0), static_cast<float>(row), static_cast<float>(x1 - x0), 1.0f});
}

// Uses the renderer's current colour, so it must run before the next draw sets another. Sixteen
// spans go out as 7, 7 and 2; clear() keeps the capacity for the next shape.
void PlainFrame::flushSpans()
{
    for (std::size_t i = 0; i < _spans.size(); i += SpansPerCall)
        SDL_RenderFillRectsF(_renderer, _spans.data() + i, static_cast<int>(std::min(SpansPerCall, _spans.size() - i)));
    _spans.clear();
}
