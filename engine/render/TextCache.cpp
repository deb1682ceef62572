/*
 * Finds or opens the face for a file, pixel size and bold flag, then measures, warms or draws text
 * through its glyph atlas. Each such lookup goes through face(), which stamps the face with the
 * current frame, and eviction compares those stamps. A face that cannot be opened stays listed
 * without an atlas, so later calls estimate or draw nothing instead of trying the file again.
 */
#include "engine/render/TextCache.h"

#include "engine/core/Log.h"
#include "engine/render/AssetPath.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/RenderDevice.h"

namespace {
constexpr std::string_view BoldSuffix = "-Bold";

// "fonts/Face.ttf" -> "fonts/Face-Bold.ttf"; empty when the name already is a bold face.
std::string boldVariant(std::string_view file)
{
    // Without a dot the stem is the whole name, so "Face" becomes "Face-Bold".
    const size_t dot = file.rfind('.');
    const std::string_view stem = file.substr(0, dot);
    if (stem.ends_with(BoldSuffix))
        return {};
    std::string name(stem);
    name += BoldSuffix;
    if (dot != std::string_view::npos)
        name += file.substr(dot);
    return name;
}

// Counts code points by skipping continuation bytes (10xxxxxx): of 0xC3 0xA9, one accented letter,
// only the first counts.
size_t utf8Length(std::string_view text)
{
    size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::size_t capacity) : _renderer(renderer), _capacity(capacity)
{
    // A face is added before eviction runs, so the list can pass the capacity for a while; the
    // spare room avoids a reallocation then.
    _faces.reserve(capacity + 8);
}

TextCache::~TextCache() = default;

void TextCache::open(Face& face) const
{
    std::unique_ptr<Font> font;
    if (face.bold) {
        const std::string boldFile = boldVariant(face.file);
        face.path = AssetPath::resolve(boldFile.empty() ? std::string_view(face.file) : std::string_view(boldFile));
        font = Font::open(face.path, face.pixelSize, false);
    }
    // Reached for a regular face, or when the bold file did not open. The path is set again so
    // that it names the file tried last, and a name that is already bold is not emboldened a
    // second time.
    if (!font) {
        face.path = AssetPath::resolve(face.file);
        face.syntheticBold = face.bold && !boldVariant(face.file).empty();
        font = Font::open(face.path, face.pixelSize, face.syntheticBold);
    }
    if (font)
        face.atlas = std::make_unique<GlyphAtlas>(_renderer, std::move(font));
}

TextCache::Face& TextCache::face(std::string_view file, int pixelSize, bool bold)
{
    for (const std::unique_ptr<Face>& entry : _faces)
        if (entry->pixelSize == pixelSize && entry->bold == bold && entry->file == file) {
            entry->lastFrame = _frame;
            return *entry;
        }
    auto entry = std::make_unique<Face>();
    entry->file.assign(file);
    entry->pixelSize = pixelSize;
    entry->bold = bold;
    entry->lastFrame = _frame;
    open(*entry);
    if (!entry->atlas)
        Log::warning("Font '" + std::string(file) + "' at " + std::to_string(pixelSize) + " px could not be opened; its text is not drawn.");
    // The new face carries the current frame's stamp, so the eviction below cannot pick it. The
    // reference stays good while the list shifts, because the list holds pointers to faces.
    _faces.push_back(std::move(entry));
    Face& added = *_faces.back();
    evictBeyondCapacity();
    return added;
}

const Font* TextCache::font(std::string_view file, int pixelSize, bool bold)
{
    const GlyphAtlas* glyphs = face(file, pixelSize, bold).atlas.get();
    return glyphs ? &glyphs->font() : nullptr;
}

Vector2 TextCache::estimate(const TextStyle& style, std::string_view text) const
{
    // Three characters at 20 pixels give 0.55 * 20 * 3 = 33 wide and 20 high.
    const float size = static_cast<float>(style.pixelSize);
    return {0.55f * size * static_cast<float>(utf8Length(text)), size};
}

Vector2 TextCache::measure(const TextStyle& style, std::string_view text)
{
    GlyphAtlas* glyphs = atlas(style);
    return glyphs ? glyphs->measure(text) : estimate(style, text);
}

void TextCache::prepare(const TextStyle& style, std::string_view text)
{
    if (GlyphAtlas* glyphs = atlas(style))
        glyphs->warm(text);
}

Vector2 TextCache::draw(RenderDevice& device, const TextStyle& style, std::string_view text, Vector2 topLeft)
{
    const Vector2 size = measure(style, text);
    draw(device, style, text, Rect(topLeft.x, topLeft.y, size.x, size.y), 0.0f);
    return size;
}

void TextCache::draw(RenderDevice& device, const TextStyle& style, std::string_view text, const Rect& box,
                     float angleDegrees)
{
    // The lookup comes before the early return, so even empty or fully transparent text marks its
    // face as used this frame.
    Face& f = face(style.font, style.pixelSize, style.bold);
    if (!f.atlas || text.empty() || style.color.a <= 0.0f)
        return;
    if (DrawRecorder* recorder = device.recorder())
        recorder->text(f.path, f.pixelSize, f.syntheticBold, text, box, angleDegrees, style.color);
    f.atlas->draw(device, text, box, style.color, angleDegrees);
}

void TextCache::evictBeyondCapacity()
{
    // With capacity 2, frame 9 and stamps 4, 7 and 9, the face stamped 4 goes. Faces without an
    // atlas are passed over, since forgetting one would repeat the failed open and its warning.
    while (_faces.size() > _capacity) {
        auto oldest = _faces.end();
        for (auto it = _faces.begin(); it != _faces.end(); ++it)
            if ((*it)->atlas && (*it)->lastFrame != _frame && (oldest == _faces.end() || (*it)->lastFrame < (*oldest)->lastFrame))
                oldest = it;
        if (oldest == _faces.end())
            return;  // everything was used this frame (or cannot be read); shrink on a later frame
        // Added before the erase destroys the atlas, so stats() can still count glyphs of closed
        // faces.
        _evictedGlyphs += (*oldest)->atlas->glyphCount();
        _faces.erase(oldest);
        ++_evictions;
    }
}

void TextCache::setCapacity(std::size_t capacity)
{
    _capacity = capacity;
    evictBeyondCapacity();
}

TextCache::Stats TextCache::stats() const
{
    Stats s;
    s.glyphs = _evictedGlyphs;
    for (const std::unique_ptr<Face>& entry : _faces)
        if (entry->atlas)
            s.glyphs += entry->atlas->glyphCount();
    s.evictions = _evictions;
    s.faces = _faces.size();
    return s;
}
