/*
 * Turns parsed runs into lines of placed pieces in two passes. breakLines cuts the text into spans
 * of spaces and of other characters and gives each span a line; measurePieces joins neighbouring
 * spans, measures the joined text and stacks the lines downwards. The passes hand over through
 * _spans, _breakSizes and _breakBold, and spans refer to runs by index, so both must see the same
 * runs, in that order. pieceOrigin then works from the stored result with arithmetic alone, so one
 * build serves many rectangles and alignments.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace {

using Kind = RichText::Run::Kind;

}  // namespace

TextLayout::TextLayout()
{
    // Each word and each gap is a span of its own, so "a b c" takes five spans although it may end
    // up as one piece.
    constexpr std::size_t Pieces = 8;
    constexpr std::size_t Lines = 4;
    constexpr std::size_t Spans = 32;
    _spans.reserve(Spans);
    _word.reserve(Spans);
    _spaces.reserve(Spans);
    _pieces.reserve(Pieces);
    _lines.reserve(Lines);
    _breakSizes.reserve(Lines);
    _breakBold.reserve(Lines);
    _ascents.reserve(Lines);
    _descents.reserve(Lines);
}

float TextLayout::spriteWidth(const RichText::Run& run, const std::vector<float>& spriteAspects)
{
    if (run.spriteIndex < 0 || static_cast<size_t>(run.spriteIndex) >= spriteAspects.size())
        return 0.0f;  // no such picture: it takes no room
    // A run of size 50 with an aspect of 2 is 50 * 1.1 * 2 = 110 units wide.
    return run.size * SpriteHeight * spriteAspects[static_cast<size_t>(run.spriteIndex)];
}

void TextLayout::build(const std::vector<RichText::Run>& runs, const Metrics& metrics, float wrapWidth,
                       float lineSpacing, const std::vector<float>& spriteAspects)
{
    breakLines(runs, metrics, wrapWidth, spriteAspects);
    measurePieces(runs, metrics, spriteAspects, lineSpacing);
}

// Places the spans of words and spaces on lines. A word may cross runs ("<b>Sl</b>am"); it is
// placed or wrapped as a whole, and the spaces before it are dropped when it wraps.
class TextLayout::LineBreaker {
public:
    LineBreaker(TextLayout& layout, float wrapWidth) : _layout(layout), _wrapWidth(wrapWidth)
    {
        _layout._word.clear();
        _layout._spaces.clear();
    }

    void addWordPart(Span span, float width)
    {
        _layout._word.push_back(span);
        _wordWidth += width;
    }
    void addSpaces(Span span, float width, const RichText::Run& run)
    {
        // Spaces end the word before them, so it must be placed first. With no word waiting, as
        // when one run ends in spaces and the next starts with them, the gap just grows.
        flushWord(run);
        _layout._spaces.push_back(span);
        _spaceWidth += width;
    }
    // A sprite is a word of its own.
    void addSprite(Span span, float width, const RichText::Run& run)
    {
        // The first flush places text that touches the sprite, so a line may wrap between the two.
        // The second keeps text that follows from joining the sprite's word.
        flushWord(run);
        addWordPart(span, width);
        flushWord(run);
    }
    void lineBreak(const RichText::Run& run)
    {
        flushWord(run);
        // Spaces before a break stay on the old line and count in its width. commit leaves
        // _spaceWidth alone, so it is cleared here; otherwise they would also count against the
        // first word of the next line.
        commit(_layout._spaces);
        _spaceWidth = 0.0f;
        newLine(run);
    }
    void finish(const RichText::Run* last)
    {
        if (last)
            flushWord(*last);
        commit(_layout._spaces);
    }

private:
    void commit(std::vector<Span>& spans)
    {
        // Spans get their line here rather than when gathered, because it is known only once the
        // whole word has been measured.
        for (Span s : spans) {
            s.line = _line;
            _layout._spans.push_back(s);
        }
        spans.clear();
    }
    // The run that breaks the line sizes the new one while it is empty.
    void newLine(const RichText::Run& run)
    {
        // _breakSizes and _breakBold grow with _line, so they hold one entry per line;
        // measurePieces takes the number of lines from them.
        ++_line;
        _x = 0.0f;
        _layout._breakSizes.push_back(run.size);
        _layout._breakBold.push_back(run.bold);
    }
    void flushWord(const RichText::Run& run)
    {
        if (_layout._word.empty())
            return;
        // With a wrap width of 100, _x at 60 and a gap of 10, a word of 30 ends at exactly 100 and
        // stays, while one of 40 would reach 110 and wraps. Requiring _x > 0 lets a word wider
        // than the wrap width stand on an empty line and overflow, instead of leaving a blank line
        // above it.
        if (_wrapWidth > 0.0f && _x > 0.0f && _x + _spaceWidth + _wordWidth > _wrapWidth) {
            _layout._spaces.clear();
            newLine(run);
        } else {
            commit(_layout._spaces);
            _x += _spaceWidth;
        }
        commit(_layout._word);
        _x += _wordWidth;
        _wordWidth = 0.0f;
        _spaceWidth = 0.0f;
    }

    TextLayout& _layout;
    float _wrapWidth;
    int _line = 0;
    float _x = 0.0f;
    float _wordWidth = 0.0f;
    float _spaceWidth = 0.0f;
};

void TextLayout::breakLines(const std::vector<RichText::Run>& runs, const Metrics& metrics, float wrapWidth,
                            const std::vector<float>& spriteAspects)
{
    _spans.clear();
    _breakSizes.clear();
    _breakBold.clear();
    _breakSizes.push_back(runs.empty() ? 0.0f : runs.front().size);
    _breakBold.push_back(!runs.empty() && runs.front().bold);

    LineBreaker breaker(*this, wrapWidth);
    for (size_t r = 0; r < runs.size(); ++r) {
        const RichText::Run& run = runs[r];
        const int ri = static_cast<int>(r);
        if (run.kind == Kind::LineBreak) {
            breaker.lineBreak(run);
            continue;
        }
        if (run.kind == Kind::Sprite) {
            // A sprite has no text, so its span is empty and only the run index matters.
            breaker.addSprite({ri, 0, 0, 0}, spriteWidth(run, spriteAspects), run);
            continue;
        }
        // Alternating stretches of spaces and of other characters.
        const std::string& text = run.text;
        // "ab  cd" gives the stretches [0,2), [2,4) and [4,6). Only the space character separates
        // words; a tab, for instance, stays inside its word.
        for (size_t i = 0; i < text.size();) {
            const bool isSpace = text[i] == ' ';
            size_t j = i;
            while (j < text.size() && (text[j] == ' ') == isSpace)
                ++j;
            const float w = metrics.width(std::string_view(text).substr(i, j - i), run.size, run.bold);
            if (isSpace)
                breaker.addSpaces({ri, i, j, 0}, w, run);
            else
                breaker.addWordPart({ri, i, j, 0}, w);
            i = j;
        }
    }
    breaker.finish(runs.empty() ? nullptr : &runs.back());
}

void TextLayout::measurePieces(const std::vector<RichText::Run>& runs, const Metrics& metrics,
                               const std::vector<float>& spriteAspects, float lineSpacing)
{
    // Pieces are reused and never dropped, so a label whose text changes keeps the room its pieces' texts had.
    std::size_t used = 0;
    _lines.assign(_breakSizes.size(), Line{});
    _ascents.assign(_lines.size(), 0.0f);
    _descents.assign(_lines.size(), 0.0f);

    for (size_t k = 0; k < _spans.size();) {
        // Neighbouring spans of one run on one line become one piece, measured whole (kerning).
        Span s = _spans[k++];
        // "ab cd" on one line merges from three spans into one piece; wrapped after "ab" it gives
        // two, as the lines differ. A word that crosses runs stays one piece per run, since each
        // has its own style.
        while (k < _spans.size() && _spans[k].run == s.run && _spans[k].line == s.line && _spans[k].begin == s.end)
            s.end = _spans[k++].end;
        const RichText::Run& run = runs[static_cast<size_t>(s.run)];
        if (used == _pieces.size())
            _pieces.emplace_back();
        // A reused piece still holds values from an earlier build, so every field must be set
        // again below. The reference lasts for this pass of the loop only, as a later emplace_back
        // may move the pieces.
        Piece& p = _pieces[used++];
        p.kind = run.kind;
        p.size = run.size;
        p.bold = run.bold;
        p.hasColor = run.hasColor;
        p.color = run.color;
        p.line = s.line;
        p.spriteIndex = -1;
        p.text.clear();
        if (run.kind == Kind::Sprite) {
            p.spriteIndex = run.spriteIndex;
            p.width = spriteWidth(run, spriteAspects);
            // At size 50 the sprite stands 47 above the baseline and 8 below, 55 in all. An index
            // without an aspect has no width but still counts in the line's height.
            p.ascent = run.size * (SpriteHeight - SpriteDrop);
            p.descent = run.size * SpriteDrop;
        } else {
            p.text.assign(run.text, s.begin, s.end - s.begin);
            p.width = metrics.width(p.text, run.size, run.bold);
            p.ascent = metrics.ascent(run.size, run.bold);
            p.descent = metrics.descent(run.size, run.bold);
        }
        Line& line = _lines[static_cast<size_t>(s.line)];
        p.x = line.width;
        line.width += p.width;
        _ascents[static_cast<size_t>(s.line)] = std::max(_ascents[static_cast<size_t>(s.line)], p.ascent);
        _descents[static_cast<size_t>(s.line)] = std::max(_descents[static_cast<size_t>(s.line)], p.descent);
    }

    _pieceCount = used;

    float top = 0.0f;
    _width = 0.0f;
    for (size_t i = 0; i < _lines.size(); ++i) {
        // Both stay zero on a line that received no pieces, such as the one between two breaks in
        // a row.
        if (_ascents[i] == 0.0f && _descents[i] == 0.0f && _breakSizes[i] > 0.0f) {
            // An empty line is as tall as the text it breaks.
            _ascents[i] = metrics.ascent(_breakSizes[i], _breakBold[i] != 0);
            _descents[i] = metrics.descent(_breakSizes[i], _breakBold[i] != 0);
        }
        Line& line = _lines[i];
        // Extra spacing goes below the line, after the last one too. With ascent 40, descent 10
        // and spacing 1.2 a line is 60 high, so the next baseline lies at 60 + 40 = 100.
        line.height = (_ascents[i] + _descents[i]) * lineSpacing;
        line.baseline = top + _ascents[i];
        top += line.height;
        _width = std::max(_width, line.width);
    }
    _height = top;
}

Vector2 TextLayout::pieceOrigin(const Piece& piece, const Rect& rect, HorizontalAlignment h, VerticalAlignment v) const
{
    const Line& line = _lines[static_cast<size_t>(piece.line)];
    // Each line is aligned by its own width. A centred line wider than the rect hangs over both
    // sides equally.
    float left = rect.xMin();
    if (h == HorizontalAlignment::Center)
        left += (rect.width - line.width) * 0.5f;
    else if (h == HorizontalAlignment::Right)
        left = rect.xMax() - line.width;
    float top = rect.yMax();
    if (v == VerticalAlignment::Middle)
        top = rect.center().y + _height * 0.5f;
    else if (v == VerticalAlignment::Bottom)
        top = rect.yMin() + _height;
    // Baselines count down from the block's top while y runs up, hence the subtraction. With the
    // top at 80, a baseline of 40 and a descent of 10, the corner lies at y = 30.
    return {left + piece.x, top - line.baseline - piece.descent};
}
