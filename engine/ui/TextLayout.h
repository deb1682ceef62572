#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/RichText.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Lines of styled pieces from rich-text runs, in canvas units. Building measures text (the costly
// part) and depends only on the runs and the wrap width; placing pieces in a rectangle with an
// alignment is arithmetic, so a label that only moves or resizes without wrapping does not measure.
class TextLayout {
public:
    enum class HorizontalAlignment { Left, Center, Right };
    enum class VerticalAlignment { Top, Middle, Bottom };

    // Text measurements in canvas units.
    class Metrics {
    public:
        virtual ~Metrics() = default;
        virtual float width(std::string_view text, float size, bool bold) const = 0;
        virtual float ascent(float size, bool bold) const = 0;
        virtual float descent(float size, bool bold) const = 0;  // below the baseline, positive
    };

    struct Piece {
        RichText::Run::Kind kind = RichText::Run::Kind::Text;  // Text or Sprite
        std::string text;
        float size = 0.0f;
        bool bold = false;
        bool hasColor = false;
        Color color = Color::white();
        int spriteIndex = -1;
        int line = 0;
        float x = 0.0f;  // from the line's left edge
        float width = 0.0f;
        float ascent = 0.0f;   // above the baseline
        float descent = 0.0f;  // below it
    };
    struct Line {
        float width = 0.0f;
        float baseline = 0.0f;  // below the block's top
        float height = 0.0f;
    };

    // Sprites are drawn `SpriteHeight` times the size tall, standing `SpriteDrop` times it below the
    // baseline; their width follows the aspect (width / height) given per sprite index.
    static constexpr float SpriteHeight = 1.1f;
    static constexpr float SpriteDrop = 0.16f;

    // Room for a few lines of a few words, so that most labels never grow it in a frame.
    TextLayout();

    // wrapWidth <= 0: lines break only at line breaks.
    void build(const std::vector<RichText::Run>& runs, const Metrics& metrics, float wrapWidth, float lineSpacing,
               const std::vector<float>& spriteAspects);

    std::span<const Piece> pieces() const { return {_pieces.data(), _pieceCount}; }
    const std::vector<Line>& lines() const { return _lines; }
    float width() const { return _width; }
    float height() const { return _height; }

    // The lower-left corner of a piece placed in `rect` (local space, y up).
    Vector2 pieceOrigin(const Piece& piece, const Rect& rect, HorizontalAlignment h, VerticalAlignment v) const;

private:
    struct Span {
        int run;
        size_t begin;
        size_t end;
        int line;
    };
    void breakLines(const std::vector<RichText::Run>& runs, const Metrics& metrics, float wrapWidth,
                    const std::vector<float>& spriteAspects);
    void measurePieces(const std::vector<RichText::Run>& runs, const Metrics& metrics,
                       const std::vector<float>& spriteAspects, float lineSpacing);
    static float spriteWidth(const RichText::Run& run, const std::vector<float>& spriteAspects);

    class LineBreaker;

    std::vector<Span> _spans;
    std::vector<Span> _word;    // scratch of breakLines: the word being gathered
    std::vector<Span> _spaces;  // and the spaces before it
    std::vector<Piece> _pieces;  // the first _pieceCount are this layout's; the rest keep their texts' room
    std::size_t _pieceCount = 0;
    std::vector<Line> _lines;
    std::vector<float> _breakSizes;  // per line: the size of an empty line
    std::vector<char> _breakBold;
    std::vector<float> _ascents;  // scratch of measurePieces, per line
    std::vector<float> _descents;
    float _width = 0.0f;
    float _height = 0.0f;
};
