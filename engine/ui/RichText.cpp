/*
 * Turns label markup into a flat list of styled runs that a caller can lay out in order. The
 * parser scans the source once: line breaks and recognised tags change state or push a run, and
 * everything else is added as text in the current style. Open colours and sizes sit on separate
 * stacks and bold is a counter, so the current style is read from their tops. The caller's run
 * vector is overwritten in place and trimmed at the end, which lets repeated parses reuse its
 * strings.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>

namespace {

bool equalsIgnoreCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        // The cast matters because std::tolower is undefined for negative values, which a plain
        // char can hold for non-ASCII bytes.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

bool startsWithIgnoreCase(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && equalsIgnoreCase(s.substr(0, prefix.size()), prefix);
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

std::string_view unquote(std::string_view s)
{
    s = trim(s);
    // Only a matching pair is removed; the length test keeps a lone quote from counting as both
    // ends.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    return s;
}

bool parseFloat(std::string_view s, float& out)
{
    if (s.empty())
        return false;
    // strtof needs a terminated string; tag values are short.
    char buffer[32];
    // Leaves one byte for the terminator, so values of 32 characters or more are refused.
    if (s.size() >= sizeof(buffer))
        return false;
    std::copy(s.begin(), s.end(), buffer);
    buffer[s.size()] = '\0';
    char* end = nullptr;
    const float v = std::strtof(buffer, &end);
    // The whole text must be consumed, so "12abc" fails instead of reading as 12.
    if (end != buffer + s.size())
        return false;
    out = v;
    return true;
}

bool parseInt(std::string_view s, int& out)
{
    // std::from_chars skips no leading space and reports overflow as an error; comparing ptr with
    // the end rejects trailing characters.
    const auto result = std::from_chars(s.data(), s.data() + s.size(), out);
    return result.ec == std::errc() && result.ptr == s.data() + s.size();
}

// "size=N" values: absolute, percent of the base, or relative to it.
bool parseSize(std::string_view value, float baseSize, float& out)
{
    value = unquote(value);
    // Removed before the forms are told apart, so "+4px" is still relative. A bare "px" is left
    // alone and fails as a number.
    if (value.size() > 2 && equalsIgnoreCase(value.substr(value.size() - 2), "px"))
        value.remove_suffix(2);
    float v = 0.0f;
    // With a base of 20, "150%" gives 30, "+4" gives 24, "-4" gives 16 and "18" gives 18.
    if (!value.empty() && value.back() == '%') {
        if (!parseFloat(value.substr(0, value.size() - 1), v))
            return false;
        out = baseSize * v / 100.0f;
    } else if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
        if (!parseFloat(value, v))
            return false;
        out = baseSize + v;
    } else {
        if (!parseFloat(value, v))
            return false;
        out = v;
    }
    // A size must be positive: with a base of 20, "-25" comes to -5 and the tag is refused.
    return out > 0.0f;
}

// Both spellings reduce to "=N": " index=3" loses its space and the word, then the text after the
// sign is unquoted and read as 3. Negative indices are refused, which keeps -1 free as the mark of
// a run without a sprite.
bool parseSpriteIndex(std::string_view tag, int& index)
{
    // tag is what follows "sprite": "=N", " index=N" (quotes allowed).
    tag = trim(tag);
    if (startsWithIgnoreCase(tag, "index"))
        tag = trim(tag.substr(5));
    if (tag.empty() || tag.front() != '=')
        return false;
    return parseInt(unquote(tag.substr(1)), index) && index >= 0;
}

// The next run of a parse, reusing one left from the last parse of the same label where there is
// one, so a label whose text changes keeps the room its runs' texts had.
RichText::Run& nextRun(std::vector<RichText::Run>& runs, std::size_t& used, RichText::Run::Kind kind)
{
    // Growing the vector can move the runs, so a returned reference holds only until the next
    // call. Size and bold are left for the caller to set, as a reused run still has its old ones.
    if (used == runs.size())
        runs.emplace_back();
    RichText::Run& r = runs[used++];
    r.kind = kind;
    r.text.clear();
    r.hasColor = false;
    r.color = Color::white();
    r.spriteIndex = -1;
    return r;
}

// The open tags of one kind, without allocating: tags nested deeper than this still open and
// close, and take the style of the deepest one kept.
template <class T> class TagStack {
public:
    static constexpr std::size_t Depth = 16;

    bool empty() const { return _depth == 0; }
    // Needs a non-empty stack. At depth 18 this reads slot 15, and keeps doing so until pops bring
    // the depth below 16.
    const T& back() const { return _values[std::min(_depth, Depth) - 1]; }
    void push_back(const T& value)
    {
        if (_depth < Depth)
            _values[_depth] = value;
        // Counts even when the value was not stored, so that each closing tag still pairs with its
        // opening one.
        ++_depth;
    }
    void pop_back() { --_depth; }

private:
    std::array<T, Depth> _values{};
    std::size_t _depth = 0;
};

// Each kind of tag keeps its own stack, so closing tags out of order ("<b><#…>x</b>y</color>")
// still close the right thing.
class Parser {
public:
    Parser(float baseSize, bool baseBold, std::vector<RichText::Run>& runs)
        : _baseSize(baseSize), _baseBold(baseBold), _runs(runs)
    {
    }

    // Style tags left open need no handling at the end, since each run took its style when it was
    // made.
    void run(std::string_view source)
    {
        size_t i = 0;
        while (i < source.size()) {
            const char ch = source[i];
            if (ch == '\n') {
                pushRun(RichText::Run::Kind::LineBreak);
                ++i;
                continue;
            }
            // Dropped so that a "\r\n" pair gives a single line break.
            if (ch == '\r') {
                ++i;
                continue;
            }
            if (ch == '<') {
                const size_t close = source.find('>', i + 1);
                const size_t nextOpen = source.find('<', i + 1);
                // A '<' counts as a tag only if its '>' comes before another '<'. In "a < b <b>c"
                // the first one is shown as text and the second opens bold.
                if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close)) {
                    if (!applyTag(source.substr(i + 1, close - i - 1)))
                        appendText(source.substr(i, close - i + 1));
                    i = close + 1;
                    continue;
                }
            }
            // Goes one byte at a time; appendText joins the bytes again, so a multi-byte character
            // stays whole within a run.
            appendText(source.substr(i, 1));
            ++i;
        }
        // Removes the runs left over from a longer earlier parse.
        _runs.resize(_used);
    }

private:
    float size() const { return _sizes.empty() ? _baseSize : _sizes.back(); }
    bool bold() const { return _baseBold || _bold > 0; }
    bool hasColor() const { return !_colors.empty(); }
    Color color() const { return _colors.empty() ? Color::white() : _colors.back(); }

    // Compares styles rather than tags, so "x<b></b>y" stays one run. A sprite or line break in
    // between starts a new one.
    void appendText(std::string_view text)
    {
        if (_used > 0) {
            RichText::Run& last = _runs[_used - 1];
            if (last.kind == RichText::Run::Kind::Text && last.size == size() && last.bold == bold() &&
                last.hasColor == hasColor() && (!hasColor() || last.color == color())) {
                last.text.append(text);
                return;
            }
        }
        pushRun(RichText::Run::Kind::Text).text.append(text);  // append: g++ 12 warns falsely on assign here
    }

    // Sprites and line breaks take the current style too, so their size is available to a caller.
    RichText::Run& pushRun(RichText::Run::Kind kind)
    {
        RichText::Run& r = nextRun(_runs, _used, kind);
        r.size = size();
        r.bold = bold();
        r.hasColor = hasColor();
        r.color = color();
        return r;
    }

    // Returns true when the tag was used up and false when run() should show it, brackets
    // included.
    bool applyTag(std::string_view tag)
    {
        if (tag.empty())
            return false;
        if (tag.front() == '#' || startsWithIgnoreCase(tag, "color=")) {
            Color c;
            if (!RichText::parseHexColor(tag.front() == '#' ? tag : unquote(tag.substr(6)), c))
                return false;
            _colors.push_back(c);
            return true;
        }
        if (equalsIgnoreCase(tag, "/color"))
            return pop(_colors);
        if (startsWithIgnoreCase(tag, "size=")) {
            float value = 0.0f;
            // Relative sizes are taken from the label's base size, not the enclosing tag: with a
            // base of 20, "+4" inside another "+4" is still 24.
            if (!parseSize(tag.substr(5), _baseSize, value))
                return false;
            _sizes.push_back(value);
            return true;
        }
        if (equalsIgnoreCase(tag, "/size"))
            return pop(_sizes);
        if (equalsIgnoreCase(tag, "b")) {
            ++_bold;
            return true;
        }
        if (equalsIgnoreCase(tag, "/b")) {
            // Stops at zero so a stray closing tag cannot cancel a later opening one. Bold set as
            // the label's base is not affected.
            _bold = _bold > 0 ? _bold - 1 : 0;
            return true;
        }
        if (equalsIgnoreCase(tag, "br") || equalsIgnoreCase(tag, "br/")) {
            pushRun(RichText::Run::Kind::LineBreak);
            return true;
        }
        if (startsWithIgnoreCase(tag, "sprite")) {
            int index = -1;
            if (!parseSpriteIndex(tag.substr(6), index))
                return false;
            pushRun(RichText::Run::Kind::Sprite).spriteIndex = index;
            return true;
        }
        return false;
    }

    // A closing tag with nothing open is still a known tag: it is dropped, not shown.
    template <class T> static bool pop(TagStack<T>& stack)
    {
        if (!stack.empty())
            stack.pop_back();
        return true;
    }

    float _baseSize;
    bool _baseBold;
    std::vector<RichText::Run>& _runs;
    std::size_t _used = 0;
    TagStack<Color> _colors;
    TagStack<float> _sizes;
    int _bold = 0;
};

}  // namespace

bool RichText::parseHexColor(std::string_view hex, Color& out)
{
    hex = trim(hex);
    if (!hex.empty() && hex.front() == '#')
        hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8)
        return false;
    // Alpha starts at 255 for the six-digit form: "FF8000" gives 255, 128, 0, 255.
    int bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        const auto result = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, bytes[i], 16);
        // Both digits of a pair must be read, so "1G" fails after its first digit. The output
        // colour is written only once the pairs have passed.
        if (result.ec != std::errc() || result.ptr != hex.data() + 2 * i + 2)
            return false;
    }
    out = Color::fromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

void RichText::parse(std::string_view source, float baseSize, bool baseBold, std::vector<Run>& runs)
{
    Parser(baseSize, baseBold, runs).run(source);
}

void RichText::parseLiteral(std::string_view source, float baseSize, bool baseBold, std::vector<Run>& runs)
{
    std::size_t used = 0;
    auto push = [&](Run::Kind kind) -> Run& {
        Run& r = nextRun(runs, used, kind);
        r.size = baseSize;
        r.bold = baseBold;
        return r;
    };
    size_t start = 0;
    // The <= lets an empty source or a final newline finish through the break below. "a\n" gives a
    // text run and a line break, then start equals the size and nothing more is pushed; "a\n\nb"
    // gives two breaks between its texts.
    while (start <= source.size()) {
        const size_t end = std::min(source.find('\n', start), source.size());
        if (end > start)
            push(Run::Kind::Text).text.assign(source.substr(start, end - start));
        if (end == source.size())
            break;
        push(Run::Kind::LineBreak);
        start = end + 1;
    }
    runs.resize(used);
}

// Texts are joined with nothing in place of a break, so "a<br>b" becomes "ab".
std::string RichText::plainText(std::string_view source)
{
    std::vector<Run> runs;
    parse(source, 1.0f, false, runs);
    std::string out;
    for (const Run& r : runs)
        if (r.kind == Run::Kind::Text)
            out += r.text;
    return out;
}
