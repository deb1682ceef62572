/*
 * Turns HTML text into a texture and finds the link under a point. parse() refuses a page that is
 * too complex, then builds the litehtml document, whose callbacks go to the container. render()
 * lays the page out and paints it in memory with a software renderer, then makes a texture for the
 * caller's renderer. linkAt() plays a mouse click on the laid out page, so it needs an earlier
 * render().
 */
#include "engine/services/HtmlPage.h"

#include "engine/render/RenderDevice.h"
#include "engine/services/HtmlComplexity.h"

#include <SDL.h>

#include <algorithm>

namespace {

// The browser defaults a small ad page relies on; litehtml brings none of its own.
constexpr const char* DefaultStyleSheet = R"css(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame, frameset, h1, h2, h3, h4, h5, h6,
noframes, ol, p, ul, center, dir, hr, menu, pre, header, footer, nav, section, article, aside, main, figure
    { display: block; }
head, style, script, title, meta, link, base, template, noscript { display: none; }
html { background-color: white; color: black; }
body { margin: 8px; }
h1 { font-size: 2em; margin: 0.67em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: 0.75em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: 0.83em 0; font-weight: bold; }
h4, h5, h6 { margin: 1.12em 0; font-weight: bold; }
p, blockquote, ul, ol, dl, figure { margin: 1em 0; }
ul, ol { padding-left: 40px; }
li { display: list-item; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
b, strong, th { font-weight: bold; }
i, em, cite, var { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
small { font-size: smaller; }
big { font-size: larger; }
center { text-align: center; }
pre { white-space: pre; }
br { display: block; }
img { display: inline-block; }
a:link, a:visited { color: #0000ee; text-decoration: underline; cursor: pointer; }
table { display: table; border-spacing: 2px; }
tr { display: table-row; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
tfoot { display: table-footer-group; }
td, th { display: table-cell; padding: 1px; }
hr { border: 1px inset gray; margin: 0.5em auto; }
)css";

}  // namespace

// Checks the limits before litehtml sees the text. On refusal it returns null with the reason in
// `error`, which must come in empty.
std::unique_ptr<HtmlPage> HtmlPage::parse(std::string_view html, std::string pageUrl, std::string& error)
{
    if (!HtmlComplexity::acceptable(html, error))
        return nullptr;
    return std::unique_ptr<HtmlPage>(new HtmlPage(html, std::move(pageUrl)));
}

HtmlPage::HtmlPage(std::string_view html, std::string pageUrl) : _container(std::move(pageUrl))
{
    // Loaded before the document is created, because litehtml applies the master styles while it
    // builds the elements.
    _context.load_master_stylesheet(DefaultStyleSheet);
    const std::string text(html);  // litehtml wants it terminated
    // The document keeps pointers to the container and the context, so both must outlive it and
    // stay at their addresses.
    _document = litehtml::document::createFromUTF8(text.c_str(), &_container, &_context);
}

Texture HtmlPage::render(SDL_Renderer* renderer, int width, int viewportHeight)
{
    if (!_document || !renderer || width < 1 || viewportHeight < 1)
        return {};
    _container.setViewport(width, viewportHeight);
    _document->render(width);
    // Content wider than asked widens the texture: 320 asked and 400 laid out give 400. The height
    // is at least the viewport's. Neither argument may exceed MaxSide, as clamp needs ordered
    // bounds.
    width = std::clamp(_document->width(), width, MaxSide);
    const int height = std::clamp(_document->height(), viewportHeight, MaxSide);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* painter = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    Texture texture;
    if (painter) {
        {
            // The inner block ends the device's life before its renderer is destroyed.
            RenderDevice device(painter);
            device.clear(Color::white());  // a web view's empty canvas
            _container.beginDraw(device);
            const litehtml::position clip(0, 0, width, height);
            _document->draw(0, 0, 0, &clip);
            _container.endDraw();
        }
        // SDL may queue drawing commands; flushing puts them into the surface before it is copied.
        SDL_RenderFlush(painter);
        texture = Texture::fromSurface(renderer, surface);
        SDL_DestroyRenderer(painter);
    }
    // Freed after the renderer that draws into it; SDL accepts null here if creation failed.
    SDL_FreeSurface(surface);
    return texture;
}

std::string HtmlPage::linkAt(int x, int y)
{
    if (!_document)
        return {};
    litehtml::position::vector redraw;
    // litehtml reports a link when press and release land on the element under the pointer, so the
    // move must come first. Leaving afterwards clears the hover state for the next call.
    _document->on_mouse_over(x, y, x, y, redraw);
    _document->on_lbutton_down(x, y, x, y, redraw);
    _document->on_lbutton_up(x, y, x, y, redraw);
    _document->on_mouse_leave(redraw);
    // Empty when the point is on no link.
    return _container.takeClickedLink();
}
