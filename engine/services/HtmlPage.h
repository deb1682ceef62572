#pragma once

#include "engine/core/Routine.h"
#include "engine/render/Texture.h"
#include "engine/services/HtmlContainer.h"

#include <litehtml.h>

#include <memory>
#include <string>
#include <string_view>

struct SDL_Renderer;

// One HTML page laid out by litehtml: parsed from the answer's text (its pictures are requested at
// once), then, once they are in, laid out at a width and drawn whole into a texture that a web
// view shows and scrolls. The page's own <style> applies over a small default style sheet of the
// usual browser defaults. Pages beyond HtmlComplexity's limits are refused unparsed.
class HtmlPage {
public:
    // The widest and longest page drawn, in CSS pixels; beyond it a page is cut off.
    static constexpr int MaxSide = 4096;

    // The page, or null with the reason in `error` when it is too large or complex to lay out.
    static std::unique_ptr<HtmlPage> parse(std::string_view html, std::string pageUrl, std::string& error);
    HtmlPage(const HtmlPage&) = delete;
    HtmlPage& operator=(const HtmlPage&) = delete;

    bool picturesPending() const { return _container.picturesPending(); }
    // Ends once every picture the page names has arrived or failed.
    Routine picturesLoaded() { return _container.picturesLoaded(); }

    // Lays the page out for a window `width` x `viewportHeight` CSS pixels and draws it into a
    // texture of the renderer as large as the page (at least the window, at most MaxSide a side).
    // Empty when it cannot be drawn.
    Texture render(SDL_Renderer* renderer, int width, int viewportHeight);

    // The address of the link at a point of the page last rendered (CSS pixels from its top-left
    // corner), resolved against the page's address; empty when there is none.
    std::string linkAt(int x, int y);

private:
    HtmlPage(std::string_view html, std::string pageUrl);

    // The document keeps pointers to both: they are made before it and outlive it.
    HtmlContainer _container;
    litehtml::context _context;
    litehtml::document::ptr _document;
};
