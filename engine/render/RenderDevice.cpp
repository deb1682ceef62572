#include "engine/render/RenderDevice.h"

#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {
constexpr float Pi = std::numbers::pi_v<float>;
// Largest gap, in pixels, allowed between a curve and the chords that approximate it.
constexpr float CurveTolerance = 0.25f;

SDL_Color toSdl(Color c)
{
    return {Color::toByte(c.r), Color::toByte(c.g), Color::toByte(c.b), Color::toByte(c.a)};
}

// Chords for a full turn of this radius, a multiple of 4 so that quarter arcs share them.
int segmentsForRadius(float radius)
{
    const float cosine = std::clamp(1.0f - CurveTolerance / std::max(radius, 0.01f), -1.0f, 1.0f);
    const float step = std::acos(cosine);
    const int segments = step > 0.0f ? static_cast<int>(std::ceil(Pi / step)) : 128;
    return std::clamp((segments + 3) / 4 * 4, 12, 128);
}

bool invisible(Color c)
{
    return c.a <= 0.0f;
}
}  // namespace

RenderDevice::RenderDevice(SDL_Renderer* renderer) : _renderer(renderer)
{
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    _clips.reserve(16);
    _outline.reserve(512);
    _vertices.reserve(520);
    _indices.reserve(1560);
}

RenderDevice::~RenderDevice() = default;

Vector2 RenderDevice::outputSize() const
{
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void RenderDevice::clear(Color color)
{
    const SDL_Color c = toSdl(color);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(_renderer);
}

void RenderDevice::fillRect(const Rect& rect, Color color, float angleDegrees)
{
    if (invisible(color) || clippedAway() || rect.width <= 0.0f || rect.height <= 0.0f)
        return;
    if (angleDegrees == 0.0f) {
        const SDL_Color c = toSdl(color);
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        const SDL_FRect r{rect.x, rect.y, rect.width, rect.height};
        SDL_RenderFillRectF(_renderer, &r);
        return;
    }
    _outline.clear();
    _outline.push_back({rect.xMin(), rect.yMin()});
    _outline.push_back({rect.xMax(), rect.yMin()});
    _outline.push_back({rect.xMax(), rect.yMax()});
    _outline.push_back({rect.xMin(), rect.yMax()});
    rotateOutline(rect.center(), angleDegrees);
    fillOutline(rect.center(), color);
}

void RenderDevice::fillRoundedRect(const Rect& rect, float radius, Color color, float angleDegrees)
{
    const float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    if (r < 0.5f) {
        fillRect(rect, color, angleDegrees);
        return;
    }
    if (invisible(color) || clippedAway())
        return;
    const int quarter = segmentsForRadius(r) / 4;
    const Vector2 radii{r, r};
    _outline.clear();
    appendArc({rect.xMin() + r, rect.yMin() + r}, radii, Pi, 1.5f * Pi, quarter);
    appendArc({rect.xMax() - r, rect.yMin() + r}, radii, 1.5f * Pi, 2.0f * Pi, quarter);
    appendArc({rect.xMax() - r, rect.yMax() - r}, radii, 0.0f, 0.5f * Pi, quarter);
    appendArc({rect.xMin() + r, rect.yMax() - r}, radii, 0.5f * Pi, Pi, quarter);
    rotateOutline(rect.center(), angleDegrees);
    fillOutline(rect.center(), color);
}

void RenderDevice::fillCircle(Vector2 center, float radius, Color color)
{
    fillEllipse(center, {radius, radius}, color);
}

void RenderDevice::fillEllipse(Vector2 center, Vector2 radii, Color color, float angleDegrees)
{
    if (invisible(color) || clippedAway() || radii.x <= 0.0f || radii.y <= 0.0f)
        return;
    const int segments = segmentsForRadius(std::max(radii.x, radii.y));
    _outline.clear();
    // The last point would repeat the first; the fan closes the loop itself.
    appendArc(center, radii, 0.0f, 2.0f * Pi * (segments - 1) / segments, segments - 1);
    rotateOutline(center, angleDegrees);
    fillOutline(center, color);
}

void RenderDevice::fillConvexPolygon(std::span<const Vector2> points, Color color)
{
    if (invisible(color) || clippedAway() || points.size() < 3)
        return;
    Vector2 center;
    for (Vector2 p : points)
        center += p;
    center /= static_cast<float>(points.size());
    _outline.assign(points.begin(), points.end());
    fillOutline(center, color);
}

void RenderDevice::appendArc(Vector2 center, Vector2 radii, float fromRadians, float toRadians, int segments)
{
    for (int i = 0; i <= segments; ++i) {
        const float a = fromRadians + (toRadians - fromRadians) * static_cast<float>(i) / static_cast<float>(segments);
        _outline.push_back({center.x + std::cos(a) * radii.x, center.y + std::sin(a) * radii.y});
    }
}

void RenderDevice::rotateOutline(Vector2 pivot, float angleDegrees)
{
    if (angleDegrees == 0.0f)
        return;
    // y points down, so this turns clockwise on screen.
    const float c = std::cos(angleDegrees * MathUtil::Deg2Rad);
    const float s = std::sin(angleDegrees * MathUtil::Deg2Rad);
    for (Vector2& p : _outline) {
        const Vector2 d = p - pivot;
        p = {pivot.x + c * d.x - s * d.y, pivot.y + s * d.x + c * d.y};
    }
}

void RenderDevice::fillOutline(Vector2 center, Color color)
{
    const SDL_Color c = toSdl(color);
    const int count = static_cast<int>(_outline.size());
    _vertices.clear();
    _indices.clear();
    // The software renderer truncates vertices to whole pixels, which drags shapes up and left;
    // rounding first keeps their edges symmetric (there is no anti-aliasing to lose).
    _vertices.push_back(SDL_Vertex{{std::round(center.x), std::round(center.y)}, c, {0.0f, 0.0f}});
    for (Vector2 p : _outline)
        _vertices.push_back(SDL_Vertex{{std::round(p.x), std::round(p.y)}, c, {0.0f, 0.0f}});
    for (int i = 0; i < count; ++i) {
        _indices.push_back(0);
        _indices.push_back(1 + i);
        _indices.push_back(1 + (i + 1) % count);
    }
    SDL_RenderGeometry(_renderer, nullptr, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                       static_cast<int>(_indices.size()));
}

void RenderDevice::drawTexture(const Texture& texture, const Rect* src, const Rect& dst, Color tint, float angleDegrees,
                               Flip flip)
{
    if (!texture.valid() || invisible(tint) || clippedAway() || dst.width <= 0.0f || dst.height <= 0.0f)
        return;
    const SDL_Color c = toSdl(tint);
    SDL_SetTextureColorMod(texture.sdlTexture(), c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture.sdlTexture(), c.a);
    SDL_Rect source;
    if (src)
        source = {static_cast<int>(std::lround(src->x)), static_cast<int>(std::lround(src->y)),
                  static_cast<int>(std::lround(src->width)), static_cast<int>(std::lround(src->height))};
    const SDL_FRect target{dst.x, dst.y, dst.width, dst.height};
    SDL_RenderCopyExF(_renderer, texture.sdlTexture(), src ? &source : nullptr, &target, angleDegrees, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

void RenderDevice::pushClip(const Rect& rect)
{
    _clips.push_back(_clips.empty() ? rect : rect.intersection(_clips.back()));
    applyClip();
}

void RenderDevice::popClip()
{
    if (_clips.empty()) {
        Log::warning("RenderDevice::popClip without a matching pushClip.");
        return;
    }
    _clips.pop_back();
    applyClip();
}

void RenderDevice::popClipsTo(int depth)
{
    if (clipDepth() <= depth)
        return;
    _clips.resize(static_cast<size_t>(std::max(depth, 0)));
    applyClip();
}

void RenderDevice::applyClip()
{
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    if (clippedAway())
        return;  // nothing will be drawn until a pop
    const Rect& r = _clips.back();
    const int x0 = static_cast<int>(std::lround(r.xMin()));
    const int y0 = static_cast<int>(std::lround(r.yMin()));
    const SDL_Rect clip{x0, y0, static_cast<int>(std::lround(r.xMax())) - x0, static_cast<int>(std::lround(r.yMax())) - y0};
    SDL_RenderSetClipRect(_renderer, &clip);
}

bool RenderDevice::saveScreenshot(const std::string& pngPath) const
{
    const Vector2 size = outputSize();
    const int w = static_cast<int>(size.x);
    const int h = static_cast<int>(size.y);
    SDL_Surface* surface = w > 0 && h > 0 ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24) : nullptr;
    bool saved = surface && SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels, surface->pitch) == 0;
    const std::string temporary = pngPath + ".part";
    saved = saved && IMG_SavePNG(surface, temporary.c_str()) == 0;
    saved = saved && std::rename(temporary.c_str(), pngPath.c_str()) == 0;
    if (!saved) {
        Log::warning("Screenshot '" + pngPath + "' could not be written: " + SDL_GetError());
        std::remove(temporary.c_str());
    }
    SDL_FreeSurface(surface);
    return saved;
}
