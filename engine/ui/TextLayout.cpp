#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace {

using Kind = RichText::Run::Kind;

}  // namespace

float TextLayout::spriteWidth(const RichText::Run& run, const std::vector<float>& spriteAspects)
{
    if (run.spriteIndex < 0 || static_cast<size_t>(run.spriteIndex) >= spriteAspects.size())
        return 0.0f;  // no such picture: it takes no room
    return run.size * SpriteHeight * spriteAspects[static_cast<size_t>(run.spriteIndex)];
}

void TextLayout::build(const std::vector<RichText::Run>& runs, const Metrics& metrics, float wrapWidth,
                       float lineSpacing, const std::vector<float>& spriteAspects)
{
    breakLines(runs, metrics, wrapWidth, spriteAspects);
    measurePieces(runs, metrics, spriteAspects, lineSpacing);
}

void TextLayout::breakLines(const std::vector<RichText::Run>& runs, const Metrics& metrics, float wrapWidth,
                            const std::vector<float>& spriteAspects)
{
    _spans.clear();
    _breakSizes.clear();
    _breakBold.clear();
    _breakSizes.push_back(runs.empty() ? 0.0f : runs.front().size);
    _breakBold.push_back(!runs.empty() && runs.front().bold);

    int line = 0;
    float x = 0.0f;
    // A word may cross runs ("<b>Sl</b>am"); it is placed or wrapped as a whole, and the spaces
    // before it are dropped when it wraps.
    std::vector<Span> word;
    std::vector<Span> spaces;
    float wordWidth = 0.0f;
    float spaceWidth = 0.0f;

    auto commit = [&](std::vector<Span>& spans) {
        for (Span s : spans) {
            s.line = line;
            _spans.push_back(s);
        }
        spans.clear();
    };
    auto newLine = [&](const RichText::Run& run) {
        ++line;
        x = 0.0f;
        _breakSizes.push_back(run.size);
        _breakBold.push_back(run.bold);
    };
    auto flushWord = [&](const RichText::Run& run) {
        if (word.empty())
            return;
        if (wrapWidth > 0.0f && x > 0.0f && x + spaceWidth + wordWidth > wrapWidth) {
            spaces.clear();
            newLine(run);
        } else {
            commit(spaces);
            x += spaceWidth;
        }
        commit(word);
        x += wordWidth;
        wordWidth = 0.0f;
        spaceWidth = 0.0f;
    };

    for (size_t r = 0; r < runs.size(); ++r) {
        const RichText::Run& run = runs[r];
        const int ri = static_cast<int>(r);
        if (run.kind == Kind::LineBreak) {
            flushWord(run);
            commit(spaces);
            spaceWidth = 0.0f;
            newLine(run);
            continue;
        }
        if (run.kind == Kind::Sprite) {
            flushWord(run);
            word.push_back({ri, 0, 0, 0});
            wordWidth = spriteWidth(run, spriteAspects);
            flushWord(run);
            continue;
        }
        const std::string& text = run.text;
        size_t i = 0;
        while (i < text.size()) {
            const bool isSpace = text[i] == ' ';
            size_t j = i;
            while (j < text.size() && (text[j] == ' ') == isSpace)
                ++j;
            const float w = metrics.width(std::string_view(text).substr(i, j - i), run.size, run.bold);
            if (isSpace) {
                flushWord(run);
                spaces.push_back({ri, i, j, 0});
                spaceWidth += w;
            } else {
                word.push_back({ri, i, j, 0});
                wordWidth += w;
            }
            i = j;
        }
    }
    if (!runs.empty())
        flushWord(runs.back());
    commit(spaces);
}

void TextLayout::measurePieces(const std::vector<RichText::Run>& runs, const Metrics& metrics,
                               const std::vector<float>& spriteAspects, float lineSpacing)
{
    _pieces.clear();
    _lines.assign(_breakSizes.size(), Line{});
    std::vector<float> ascents(_lines.size(), 0.0f);
    std::vector<float> descents(_lines.size(), 0.0f);

    for (size_t k = 0; k < _spans.size();) {
        // Neighbouring spans of one run on one line become one piece, measured whole (kerning).
        Span s = _spans[k++];
        while (k < _spans.size() && _spans[k].run == s.run && _spans[k].line == s.line && _spans[k].begin == s.end)
            s.end = _spans[k++].end;
        const RichText::Run& run = runs[static_cast<size_t>(s.run)];
        Piece& p = _pieces.emplace_back();
        p.kind = run.kind;
        p.size = run.size;
        p.bold = run.bold;
        p.hasColor = run.hasColor;
        p.color = run.color;
        p.line = s.line;
        if (run.kind == Kind::Sprite) {
            p.spriteIndex = run.spriteIndex;
            p.width = spriteWidth(run, spriteAspects);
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
        ascents[static_cast<size_t>(s.line)] = std::max(ascents[static_cast<size_t>(s.line)], p.ascent);
        descents[static_cast<size_t>(s.line)] = std::max(descents[static_cast<size_t>(s.line)], p.descent);
    }

    float top = 0.0f;
    _width = 0.0f;
    for (size_t i = 0; i < _lines.size(); ++i) {
        if (ascents[i] == 0.0f && descents[i] == 0.0f && _breakSizes[i] > 0.0f) {
            // An empty line is as tall as the text it breaks.
            ascents[i] = metrics.ascent(_breakSizes[i], _breakBold[i] != 0);
            descents[i] = metrics.descent(_breakSizes[i], _breakBold[i] != 0);
        }
        Line& line = _lines[i];
        line.height = (ascents[i] + descents[i]) * lineSpacing;
        line.baseline = top + ascents[i];
        top += line.height;
        _width = std::max(_width, line.width);
    }
    _height = top;
}

Vector2 TextLayout::pieceOrigin(const Piece& piece, const Rect& rect, HorizontalAlignment h, VerticalAlignment v) const
{
    const Line& line = _lines[static_cast<size_t>(piece.line)];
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
    return {left + piece.x, top - line.baseline - piece.descent};
}
