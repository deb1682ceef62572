/*
 * Lays out and draws a label in cached steps: the string is parsed into runs, the runs are built
 * into a layout, and the layout's pieces are drawn. Setters mark what they affect as dirty, and
 * ensureRuns and layoutFor redo it on the next query or draw. _layout serves the width in use,
 * _natural the unwrapped width of a wrapping label. Text is measured in pixels at the canvas scale
 * and divided back to canvas units.
 */
#include "engine/ui/Text.h"

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawContext.h"

#include <algorithm>
#include <cmath>

namespace {

int pixelSize(float size, float scale)
{
    // At least 1, however small the scale; 13 at a scale of 1.25 is 16.25 and becomes 16.
    return std::max(1, static_cast<int>(std::lround(size * scale)));
}

// Measures with the render system's fonts at the pixel size the label is drawn with; without a
// render system (logic-only runs and tests) it estimates from DejaVu Sans' proportions.
class CacheMetrics final : public TextLayout::Metrics {
public:
    CacheMetrics(TextCache* cache, const std::string& font, float scale) : _cache(cache), _font(font), _scale(scale) {}

    float width(std::string_view text, float size, bool bold) const override
    {
        if (!_cache)
            return estimateWidth(text, size, bold);
        // A size of 16 at scale 1.5 is measured at 24 pixels; a run 120 pixels wide then counts as
        // 80 units.
        return _cache->measure(style(size, bold), text).x / _scale;
    }
    float ascent(float size, bool bold) const override
    {
        if (const Font* f = font(size, bold))
            return static_cast<float>(f->ascent()) / _scale;
        return size * 0.928f;
    }
    float descent(float size, bool bold) const override
    {
        if (const Font* f = font(size, bold))
            return static_cast<float>(f->height() - f->ascent()) / _scale;
        return size * 0.236f;
    }

private:
    TextStyle style(float size, bool bold) const { return {_font, pixelSize(size, _scale), bold, Color::white()}; }
    const Font* font(float size, bool bold) const
    {
        return _cache ? _cache->font(_font, pixelSize(size, _scale), bold) : nullptr;
    }
    static float estimateWidth(std::string_view text, float size, bool bold)
    {
        // Code points, not bytes.
        const auto points = std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
        // Three letters at size 20 come to 3 * 20 * 0.56 = 33.6, however many bytes they take.
        return static_cast<float>(points) * size * (bold ? 0.62f : 0.56f);
    }

    TextCache* _cache;
    const std::string& _font;
    float _scale;
};

TextCache* textCache()
{
    RenderSystem* system = RenderSystem::current();
    return system ? &system->text() : nullptr;
}

}  // namespace

void Text::setText(std::string_view text)
{
    if (text == _text)
        return;
    _text.assign(text);
    _runsDirty = true;
}

void Text::setFont(std::string_view fontPath)
{
    if (fontPath.empty())
        fontPath = TextStyle::RegularFont;
    if (fontPath == _font)
        return;
    _font.assign(fontPath);
    // Parsing takes no font, so the runs stay valid and only the two layouts are rebuilt.
    _layoutDirty = _naturalDirty = true;
}

void Text::setFontSize(float size)
{
    if (size == _fontSize || size <= 0.0f)
        return;
    _fontSize = size;
    _runsDirty = true;
}

void Text::setBold(bool bold)
{
    if (bold == _bold)
        return;
    _bold = bold;
    _runsDirty = true;
}

void Text::setAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical)
{
    // No dirty flag: alignment enters in drawBounds and drawGraphic, after the layout is built.
    _horizontal = horizontal;
    _vertical = vertical;
}

void Text::setRichText(bool rich)
{
    if (rich == _richText)
        return;
    _richText = rich;
    _runsDirty = true;
}

void Text::setWrap(bool wrap)
{
    if (wrap == _wrap)
        return;
    _wrap = wrap;
    // The natural layout is built without wrapping in either case, so it stays valid.
    _layoutDirty = true;
}

void Text::setLineSpacing(float spacing)
{
    if (spacing == _lineSpacing)
        return;
    _lineSpacing = spacing;
    _layoutDirty = _naturalDirty = true;
}

void Text::setSprites(std::vector<const Sprite*> sprites)
{
    _sprites = std::move(sprites);
    _spriteAspects.clear();
    // A null or zero-height sprite still gets an entry, 0, so that the indices match _sprites; a
    // 64 by 32 one gets 2.
    for (const Sprite* s : _sprites)
        _spriteAspects.push_back(s && s->source.height > 0.0f ? s->source.width / s->source.height : 0.0f);
    _layoutDirty = _naturalDirty = true;
}

void Text::ensureRuns()
{
    if (!_runsDirty)
        return;
    if (_richText)
        RichText::parse(_text, _fontSize, _bold, _runs);
    else
        RichText::parseLiteral(_text, _fontSize, _bold, _runs);
    _runsDirty = false;
    _layoutDirty = _naturalDirty = true;
}

const std::vector<RichText::Run>& Text::runs()
{
    ensureRuns();
    return _runs;
}

// Prefers the scale of the last draw, so that a layout built for a measurement can be reused by
// the next draw. Before the first draw it asks the canvas, and without one it uses 1.
float Text::currentScale() const
{
    if (_lastScale > 0.0f)
        return _lastScale;
    const RectTransform* rect = rectTransformIfAny();
    const Canvas* canvas = rect ? rect->canvas() : nullptr;
    return canvas ? canvas->scaleFactor() : 1.0f;
}

// Rebuilds the given layout only if it is dirty or was built for another width or scale. The
// result refers to a member, so a later call with a different width changes what the caller holds.
const TextLayout& Text::layoutFor(TextLayout& layout, float& builtWidth, float& builtScale, bool& dirty,
                                  float wrapWidth, float scale)
{
    // Has to come before the test: it may set the very flag that `dirty` refers to.
    ensureRuns();
    if (!dirty && builtWidth == wrapWidth && builtScale == scale)
        return layout;
    const CacheMetrics metrics(textCache(), _font, scale);
    layout.build(_runs, metrics, wrapWidth, _lineSpacing, _spriteAspects);
    builtWidth = wrapWidth;
    builtScale = scale;
    dirty = false;
    ++_layoutBuilds;
    return layout;
}

const TextLayout& Text::layout()
{
    const float width = _wrap ? rectTransform().rect().width : 0.0f;
    return layoutFor(_layout, _layoutWidth, _layoutScale, _layoutDirty, width, currentScale());
}

float Text::preferredWidth()
{
    if (!_wrap)
        return layout().width();
    // A separate layout, so that asking for the unwrapped width does not throw away the wrapped
    // one.
    return layoutFor(_natural, _naturalWidth, _naturalScale, _naturalDirty, 0.0f, currentScale()).width();
}

float Text::preferredHeight(float width)
{
    // Builds into _layout, so a label that is then given this width draws without another build.
    const float wrapWidth = _wrap ? width : 0.0f;
    return layoutFor(_layout, _layoutWidth, _layoutScale, _layoutDirty, wrapWidth, currentScale()).height();
}

// Joins the rect with the aligned text block, since text may stick out. In a rect 0..100 wide, a
// centered line of 140 starts at -20 and ends at 120, giving a width of 140.
Rect Text::drawBounds(const Rect& rect)
{
    const TextLayout& laid = layoutFor(_layout, _layoutWidth, _layoutScale, _layoutDirty, _wrap ? rect.width : 0.0f,
                                       currentScale());
    float left = rect.xMin();
    if (_horizontal == HorizontalAlignment::Center)
        left = rect.center().x - laid.width() * 0.5f;
    else if (_horizontal == HorizontalAlignment::Right)
        left = rect.xMax() - laid.width();
    float top = rect.yMax();
    if (_vertical == VerticalAlignment::Middle)
        top = rect.center().y + laid.height() * 0.5f;
    else if (_vertical == VerticalAlignment::Bottom)
        top = rect.yMin() + laid.height();
    const float x0 = std::min(rect.xMin(), left);
    const float y0 = std::min(rect.yMin(), top - laid.height());
    const float x1 = std::max(rect.xMax(), left + laid.width());
    const float y1 = std::max(rect.yMax(), top);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Readies the cache for each size and weight the label uses. The empty string passed for the base
// style still brings in its likely glyphs, and the sample is parsed the same way as the text, so
// its markup selects styles too.
void Text::prepareDraw(RenderSystem& system, float canvasScale)
{
    TextCache& text = system.text();
    ensureRuns();
    const auto prepare = [&](float size, bool bold, std::string_view glyphs) {
        const TextStyle style{_font, pixelSize(size, canvasScale), bold, Color::white()};
        text.prepare(style, TextCache::likelyGlyphs(style.pixelSize));
        text.prepare(style, glyphs);
    };
    prepare(_fontSize, _bold, {});
    for (const RichText::Run& run : _runs)
        if (run.kind == RichText::Run::Kind::Text)
            prepare(run.size, run.bold, run.text);
    if (_preparedSample.empty())
        return;
    std::vector<RichText::Run> sample;
    if (_richText)
        RichText::parse(_preparedSample, _fontSize, _bold, sample);
    else
        RichText::parseLiteral(_preparedSample, _fontSize, _bold, sample);
    for (const RichText::Run& run : sample)
        if (run.kind == RichText::Run::Kind::Text)
            prepare(run.size, run.bold, run.text);
}

void Text::drawGraphic(const UIDrawContext& context)
{
    _lastScale = context.canvasScale;
    const float scale = context.canvasScale;
    const TextLayout& laid =
        layoutFor(_layout, _layoutWidth, _layoutScale, _layoutDirty, _wrap ? context.rect.width : 0.0f, scale);
    const Color base = drawColor();
    // At the canvas's own scale a run maps pixel for pixel; keep it on whole pixels to stay crisp.
    const bool snap = context.world.isAxisAligned() && std::fabs(context.relativeScale() - 1.0f) < 1e-3f;
    RenderDevice& device = *context.device;
    for (const TextLayout::Piece& piece : laid.pieces()) {
        const Vector2 origin = laid.pieceOrigin(piece, context.rect, _horizontal, _vertical);
        float angle = 0.0f;
        if (piece.kind == RichText::Run::Kind::Sprite) {
            // A negative index turns into a huge size_t and fails the same bounds test as one past
            // the end.
            const Sprite* sprite = static_cast<size_t>(piece.spriteIndex) < _sprites.size()
                                       ? _sprites[static_cast<size_t>(piece.spriteIndex)]
                                       : nullptr;
            if (!sprite || !sprite->texture)
                continue;
            const Rect box = context.deviceBox({origin.x, origin.y, piece.width, piece.ascent + piece.descent}, angle);
            // Sprites keep their own colours and take just the label's alpha, so they fade with
            // it.
            device.drawTexture(*sprite->texture, &sprite->source, box, Color::white().withAlpha(base.a), angle);
            continue;
        }
        if (!context.text)
            continue;
        const Color tint = piece.hasColor ? piece.color.withAlpha(piece.color.a * base.a) : base;
        const TextStyle style{_font, pixelSize(piece.size, scale), piece.bold, tint};
        const Vector2 size = context.text->measure(style, piece.text);
        const float top = origin.y + piece.ascent + piece.descent;
        // The box hangs from the top of the piece (y points up), with the measured pixels turned
        // back into canvas units.
        const Rect local{origin.x, top - size.y / scale, size.x / scale, size.y / scale};
        Rect box = context.deviceBox(local, angle);
        if (snap)
            box = {std::round(box.x), std::round(box.y), size.x, size.y};
        context.text->draw(device, style, piece.text, box, angle);
    }
}
