#pragma once

#include "engine/math/Rect.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextStyle.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class RenderDevice;
struct SDL_Renderer;

// Faces by (file, pixel size, bold), each with the atlas of its glyphs. Text is measured and drawn
// from the glyphs (see GlyphAtlas), so a label that changes only looks its glyphs up; a glyph is
// rasterised the first time any text of its face needs it, or ahead of time by prepare(). Beyond
// the capacity the least recently used faces are closed with their glyphs, but never one used in
// the current frame, so a face fetched earlier in a frame stays valid until the next beginFrame().
class TextCache {
public:
    // The characters of typed numbers, scores and most words.
    static constexpr std::string_view PrintableAscii =
        " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
    // Those of figures: counts, times, scores and percentages.
    static constexpr std::string_view Figures = " +-.,:%/x0123456789";
    // Type above this size shows titles and figures, not running text.
    static constexpr int LargeType = 32;
    // What a label of this size may show next, besides its own text: every printable ASCII
    // character in body type, the characters of figures in large type.
    static std::string_view likelyGlyphs(int pixelSize) { return pixelSize > LargeType ? Figures : PrintableAscii; }

    struct Stats {
        std::uint64_t glyphs = 0;     // glyphs rasterised
        std::uint64_t evictions = 0;  // faces closed to stay within the capacity
        std::size_t faces = 0;        // faces open now
    };

    explicit TextCache(SDL_Renderer* renderer, std::size_t capacity = 48);
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache();

    // Null when the font file cannot be read (reported once). Bold uses the face's "-Bold" file
    // when one lies beside it, else emboldens the regular face.
    const Font* font(std::string_view file, int pixelSize, bool bold);
    // Size without drawing; an estimate when the font is missing.
    Vector2 measure(const TextStyle& style, std::string_view text);
    // Opens the face and rasterises the glyphs the text needs, so drawing it later renders nothing.
    void prepare(const TextStyle& style, std::string_view text);
    // Draws the line with its top-left corner at topLeft, tinted by the style's colour; returns its size.
    Vector2 draw(RenderDevice& device, const TextStyle& style, std::string_view text, Vector2 topLeft);
    // Draws the line into box (its measured size, or scaled to another), turned clockwise about its centre.
    void draw(RenderDevice& device, const TextStyle& style, std::string_view text, const Rect& box, float angleDegrees);

    void beginFrame() { ++_frame; }
    void setCapacity(std::size_t capacity);
    std::size_t capacity() const { return _capacity; }
    Stats stats() const;

private:
    struct Face {
        std::string file;  // as asked for
        int pixelSize = 0;
        bool bold = false;
        std::string path;  // the file opened
        bool syntheticBold = false;
        std::unique_ptr<GlyphAtlas> atlas;  // null: the file could not be opened
        std::uint64_t lastFrame = 0;
    };

    Face& face(std::string_view file, int pixelSize, bool bold);
    GlyphAtlas* atlas(const TextStyle& style) { return face(style.font, style.pixelSize, style.bold).atlas.get(); }
    void open(Face& face) const;
    Vector2 estimate(const TextStyle& style, std::string_view text) const;
    void evictBeyondCapacity();

    SDL_Renderer* _renderer;
    std::size_t _capacity;
    std::vector<std::unique_ptr<Face>> _faces;
    std::uint64_t _frame = 1;
    std::uint64_t _evictions = 0;
    std::uint64_t _evictedGlyphs = 0;
};
