#pragma once

#include <string>
#include <string_view>

// How much work a page would be for litehtml, read in one quick pass before it is parsed. litehtml
// lays a page out on the main thread; its cost grows with the elements and the words (300 of one
// or 1,000 of the other take 10 to 20 ms in a release build) and much faster with nesting (1,000
// levels take a sixth of a second), so a page beyond these limits is refused rather than let stall
// the game. A house banner page (about 10 elements and words, 2 ms) is far within them.
class HtmlComplexity {
public:
    static constexpr std::size_t MaxBytes = 32 * 1024;
    static constexpr int MaxElements = 300;
    static constexpr int MaxDepth = 64;
    static constexpr int MaxWords = 1000;

    int elements = 0;  // start tags
    int depth = 0;     // the most elements open at once
    int words = 0;     // of the text between the tags

    // The figures of a page: tags are matched by name in any case, the way a browser closes them
    // (an end tag closes the nearest open element of its name, a stray one is ignored); void
    // elements, comments and the insides of <script> and <style> open nothing.
    static HtmlComplexity of(std::string_view html);
    // Whether the page is within every limit; if not, the reason.
    static bool acceptable(std::string_view html, std::string& reason);
};
