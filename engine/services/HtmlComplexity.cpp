/*
 * Estimates a page's layout cost in one forward scan and refuses a page beyond the limits.
 * acceptable() checks the byte length first, then has of() count elements, depth and words. of()
 * walks a lower-case copy from one "<" to the next: the text before it goes to wordsIn, the tag
 * name to nameAt, and skipPast moves over the rest. A stack of open element names gives the depth.
 */
#include "engine/services/HtmlComplexity.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace {

constexpr std::array<std::string_view, 14> VoidElements = {"area",  "base", "br",   "col",   "embed",  "hr",    "img",
                                                           "input", "link", "meta", "param", "source", "track", "wbr"};

bool isVoid(std::string_view name)
{
    return std::find(VoidElements.begin(), VoidElements.end(), name) != VoidElements.end();
}

bool isSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Advances `at` past the name, or leaves it in place when no letter, digit or hyphen stands there;
// of() takes the empty result to mean text.
std::string_view nameAt(std::string_view html, std::size_t& at)
{
    const std::size_t start = at;
    while (at < html.size() && (std::isalnum(static_cast<unsigned char>(html[at])) || html[at] == '-'))
        ++at;
    return html.substr(start, at - start);
}

// Past the end of the text that ends at `marker` (or the end of the page).
std::size_t skipPast(std::string_view html, std::size_t at, std::string_view marker)
{
    const std::size_t found = html.find(marker, at);
    return found == std::string_view::npos ? html.size() : found + marker.size();
}

int wordsIn(std::string_view text)
{
    int words = 0;
    bool inWord = false;
    for (char c : text) {
        const bool space = isSpace(c);
        if (!space && !inWord)
            ++words;
        inWord = !space;
    }
    return words;
}

}  // namespace

HtmlComplexity HtmlComplexity::of(std::string_view page)
{
    // Tag names and the ends of raw text are found in any case, as a browser finds them.
    std::string lower(page);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string_view html = lower;

    HtmlComplexity figures;
    // Views into `lower`, which must stay unchanged while the stack is in use.
    std::vector<std::string_view> open;
    std::size_t at = 0;
    while (at < html.size()) {
        const std::size_t tag = std::min(html.find('<', at), html.size());
        figures.words += wordsIn(html.substr(at, tag - at));
        // Ends the scan when no "<" is left or it is the last character, so html[at] below stays
        // in range.
        if (tag + 1 >= html.size())
            break;
        at = tag + 1;
        if (html.substr(at, 3) == "!--") {
            at = skipPast(html, at + 3, "-->");
            continue;
        }
        if (html[at] == '!' || html[at] == '?') {  // a doctype or a processing instruction
            at = skipPast(html, at, ">");
            continue;
        }
        const bool closing = html[at] == '/';
        std::size_t cursor = closing ? at + 1 : at;
        const std::string_view name = nameAt(html, cursor);
        if (name.empty())
            continue;  // a "<" that starts no tag is text
        at = skipPast(html, cursor, ">");
        if (closing) {
            const auto match = std::find(open.rbegin(), open.rend(), name);
            // Drops the match and what was opened after it: with div, p and b open, an end tag for
            // p leaves div. next() is needed because base() points one element after the reverse
            // iterator's own.
            if (match != open.rend())
                open.erase(std::next(match).base(), open.end());
            continue;
        }
        ++figures.elements;
        if (name == "script" || name == "style") {
            // The inner call stops after the end tag's name, the outer one after its ">".
            at = skipPast(html, skipPast(html, at, "</" + std::string(name)), ">");
            continue;
        }
        // "<div/>" still opens a div in HTML.
        if (!isVoid(name)) {
            open.push_back(name);
            figures.depth = std::max(figures.depth, static_cast<int>(open.size()));
        }
    }
    return figures;
}

// `reason` must come in empty, since the final result is whether it still is.
bool HtmlComplexity::acceptable(std::string_view html, std::string& reason)
{
    if (html.size() > MaxBytes) {
        reason = "the page is longer than " + std::to_string(MaxBytes / 1024) + " KB";
        return false;
    }
    const HtmlComplexity figures = of(html);
    // A figure equal to its limit passes: 300 elements are accepted, 301 refused. The first limit
    // exceeded gives the reason.
    if (figures.elements > MaxElements)
        reason = "the page has more than " + std::to_string(MaxElements) + " elements";
    else if (figures.depth > MaxDepth)
        reason = "the page nests elements more than " + std::to_string(MaxDepth) + " deep";
    else if (figures.words > MaxWords)
        reason = "the page has more than " + std::to_string(MaxWords) + " words";
    return reason.empty();
}
