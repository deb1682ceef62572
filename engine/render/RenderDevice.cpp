/*
 * Draws rectangles, curved shapes, polygons and textures through one SDL renderer, in pixels
 * counted from the view's corner. Curved and turned shapes become points in the shared _outline,
 * which fillOutline() cuts into one-pixel-high spans; large translucent upright rectangles go to
 * drawPanel(), and textures end in copy(). applyClip() derives _visible from the view and the top
 * of the clip stack, and culling and filling read it. clear() moves SDL's viewport and resets the
 * counters, so a new view has to be set before it. While _rehearsing is set, panels and textures
 * are prepared but nothing is drawn.
 */
#include "engine/render/RenderDevice.h"

#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

namespace {
constexpr float Pi = std::numbers::pi_v<float>;
// Largest gap, in pixels, allowed between a curve and the chords that approximate it.
constexpr float CurveTolerance = 0.25f;
// SDL copies more than this many rectangles of one call into a heap buffer; fewer stay on its stack.
constexpr std::size_t SpansPerCall = 7;
// Translucent rectangles at least this large are drawn from a panel texture.
constexpr float PanelMinimumArea = 64.0f * 64.0f;
constexpr std::size_t MaximumPanels = 8;
constexpr int PanelStep = 64;  // pixels
constexpr std::size_t RowsReserved = 2560;

SDL_Color toSdl(Color c)
{
    return {Color::toByte(c.r), Color::toByte(c.g), Color::toByte(c.b), Color::toByte(c.a)};
}

// A colour's pixel in the panels' format (RGB888).
std::uint32_t rgbOf(SDL_Color c)
{
    return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

// A surface of 32-bit pixels with red, green and blue where a panel has them, which a panel's
// colour can be blended into directly; null for any other.
SDL_Surface* blendableSurface(SDL_Surface* surface)
{
    if (!surface)
        return nullptr;
    const SDL_PixelFormat& f = *surface->format;
    // The alpha mask is not looked at, because blendRow() writes the top byte as 0xFF in any case.
    // The ARGB8888 surfaces of OffscreenTarget pass this test.
    const bool rgb = f.BytesPerPixel == 4 && f.Rmask == 0xFF0000u && f.Gmask == 0x00FF00u && f.Bmask == 0x0000FFu;
    return rgb ? surface : nullptr;
}

// On x86-64 the loop below is also made for AVX2 (eight pixels a step), taken where the processor has it.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define WIDEST_VECTORS [[gnu::target_clones("avx2", "default")]]
#else
#define WIDEST_VECTORS
#endif

// One colour blended over a row of pixels with a constant alpha: the sums SDL's blitter does for
// a panel copied with an alpha mod, red and blue side by side in one word, the result opaque.
WIDEST_VECTORS void blendRow(std::uint32_t* begin, std::uint32_t* end, std::uint32_t rgb, std::uint32_t alpha)
{
    const std::uint32_t sourceRedBlue = rgb & 0xFF00FFu;
    const std::uint32_t sourceGreen = rgb & 0x00FF00u;
    if (alpha == 128) {
        // SDL's exact halfway blend.
        for (std::uint32_t* p = begin; p != end; ++p) {
            // Dropping each channel's lowest bit keeps the sums from spilling into the next
            // channel; the last term gives back the one lost when both bits were set. Channels 5
            // and 3 make (4 + 2) / 2 + 1 = 4.
            const std::uint32_t d = *p;
            *p = ((((rgb & 0x00FEFEFEu) + (d & 0x00FEFEFEu)) >> 1) + (rgb & d & 0x00010101u)) | 0xFF000000u;
        }
        return;
    }
    for (std::uint32_t* p = begin; p != end; ++p) {
        const std::uint32_t d = *p;
        const std::uint32_t redBlue = d & 0xFF00FFu;
        const std::uint32_t green = d & 0x00FF00u;
        // Red and blue lie 16 bits apart, which leaves room for each product. A difference below
        // zero wraps round, and the mask after the addition drops the stray bits: blue going from
        // 200 towards 100 at alpha 64 ends at 175.
        const std::uint32_t r = (redBlue + ((sourceRedBlue - redBlue) * alpha >> 8)) & 0xFF00FFu;
        const std::uint32_t g = (green + ((sourceGreen - green) * alpha >> 8)) & 0x00FF00u;
        *p = r | g | 0xFF000000u;
    }
}

// Chords for a full turn of this radius, a multiple of 4 so that quarter arcs share them.
int segmentsForRadius(float radius)
{
    // A chord spanning twice the angle a strays from its circle by radius * (1 - cos a). Solving
    // that for the tolerance gives half a chord's angle, hence Pi / step chords for the full turn.
    // Radius 8 needs 13, rounded up to 16.
    const float cosine = std::clamp(1.0f - CurveTolerance / std::max(radius, 0.01f), -1.0f, 1.0f);
    const float step = std::acos(cosine);
    // For a huge radius the cosine rounds to exactly 1 and the step to 0, which would divide by
    // zero; such a circle gets the maximum.
    const int segments = step > 0.0f ? static_cast<int>(std::ceil(Pi / step)) : 128;
    return std::clamp((segments + 3) / 4 * 4, 12, 128);
}

bool invisible(Color c)
{
    return c.a <= 0.0f;
}

// The first pixel whose centre lies at or beyond this coordinate.
int firstCentreFrom(float coordinate)
{
    // Used for the beginning and the end of a range alike, the end being exclusive, so shapes
    // sharing an edge neither overlap nor leave a gap. 2.5 gives pixel 2, and 2.6 gives pixel 3.
    return static_cast<int>(std::ceil(coordinate - 0.5f));
}

// Half the size of the box around a w x h rectangle turned by the angle.
Vector2 turnedHalfExtents(float width, float height, float angleDegrees)
{
    if (angleDegrees == 0.0f)
        return {width * 0.5f, height * 0.5f};
    const float c = std::fabs(std::cos(angleDegrees * MathUtil::Deg2Rad));
    const float s = std::fabs(std::sin(angleDegrees * MathUtil::Deg2Rad));
    return {0.5f * (c * width + s * height), 0.5f * (s * width + c * height)};
}
}  // namespace

RenderDevice::RenderDevice(SDL_Renderer* renderer)
    : _renderer(renderer), _surface(blendableSurface(OffscreenTarget::surfaceOf(renderer)))
{
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    _clips.reserve(16);
    _outline.reserve(512);
    _spans.reserve(1024);
    // Rows of a shape as tall as a phone's screen, so that the first tall shape of a run allocates nothing.
    _rowLeft.reserve(RowsReserved);
    _rowRight.reserve(RowsReserved);
    _panels.reserve(MaximumPanels);
    // Fills in _visible and the view's size, so culling has valid limits even before the first
    // clear().
    applyClip();
}

RenderDevice::~RenderDevice()
{
    // This has to run while the renderer still exists, since SDL_DestroyRenderer frees the
    // renderer's textures itself.
    for (Panel& panel : _panels)
        SDL_DestroyTexture(panel.texture);
}

Vector2 RenderDevice::outputSize() const
{
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void RenderDevice::setView(const Rect& pixels, Color bars)
{
    _view = pixels;
    _bars = bars;
}

SDL_Rect RenderDevice::viewPixels() const
{
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    // A view without area stands for the whole output.
    if (_view.width <= 0.0f || _view.height <= 0.0f)
        return {0, 0, w, h};
    const SDL_Rect view{static_cast<int>(_view.x), static_cast<int>(_view.y), static_cast<int>(_view.width),
                        static_cast<int>(_view.height)};
    SDL_Rect inside;
    const SDL_Rect output{0, 0, w, h};
    // A view reaching past the output is cut to it, and one lying wholly outside falls back to the
    // whole output.
    return SDL_IntersectRect(&view, &output, &inside) ? inside : output;
}

Vector2 RenderDevice::viewSize() const
{
    const SDL_Rect view = viewPixels();
    return {static_cast<float>(view.w), static_cast<float>(view.h)};
}

void RenderDevice::clear(Color color)
{
    const SDL_Rect view = viewPixels();
    const Vector2 output = outputSize();
    // The view always lies within the output, so comparing sizes is enough: if both match, the
    // view covers everything and there are no bars.
    const bool bars = view.w < static_cast<int>(output.x) || view.h < static_cast<int>(output.y);
    // A clear fills the whole target whatever the view; the view is filled on top where bars show.
    SDL_RenderSetViewport(_renderer, nullptr);
    const SDL_Color c = toSdl(bars ? _bars : color);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    if (!_rehearsing)
        SDL_RenderClear(_renderer);
    SDL_RenderSetViewport(_renderer, &view);
    _stats = {};
    if (_recorder)
        _recorder->clear(color);
    applyClip();  // the output may have been resized
    if (bars && !_rehearsing) {
        // Made opaque, or the colour of the bars just cleared would show through the view.
        useColor(color.withAlpha(1.0f));
        const SDL_FRect all{0.0f, 0.0f, static_cast<float>(view.w), static_cast<float>(view.h)};
        SDL_RenderFillRectF(_renderer, &all);
    }
}

bool RenderDevice::admits(float x0, float y0, float x1, float y1)
{
    // A box that merely touches an edge of _visible counts as outside, as it covers no pixel
    // there.
    if (x1 <= static_cast<float>(_visible.x0) || x0 >= static_cast<float>(_visible.x1) ||
        y1 <= static_cast<float>(_visible.y0) || y0 >= static_cast<float>(_visible.y1)) {
        ++_stats.culled;
        return false;
    }
    return true;
}

void RenderDevice::useColor(Color color)
{
    // The choice is made on the byte SDL receives, so an alpha that converts to 255 takes the
    // opaque path.
    const SDL_Color c = toSdl(color);
    // Blending an opaque colour changes nothing but costs the software renderer several times over.
    const bool blend = c.a < 255;
    // _blending remembers the renderer's current mode to save calls. Code that changes the mode
    // anywhere else has to keep it in step.
    if (blend != _blending) {
        SDL_SetRenderDrawBlendMode(_renderer, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        _blending = blend;
    }
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
}

void RenderDevice::fillRect(const Rect& rect, Color color, float angleDegrees)
{
    if (invisible(color) || clippedAway() || rect.width <= 0.0f || rect.height <= 0.0f)
        return;
    const Vector2 c = rect.center();
    const Vector2 half = turnedHalfExtents(rect.width, rect.height, angleDegrees);
    if (!admits(c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y))
        return;
    // Recorded after culling but before any conversion, so the recorder gets the rectangle as the
    // caller gave it.
    if (_recorder)
        _recorder->rect(rect, angleDegrees, color);
    if (angleDegrees == 0.0f) {
        // drawPanel() declines opaque and small rectangles, and also reports a panel that could
        // not be made; the plain fill below then draws the rectangle.
        if (drawPanel(rect, color))
            return;
        useColor(color);
        const SDL_FRect r{rect.x, rect.y, rect.width, rect.height};
        if (!_rehearsing)
            SDL_RenderFillRectF(_renderer, &r);
        ++_stats.fills;
        return;
    }
    _outline.clear();
    // The corners go round the rectangle in order, because fillOutline() joins neighbouring points
    // and closes the last to the first.
    _outline.push_back({rect.xMin(), rect.yMin()});
    _outline.push_back({rect.xMax(), rect.yMin()});
    _outline.push_back({rect.xMax(), rect.yMax()});
    _outline.push_back({rect.xMin(), rect.yMax()});
    rotateOutline(c, angleDegrees);
    fillOutline(color);
}

void RenderDevice::fillRoundedRect(const Rect& rect, float radius, Color color, float angleDegrees)
{
    // No corner may take more than half the shorter side: 100 x 20 with radius 30 gets radius 10
    // and half circles for ends. A radius under half a pixel is not worth an outline and is drawn
    // as a plain rectangle.
    const float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    if (r < 0.5f) {
        fillRect(rect, color, angleDegrees);
        return;
    }
    if (invisible(color) || clippedAway())
        return;
    const Vector2 c = rect.center();
    const Vector2 half = turnedHalfExtents(rect.width, rect.height, angleDegrees);
    if (!admits(c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y))
        return;
    if (_recorder)
        _recorder->roundedRect(rect, r, angleDegrees, color);
    // Exact, because segmentsForRadius() returns multiples of 4. The arcs run from the upper left
    // corner clockwise on screen, and the straight sides appear by themselves between the end of
    // one arc and the start of the next.
    const int quarter = segmentsForRadius(r) / 4;
    const Vector2 radii{r, r};
    _outline.clear();
    appendArc({rect.xMin() + r, rect.yMin() + r}, radii, Pi, 1.5f * Pi, quarter);
    appendArc({rect.xMax() - r, rect.yMin() + r}, radii, 1.5f * Pi, 2.0f * Pi, quarter);
    appendArc({rect.xMax() - r, rect.yMax() - r}, radii, 0.0f, 0.5f * Pi, quarter);
    appendArc({rect.xMin() + r, rect.yMax() - r}, radii, 0.5f * Pi, Pi, quarter);
    rotateOutline(c, angleDegrees);
    fillOutline(color);
}

void RenderDevice::fillCircle(Vector2 center, float radius, Color color)
{
    fillEllipse(center, {radius, radius}, color);
}

void RenderDevice::fillEllipse(Vector2 center, Vector2 radii, Color color, float angleDegrees)
{
    if (invisible(color) || clippedAway() || radii.x <= 0.0f || radii.y <= 0.0f)
        return;
    // The larger radius bounds the ellipse at any angle, so the culling box needs no trigonometry,
    // though it may admit a thin ellipse that shows nothing.
    const float reach = std::max(radii.x, radii.y);
    if (!admits(center.x - reach, center.y - reach, center.x + reach, center.y + reach))
        return;
    if (_recorder)
        _recorder->ellipse(center, radii, angleDegrees, color);
    // With 16 segments the call below adds 16 points, 22.5 degrees apart, the last at 337.5
    // degrees.
    const int segments = segmentsForRadius(reach);
    _outline.clear();
    // The last point would repeat the first; the outline closes itself.
    appendArc(center, radii, 0.0f, 2.0f * Pi * (segments - 1) / segments, segments - 1);
    rotateOutline(center, angleDegrees);
    fillOutline(color);
}

void RenderDevice::fillConvexPolygon(std::span<const Vector2> points, Color color)
{
    // There is no box test here; fillOutline() finds the polygon's extent itself and counts it as
    // culled if nothing shows. The points have to go round a convex shape in order, in either
    // direction.
    if (invisible(color) || clippedAway() || points.size() < 3)
        return;
    if (_recorder)
        _recorder->polygon(points, color);
    _outline.assign(points.begin(), points.end());
    fillOutline(color);
}

void RenderDevice::appendArc(Vector2 center, Vector2 radii, float fromRadians, float toRadians, int segments)
{
    // Both ends are included, so an arc adds one point more than it has segments.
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
    // Turned by 90 degrees, a point 10 to the right of the pivot lands 10 below it.
    for (Vector2& p : _outline) {
        const Vector2 d = p - pivot;
        p = {pivot.x + c * d.x - s * d.y, pivot.y + s * d.x + c * d.y};
    }
}

// Finds where the edges of _outline cross the centre line of each visible row, turns each pair of
// crossings into a span of whole pixels, and sends the spans to SDL. There is one span per row, so
// a notch or hole would be filled in. Callers must leave at least one point in _outline; its
// direction does not matter, as the crossings are sorted by minimum and maximum.
void RenderDevice::fillOutline(Color color)
{
    float top = _outline.front().y;
    float bottom = top;
    for (Vector2 p : _outline) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // Rows whose pixel centres lie inside, within what can show.
    const int rowBegin = std::max(firstCentreFrom(top), _visible.y0);
    // The end is exclusive. From 1.2 to 3.7 the rows are 1, 2 and 3, whose centres are 1.5, 2.5
    // and 3.5.
    const int rowEnd = std::min(firstCentreFrom(bottom), _visible.y1);
    if (rowBegin >= rowEnd) {
        ++_stats.culled;
        return;
    }
    // A convex outline crosses each row's centre line twice: its edges give each row's two ends.
    const auto rows = static_cast<std::size_t>(rowEnd - rowBegin);
    // Each row starts as an inverted range, so its first crossing sets both ends.
    _rowLeft.assign(rows, std::numeric_limits<float>::max());
    _rowRight.assign(rows, std::numeric_limits<float>::lowest());
    const std::size_t count = _outline.size();
    for (std::size_t i = 0; i < count; ++i) {
        Vector2 a = _outline[i];
        Vector2 b = _outline[(i + 1) % count];
        // A level edge has no slope to divide by, and the edges that meet its ends already supply
        // the row's limits.
        if (a.y == b.y)
            continue;
        if (a.y > b.y)
            std::swap(a, b);
        const float slope = (b.x - a.x) / (b.y - a.y);
        // The same rounding as for the whole shape, so a row at a shared corner belongs to just
        // one of two edges that follow each other downwards.
        const int from = std::max(firstCentreFrom(a.y), rowBegin);
        const int to = std::min(firstCentreFrom(b.y), rowEnd);
        for (int row = from; row < to; ++row) {
            // The edge is read at the row's centre: from (0, 0) to (10, 5) the slope is 2, and row
            // 1 is crossed at 1.5 * 2 = 3.
            const float x = a.x + (static_cast<float>(row) + 0.5f - a.y) * slope;
            const auto index = static_cast<std::size_t>(row - rowBegin);
            _rowLeft[index] = std::min(_rowLeft[index], x);
            _rowRight[index] = std::max(_rowRight[index], x);
        }
    }
    _spans.clear();
    for (std::size_t i = 0; i < rows; ++i) {
        // Both ends follow the pixel-centre rule: crossings at 2.2 and 5.6 fill pixels 2 to 5.
        // Clamping to _visible keeps the spans inside the clip.
        const int x0 = std::max(firstCentreFrom(_rowLeft[i]), _visible.x0);
        const int x1 = std::min(firstCentreFrom(_rowRight[i]), _visible.x1);
        if (x1 > x0)
            _spans.push_back(SDL_FRect{static_cast<float>(x0), static_cast<float>(rowBegin + static_cast<int>(i)),
                                       static_cast<float>(x1 - x0), 1.0f});
    }
    // A sliver can pass between pixel centres on every row and leave nothing to draw.
    if (_spans.empty()) {
        ++_stats.culled;
        return;
    }
    useColor(color);
    // Twenty spans go out as calls of 7, 7 and 6, yet count as one fill.
    for (std::size_t i = 0; !_rehearsing && i < _spans.size(); i += SpansPerCall)
        SDL_RenderFillRectsF(_renderer, _spans.data() + i, static_cast<int>(std::min(SpansPerCall, _spans.size() - i)));
    ++_stats.fills;
}

// Draws a large translucent rectangle by blending into the target's own pixels or by copying a
// texture of its colour. False means nothing was drawn and fillRect() must do it.
bool RenderDevice::drawPanel(const Rect& rect, Color color)
{
    const SDL_Color c = toSdl(color);
    // The limit is on area: 200 x 20 is 4000 pixels and stays a plain fill, while 200 x 21 is 4200
    // and qualifies.
    if (c.a == 255 || rect.width < 1.0f || rect.height < 1.0f || rect.width * rect.height < PanelMinimumArea)
        return false;
    if (_surface) {
        if (!_rehearsing)
            blendIntoSurface(rect, c);
        ++_stats.fills;
        return true;
    }
    // SDL places rectangles and copies alike at the truncated corner with truncated sizes.
    const int width = static_cast<int>(rect.width);
    const int height = static_cast<int>(rect.height);
    Panel* panel = panelFor(width, height, rgbOf(c));
    if (!panel)
        return false;
    // The strength is applied while copying, so one panel serves every alpha of its colour, and
    // the source rectangle takes only the corner needed from a larger panel.
    SDL_SetTextureAlphaMod(panel->texture, c.a);
    const SDL_Rect source{0, 0, width, height};
    const SDL_FRect target{rect.x, rect.y, rect.width, rect.height};
    if (!_rehearsing)
        SDL_RenderCopyF(_renderer, panel->texture, &source, &target);
    ++_stats.fills;
    return true;
}

void RenderDevice::blendIntoSurface(const Rect& rect, SDL_Color c)
{
    SDL_RenderFlush(_renderer);  // what was asked for before lies beneath
    // Where SDL would copy a panel: at the truncated corner with the truncated size, moved by the
    // view's corner, within the view and the clip.
    const SDL_Rect view = viewPixels();
    // The surface knows nothing of SDL's viewport, so the view's corner is added by hand: x 10.7
    // in a view at 100 begins at column 110.
    const int left = view.x + static_cast<int>(rect.x);
    const int top = view.y + static_cast<int>(rect.y);
    const int x0 = std::max(left, view.x + _visible.x0);
    const int y0 = std::max(top, view.y + _visible.y0);
    const int x1 = std::min(left + static_cast<int>(rect.width), view.x + _visible.x1);
    const int y1 = std::min(top + static_cast<int>(rect.height), view.y + _visible.y1);
    // The lock is tried last, so an empty area returns without holding it. A surface that cannot
    // be locked is left as it was.
    if (x1 <= x0 || y1 <= y0 || (SDL_MUSTLOCK(_surface) && SDL_LockSurface(_surface) != 0))
        return;
    const std::uint32_t rgb = rgbOf(c);
    for (int y = y0; y < y1; ++y) {
        // The pitch is in bytes and may exceed the row's pixels, so the step is taken on a byte
        // pointer.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(_surface->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * _surface->pitch);
        blendRow(row + x0, row + x1, rgb, c.a);
    }
    if (SDL_MUSTLOCK(_surface))
        SDL_UnlockSurface(_surface);
}

void RenderDevice::preparePanel(Color color, float width, float height)
{
    if (_surface)
        return;  // blended straight into the target's pixels
    const SDL_Color c = toSdl(color);
    // These limits have to match those of drawPanel(), or a panel would be prepared that no draw
    // uses, or be missing at the first draw.
    if (c.a > 0 && c.a < 255 && width >= 1.0f && height >= 1.0f && width * height >= PanelMinimumArea)
        panelFor(static_cast<int>(width), static_cast<int>(height), rgbOf(c));
}

void RenderDevice::prepareTexture(const Texture& texture, const Rect& source, Color tint, float width, float height)
{
    if (!texture.valid() || invisible(tint))
        return;
    // As copy() tells: a copy of another size than its source is stretched.
    const bool stretched = static_cast<int>(width) != static_cast<int>(std::lround(source.width)) ||
                           static_cast<int>(height) != static_cast<int>(std::lround(source.height));
    // Asks with the same tint and stretch flag as copy() would, and drops the result.
    texture.sdlTextureFor(tint, stretched);
}

// Returns a panel of this colour at least this large, making or enlarging it where needed, or null
// if SDL gives no texture. A slot that already has the colour is preferred, then an unused one,
// then the one with the oldest lastUse.
RenderDevice::Panel* RenderDevice::panelFor(int width, int height, std::uint32_t rgb)
{
    Panel* slot = nullptr;
    for (Panel& panel : _panels)
        if (panel.texture && panel.rgb == rgb)
            slot = &panel;
    if (!slot && _panels.size() < MaximumPanels)
        slot = &_panels.emplace_back();
    if (!slot)  // every slot taken: the colour used longest ago makes room
        slot = &*std::min_element(_panels.begin(), _panels.end(),
                                  [](const Panel& a, const Panel& b) { return a.lastUse < b.lastUse; });
    // A panel that keeps its colour never shrinks on either side. A request for 300 x 100 followed
    // by 100 x 300 ends in one panel of 320 x 320, which then serves both.
    if ((!slot->texture || slot->rgb != rgb || slot->width < width || slot->height < height) &&
        !makePanel(*slot, std::max(width, slot->rgb == rgb ? slot->width : 0),
                   std::max(height, slot->rgb == rgb ? slot->height : 0), rgb))
        return nullptr;
    slot->lastUse = ++_panelUses;
    return slot;
}

bool RenderDevice::makePanel(Panel& panel, int width, int height, std::uint32_t rgb)
{
    // In steps, so that a rectangle growing frame by frame (a pop-up scaling in) remakes it seldom.
    width = (width + PanelStep - 1) / PanelStep * PanelStep;
    // Rounded up to the next step: 100 becomes 128, and 128 stays.
    height = (height + PanelStep - 1) / PanelStep * PanelStep;
    // If the rounded size is unchanged, the texture is kept and only painted in the new colour.
    if (!panel.texture || panel.width != width || panel.height != height) {
        SDL_DestroyTexture(panel.texture);
        panel.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
        panel.width = width;
        panel.height = height;
        if (panel.texture)
            SDL_SetTextureBlendMode(panel.texture, SDL_BLENDMODE_BLEND);
    }
    ++_stats.panels;
    void* pixels = nullptr;
    int pitch = 0;
    if (!panel.texture || SDL_LockTexture(panel.texture, nullptr, &pixels, &pitch) != 0) {
        SDL_DestroyTexture(panel.texture);
        panel.texture = nullptr;  // made again next time
        return false;
    }
    // Locking gives write access without promising the old contents, so the whole panel is filled.
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
        std::fill(row, row + width, rgb);
    }
    SDL_UnlockTexture(panel.texture);
    // Set only once the pixels are written, so a failed attempt never claims the new colour.
    panel.rgb = rgb;
    return true;
}

void RenderDevice::drawTexture(const Texture& texture, const Rect* src, const Rect& dst, Color tint, float angleDegrees,
                               Flip flip)
{
    if (!texture.valid() || invisible(tint) || clippedAway() || dst.width <= 0.0f || dst.height <= 0.0f)
        return;
    const Vector2 centre = dst.center();
    const Vector2 half = turnedHalfExtents(dst.width, dst.height, angleDegrees);
    if (!admits(centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y))
        return;
    if (_recorder)
        _recorder->picture(texture, src, dst, angleDegrees, static_cast<int>(flip), tint);
    SDL_Rect source{0, 0, texture.width(), texture.height()};
    // Rounded, not truncated, so a computed 31.999 still means 32. prepareTexture() rounds the
    // size the same way.
    if (src)
        source = {static_cast<int>(std::lround(src->x)), static_cast<int>(std::lround(src->y)),
                  static_cast<int>(std::lround(src->width)), static_cast<int>(std::lround(src->height))};
    // With no pivot SDL turns the copy about the centre of its target, which is what the culling
    // box above assumed.
    copy(texture, source, SDL_FRect{dst.x, dst.y, dst.width, dst.height}, tint, angleDegrees, nullptr, flip);
}

// Trims a stretched copy to the view and keeps its scale. A source 100 wide drawn 400 wide at x
// -40 in a view 320 wide keeps source columns 10 to 90 and lands at 0 with width 320. False means
// no whole source pixel falls in the view.
bool RenderDevice::fitInView(SDL_Rect& source, SDL_FRect& target) const
{
    const auto w = static_cast<float>(_viewWidth);
    const auto h = static_cast<float>(_viewHeight);
    if (target.x >= 0.0f && target.y >= 0.0f && target.x + target.w <= w && target.y + target.h <= h)
        return true;
    const float sx = static_cast<float>(source.w) / target.w;
    const float sy = static_cast<float>(source.h) / target.h;
    // The whole source pixels that land in the view.
    const int left = source.x + static_cast<int>(std::ceil(std::max(0.0f, -target.x) * sx));
    const int right = source.x + static_cast<int>(std::floor(std::min(target.w, w - target.x) * sx));
    const int top = source.y + static_cast<int>(std::ceil(std::max(0.0f, -target.y) * sy));
    const int bottom = source.y + static_cast<int>(std::floor(std::min(target.h, h - target.y) * sy));
    if (right <= left || bottom <= top)
        return false;
    // The target has to be worked out first, because it needs the old corner of the source, which
    // the next statement replaces.
    target = {target.x + static_cast<float>(left - source.x) / sx, target.y + static_cast<float>(top - source.y) / sy,
              static_cast<float>(right - left) / sx, static_cast<float>(bottom - top) / sy};
    source = {left, top, right - left, bottom - top};
    return true;
}

void RenderDevice::copy(const Texture& texture, SDL_Rect source, SDL_FRect target, Color tint, float angleDegrees,
                        const SDL_FPoint* pivot, Flip flip)
{
    const bool straight = angleDegrees == 0.0f && flip == Flip::None;
    // SDL places a copy at truncated sizes; one of another size is stretched.
    const auto stretches = [&] { return static_cast<int>(target.w) != source.w || static_cast<int>(target.h) != source.h; };
    // Only upright, unflipped copies are trimmed, since the sums in fitInView() match source and
    // target along the same axes and directions.
    if (straight && stretches() && !fitInView(source, target))
        return;
    // The sizes are compared again here, because trimming may have changed both source and target.
    SDL_Texture* sdl = texture.sdlTextureFor(tint, stretches());
    const SDL_Color c = toSdl(tint);
    // The tint is stored on the SDL texture itself and stays there, so it is set anew for each
    // copy.
    SDL_SetTextureColorMod(sdl, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(sdl, c.a);
    if (_rehearsing)
        return;
    // The pivot matters only for the turned copy. The cast there relies on Flip having the same
    // values as SDL_RendererFlip.
    if (straight)
        SDL_RenderCopyF(_renderer, sdl, &source, &target);
    else
        SDL_RenderCopyExF(_renderer, sdl, &source, &target, angleDegrees, pivot, static_cast<SDL_RendererFlip>(flip));
    ++_stats.textures;
}

void RenderDevice::drawPieces(const Texture& texture, std::span<const TexturePiece> pieces, Color tint,
                              float angleDegrees, Vector2 pivot)
{
    if (!texture.valid() || invisible(tint) || clippedAway() || pieces.empty())
        return;
    const float cosine = std::cos(angleDegrees * MathUtil::Deg2Rad);
    const float sine = std::sin(angleDegrees * MathUtil::Deg2Rad);
    for (const TexturePiece& piece : pieces) {
        const Rect& dst = piece.dst;
        // The turned centre serves culling alone; SDL does the actual turning from the unturned
        // target.
        Vector2 centre = dst.center();
        if (angleDegrees != 0.0f) {  // each piece turns about the pivot, not its own centre
            const Vector2 d = centre - pivot;
            centre = {pivot.x + cosine * d.x - sine * d.y, pivot.y + sine * d.x + cosine * d.y};
        }
        const Vector2 half = turnedHalfExtents(dst.width, dst.height, angleDegrees);
        // Pieces are tested one by one, so a long line partly outside the clip draws just the
        // pieces that can show.
        if (!admits(centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y))
            continue;
        // Truncated, so the pieces are expected to have whole-pixel sources.
        const SDL_Rect source{static_cast<int>(piece.src.x), static_cast<int>(piece.src.y), static_cast<int>(piece.src.width),
                              static_cast<int>(piece.src.height)};
        // SDL counts the pivot from the target's corner. With the pivot at (100, 50), a piece at
        // (80, 40) gets (20, 10), and all pieces turn together as one picture.
        const SDL_FPoint turn{pivot.x - dst.x, pivot.y - dst.y};
        copy(texture, source, SDL_FRect{dst.x, dst.y, dst.width, dst.height}, tint, angleDegrees, &turn, Flip::None);
    }
}

void RenderDevice::pushClip(const Rect& rect)
{
    // Each entry is already cut to the one below it, so a nested clip can only shrink and the top
    // entry alone is the clip in force.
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
    // A caller can note the depth, push clips and come back to it in one step: from depth 5 to 2
    // drops three. A depth at or above the current one changes nothing.
    if (clipDepth() <= depth)
        return;
    _clips.resize(static_cast<size_t>(std::max(depth, 0)));
    applyClip();
}

void RenderDevice::applyClip()
{
    const SDL_Rect view = viewPixels();
    _viewWidth = view.w;
    _viewHeight = view.h;
    // Starts as the whole view and is narrowed at the end. With an empty clip it stays whole, so
    // the drawing methods have to ask clippedAway() before they trust it.
    _visible = {0, 0, _viewWidth, _viewHeight};
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        if (_recorder)
            _recorder->clip(nullptr);
        return;
    }
    if (clippedAway())
        return;  // nothing will be drawn until a pop
    const Rect& r = _clips.back();
    // Edges are rounded, not sizes, so clips that share an edge still meet: 10.4 to 15.7 becomes
    // 10 to 16.
    const int x0 = static_cast<int>(std::lround(r.xMin()));
    const int y0 = static_cast<int>(std::lround(r.yMin()));
    const int x1 = static_cast<int>(std::lround(r.xMax()));
    const int y1 = static_cast<int>(std::lround(r.yMax()));
    const SDL_Rect clip{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(_renderer, &clip);
    if (_recorder) {
        const Rect pixels(static_cast<float>(clip.x), static_cast<float>(clip.y), static_cast<float>(clip.w),
                          static_cast<float>(clip.h));
        _recorder->clip(&pixels);
    }
    // Cut to the view as well, since fillOutline() and blendIntoSurface() use these limits as
    // pixel ranges without a further check.
    _visible = {std::max(x0, 0), std::max(y0, 0), std::min(x1, _viewWidth), std::min(y1, _viewHeight)};
}

bool RenderDevice::saveScreenshot(const std::string& pngPath) const
{
    const Vector2 size = outputSize();
    const int w = static_cast<int>(size.x);
    const int h = static_cast<int>(size.y);
    SDL_Surface* surface = w > 0 && h > 0 ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24) : nullptr;
    // Pixels are read within the view; the picture is of the whole target.
    SDL_Rect view;
    // The viewport is put back after reading whether or not that worked, so drawing can go on in
    // the same view.
    SDL_RenderGetViewport(_renderer, &view);
    SDL_RenderSetViewport(_renderer, nullptr);
    bool saved = surface && SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels, surface->pitch) == 0;
    SDL_RenderSetViewport(_renderer, &view);
    // Written under a temporary name and renamed when complete, so a half-written picture never
    // appears under pngPath. Each step runs only if those before it succeeded.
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
