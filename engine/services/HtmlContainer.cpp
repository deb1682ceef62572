/*
 * Answers litehtml's callbacks: it measures and draws text, fetches pictures, paints boxes and
 * records clicked links. Parsing starts the picture requests through load_image; layout then asks
 * for fonts, text widths and picture sizes, which need no device. Painting needs one, so the
 * drawing callbacks do nothing outside beginDraw and endDraw. Fonts and pictures live in lists
 * owned by the container: litehtml holds a font by its address and names a picture by its
 * reference, which resolve() turns into the key of the list.
 */
#include "engine/services/HtmlContainer.h"

#include "engine/net/HttpRequest.h"
#include "engine/net/PictureDecoder.h"
#include "engine/net/Url.h"
#include "engine/render/AssetPath.h"
#include "engine/render/Font.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderLibraries.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

constexpr int DefaultFontSize = 16;
constexpr int BoldFromWeight = 600;
constexpr int LargestFontSize = 256;  // a page cannot ask SDL_ttf for glyphs the size of a house
constexpr int MaxTextWidth = 8192;    // a run wider than any page drawn is not made into a picture

Color toColor(const litehtml::web_color& c)
{
    return Color::fromBytes(c.red, c.green, c.blue, c.alpha);
}

Rect toRect(const litehtml::position& p)
{
    return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.width),
            static_cast<float>(p.height)};
}

// One start for each tile along an axis, so that tiles at `start + k * step` cover [from, to).
int firstTile(int start, int step, int from)
{
    if (start <= from)
        return start + (from - start) / step * step;
    return start - ((start - from + step - 1) / step) * step;
}

}  // namespace

// A font as litehtml holds it: the handle is this object's address, so it must not move while the
// page uses it.
struct HtmlContainer::PageFont {
    std::unique_ptr<Font> font;
    // Pixels above and below the baseline, both kept as positive numbers.
    int ascent = 0;
    int descent = 0;
};

// One fetched picture, kept for the container's life even if it failed, so a page naming it again
// starts no second request.
struct HtmlContainer::Picture {
    std::string url;
    std::shared_ptr<HttpRequest> request;
    PictureDecoder::Size size;
    bool checked = false;  // the answer was looked at once it came
    bool usable = false;
    Texture texture;  // on the target of the draw in progress
};

HtmlContainer::HtmlContainer(std::string pageUrl) : _baseUrl(std::move(pageUrl)) {}

// Defined here because the lists of unique_ptr need PageFont and Picture as complete types to
// destroy them.
HtmlContainer::~HtmlContainer() = default;

// A side of zero or less becomes 1, so layout and media queries never see an empty window.
void HtmlContainer::setViewport(int width, int height)
{
    _viewportWidth = std::max(1, width);
    _viewportHeight = std::max(1, height);
}

bool HtmlContainer::picturesPending() const
{
    return std::any_of(_pictures.begin(), _pictures.end(), [](const auto& p) { return !p->request->isDone(); });
}

// Goes by index and reads the size again after each wait, so a picture added meanwhile is waited
// for too and a growing vector breaks no iterator. The container must outlive the routine.
Routine HtmlContainer::picturesLoaded()
{
    for (size_t i = 0; i < _pictures.size(); ++i)
        co_await _pictures[i]->request->send();
}

// Keeps only the address: the device must live until endDraw.
void HtmlContainer::beginDraw(RenderDevice& device)
{
    _device = &device;
}

// Lets go of the textures while their renderer still exists, so it must run before that renderer
// is destroyed. The downloaded bytes and the result of the size check stay for the next draw.
void HtmlContainer::endDraw()
{
    _device = nullptr;
    for (const std::unique_ptr<Picture>& p : _pictures)
        p->texture = Texture();
}

std::string HtmlContainer::takeClickedLink()
{
    return std::exchange(_clickedLink, {});
}

// A given `baseurl` is itself resolved against the page's base first, so it may be relative;
// without one the page's base is used directly. A null `src` counts as an empty reference.
std::string HtmlContainer::resolve(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl) const
{
    const std::string base = baseurl && *baseurl ? Url::resolve(_baseUrl, baseurl) : _baseUrl;
    return Url::resolve(base, src ? src : "");
}

// Compares resolved addresses, so two spellings of a reference that resolve alike share one
// picture. The list keeps ownership; null means the picture was never requested.
HtmlContainer::Picture* HtmlContainer::findPicture(const std::string& url)
{
    for (const std::unique_ptr<Picture>& p : _pictures)
        if (p->url == url)
            return p.get();
    return nullptr;
}

// Null unless the download succeeded, the size is accepted and the bytes decode, and also outside
// a draw. Callers then simply leave the picture out.
const Texture* HtmlContainer::pictureTexture(Picture& picture)
{
    if (!picture.request->isDone() || picture.request->result() != HttpRequest::Result::Success || !_device)
        return nullptr;
    // The size is judged once per picture and before any decoding, so a refused picture is never
    // unpacked.
    if (!picture.checked) {
        std::string error;
        picture.checked = true;
        picture.usable = PictureDecoder::acceptedSize(picture.request->text(), error).has_value();
    }
    // Empty at the first use in each draw, because endDraw cleared it; tiles and repeated uses in
    // the same draw share the texture.
    if (picture.usable && !picture.texture.valid()) {
        const std::string& bytes = picture.request->text();
        picture.texture = Texture::decodeImage(_device->sdlRenderer(), bytes.data(), bytes.size());
    }
    return picture.texture.valid() ? &picture.texture : nullptr;
}

// Opens the face, applies the style and reports the metrics litehtml lays lines out with. It
// returns 0 on failure, which text_width and draw_text accept as a font of no width that draws
// nothing.
litehtml::uint_ptr HtmlContainer::create_font(const litehtml::tchar_t* /*faceName*/, int size, int weight,
                                              litehtml::font_style italic, unsigned int decoration,
                                              litehtml::font_metrics* fm)
{
    // Every family is DejaVu Sans: it is the one face the game ships.
    if (!RenderLibraries::ensureText())
        return 0;
    const bool bold = weight >= BoldFromWeight;
    const std::string path = AssetPath::resolve(bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf");
    auto entry = std::make_unique<PageFont>();
    // A size of 0 becomes 1 and a size of 1000 becomes 256.
    entry->font = Font::open(path, std::clamp(size, 1, LargestFontSize), false);
    if (!entry->font)
        return 0;
    TTF_Font* ttf = entry->font->ttf();
    int style = TTF_STYLE_NORMAL;
    if (italic == litehtml::fontStyleItalic)
        style |= TTF_STYLE_ITALIC;
    // The decorations are bit flags, so a run can be both underlined and struck through.
    if (decoration & litehtml::font_decoration_underline)
        style |= TTF_STYLE_UNDERLINE;
    if (decoration & litehtml::font_decoration_linethrough)
        style |= TTF_STYLE_STRIKETHROUGH;
    TTF_SetFontStyle(ttf, style);
    entry->ascent = TTF_FontAscent(ttf);
    // SDL_ttf gives the descent as a negative offset from the baseline, so -4 is stored as 4.
    entry->descent = -TTF_FontDescent(ttf);
    if (fm) {
        fm->ascent = entry->ascent;
        fm->descent = entry->descent;
        fm->height = TTF_FontHeight(ttf);
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        // The x-height is the top of the letter x above the baseline, or half the ascent if the
        // glyph cannot be measured.
        fm->x_height =
            TTF_GlyphMetrics32(ttf, 'x', &minX, &maxX, &minY, &maxY, &advance) == 0 ? maxY : entry->ascent / 2;
        fm->draw_spaces = decoration != 0;  // an underline runs under the spaces too
    }
    _fonts.push_back(std::move(entry));
    // The handle points at the heap object, not at the vector's slot, so later fonts do not
    // invalidate it.
    return reinterpret_cast<litehtml::uint_ptr>(_fonts.back().get());
}

// Destroys the font whose address matches; a handle of 0 matches none.
void HtmlContainer::delete_font(litehtml::uint_ptr hFont)
{
    std::erase_if(_fonts, [&](const auto& f) { return reinterpret_cast<litehtml::uint_ptr>(f.get()) == hFont; });
}

int HtmlContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont)
{
    const auto* font = reinterpret_cast<PageFont*>(hFont);
    int width = 0;
    if (font && text)
        TTF_SizeUTF8(font->font->ttf(), text, &width, nullptr);
    return width;
}

// Renders the run to a temporary texture and draws it unscaled, since the target takes the
// texture's own size and not the box's.
void HtmlContainer::draw_text(litehtml::uint_ptr /*hdc*/, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                              litehtml::web_color color, const litehtml::position& pos)
{
    const auto* font = reinterpret_cast<PageFont*>(hFont);
    if (!font || !text || !*text || !_device || text_width(text, hFont) > MaxTextWidth)
        return;
    // The glyphs are rendered opaque and the color's alpha is applied once, when the texture is
    // drawn; an alpha of 51 draws at 0.2.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font->font->ttf(), text, {color.red, color.green, color.blue, 255});
    Texture texture = Texture::fromSurface(_device->sdlRenderer(), surface);
    SDL_FreeSurface(surface);
    // litehtml places the baseline `descent` above the box's bottom; SDL_ttf draws from the ascent.
    const int top = pos.bottom() - font->descent - font->ascent;
    // With a box bottom at 30, a descent of 4 and an ascent of 15, the texture's top is at 11 and
    // the baseline at 26.
    const Rect target{static_cast<float>(pos.x), static_cast<float>(top), static_cast<float>(texture.width()),
                      static_cast<float>(texture.height())};
    _device->drawTexture(texture, nullptr, target, Color::white().withAlpha(color.alpha / 255.0f));
}

// An inch is 96 CSS pixels or 72 points: 12 points give 16 pixels. Multiplying first keeps the
// precision; the remainder is dropped, so 10 points give 13.
int HtmlContainer::pt_to_px(int pt) const
{
    return pt * 96 / 72;
}

int HtmlContainer::get_default_font_size() const
{
    return DefaultFontSize;
}

const litehtml::tchar_t* HtmlContainer::get_default_font_name() const
{
    return "DejaVu Sans";
}

// A square fills its box; the other kinds become a filled disc, centered and as wide as the box's
// shorter side.
void HtmlContainer::draw_list_marker(litehtml::uint_ptr /*hdc*/, const litehtml::list_marker& marker)
{
    if (!_device || marker.marker_type == litehtml::list_style_type_none)
        return;
    const Rect box = toRect(marker.pos);
    if (marker.marker_type == litehtml::list_style_type_square)
        _device->fillRect(box, toColor(marker.color));
    else
        _device->fillCircle(box.center(), std::min(box.width, box.height) * 0.5f, toColor(marker.color));
}

// Starts at most one request for each resolved address. A picture past the limit is not recorded,
// so it later measures 0 by 0 and is not drawn.
void HtmlContainer::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool /*redraw_on_ready*/)
{
    const std::string url = resolve(src, baseurl);
    if (url.empty() || findPicture(url) || static_cast<int>(_pictures.size()) >= MaxPictures)
        return;
    auto picture = std::make_unique<Picture>();
    picture->url = url;
    picture->request = HttpRequest::get(url);
    // Set before send(), so the limit holds from the start of the download.
    picture->request->setBodyLimit(HttpRequest::PictureBodyLimit);
    picture->request->send();
    _pictures.push_back(std::move(picture));
}

// Reports 0 by 0 until the picture has arrived and its size is accepted. A layout made earlier
// leaves it no room, which is why the page should be laid out after picturesLoaded().
void HtmlContainer::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz)
{
    sz.width = sz.height = 0;
    Picture* picture = findPicture(resolve(src, baseurl));
    if (!picture || !picture->request->isDone() || picture->request->result() != HttpRequest::Result::Success)
        return;
    std::string error;
    if (const std::optional<PictureDecoder::Size> size =
            PictureDecoder::acceptedSize(picture->request->text(), error)) {
        sz.width = size->width;
        sz.height = size->height;
    }
}

// Paints the color first and the picture over it, both cut to the clip box.
void HtmlContainer::draw_background(litehtml::uint_ptr /*hdc*/, const litehtml::background_paint& bg)
{
    if (!_device)
        return;
    _device->pushClip(toRect(bg.clip_box));
    if (bg.color.alpha > 0) {
        // The top left corner's horizontal radius stands for all four corners. The rounded shape
        // is that of the border box, so its corners stay in place when the clip box is smaller.
        const float radius = static_cast<float>(bg.border_radius.top_left_x);
        if (radius > 0.0f)
            _device->fillRoundedRect(toRect(bg.border_box), radius, toColor(bg.color));
        else
            _device->fillRect(toRect(bg.clip_box), toColor(bg.color));
    }
    if (!bg.image.empty())
        if (Picture* picture = findPicture(resolve(bg.image.c_str(), bg.baseurl.c_str())))
            if (const Texture* texture = pictureTexture(*picture))
                drawPicture(*texture, bg);
    _device->popClip();
}

void HtmlContainer::drawPicture(const Texture& texture, const litehtml::background_paint& bg)
{
    const int width = bg.image_size.width > 0 ? bg.image_size.width : texture.width();
    const int height = bg.image_size.height > 0 ? bg.image_size.height : texture.height();
    // Sides must be positive: they are the loop steps below and the divisor in firstTile.
    if (width <= 0 || height <= 0)
        return;
    const bool repeatX =
        bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_x;
    const bool repeatY =
        bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_y;
    const litehtml::position& clip = bg.clip_box;
    const int x0 = repeatX ? firstTile(bg.position_x, width, clip.x) : bg.position_x;
    const int y0 = repeatY ? firstTile(bg.position_y, height, clip.y) : bg.position_y;
    // Without repeat the end is one past the start, so the loop runs once. With repeat, position
    // 10, width 30 and a clip from 100 to 200 give tiles at 100, 130, 160 and 190; the caller's
    // clip cuts off the last one's overhang.
    const int x1 = repeatX ? clip.right() : x0 + 1;
    const int y1 = repeatY ? clip.bottom() : y0 + 1;
    for (int y = y0; y < y1; y += height)
        for (int x = x0; x < x1; x += width)
            _device->drawTexture(
                texture, nullptr,
                {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)},
                Color::white());
}

// Fills one strip inside the box for each visible edge. Left and right come last and run the full
// height, so their colors win at the corners.
void HtmlContainer::draw_borders(litehtml::uint_ptr /*hdc*/, const litehtml::borders& borders,
                                 const litehtml::position& draw_pos, bool /*root*/)
{
    if (!_device)
        return;
    // Styles other than none and hidden, such as dashed or dotted, are drawn solid.
    const auto visible = [](const litehtml::border& b) {
        return b.width > 0 && b.style != litehtml::border_style_none && b.style != litehtml::border_style_hidden;
    };
    const Rect box = toRect(draw_pos);
    if (visible(borders.top))
        _device->fillRect({box.x, box.y, box.width, static_cast<float>(borders.top.width)}, toColor(borders.top.color));
    if (visible(borders.bottom))
        _device->fillRect(
            {box.x, box.yMax() - borders.bottom.width, box.width, static_cast<float>(borders.bottom.width)},
            toColor(borders.bottom.color));
    if (visible(borders.left))
        _device->fillRect({box.x, box.y, static_cast<float>(borders.left.width), box.height},
                          toColor(borders.left.color));
    if (visible(borders.right))
        _device->fillRect(
            {box.xMax() - borders.right.width, box.y, static_cast<float>(borders.right.width), box.height},
            toColor(borders.right.color));
}

void HtmlContainer::set_caption(const litehtml::tchar_t* /*caption*/) {}

// An empty or unresolvable address leaves the base as it was.
void HtmlContainer::set_base_url(const litehtml::tchar_t* base_url)
{
    if (base_url && *base_url) {
        const std::string resolved = Url::resolve(_baseUrl, base_url);
        if (!resolved.empty())
            _baseUrl = resolved;
    }
}

void HtmlContainer::link(const std::shared_ptr<litehtml::document>& /*doc*/, const litehtml::element::ptr& /*el*/) {}

// Records the link without opening it; a later click replaces one not yet taken.
void HtmlContainer::on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& /*el*/)
{
    _clickedLink = resolve(url, nullptr);
}

void HtmlContainer::set_cursor(const litehtml::tchar_t* /*cursor*/) {}

void HtmlContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt)
{
    // Letters beyond ASCII keep their case: SDL_ttf has no case tables.
    bool wordStart = true;
    for (char& c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (tt == litehtml::text_transform_uppercase || (tt == litehtml::text_transform_capitalize && wordStart))
            c = static_cast<char>(std::toupper(u));
        else if (tt == litehtml::text_transform_lowercase)
            c = static_cast<char>(std::tolower(u));
        // Only white space starts a new word, so capitalizing "well-made day" gives "Well-made
        // Day".
        wordStart = std::isspace(u) != 0;
    }
}

void HtmlContainer::import_css(litehtml::tstring& /*text*/, const litehtml::tstring& /*url*/,
                               litehtml::tstring& /*baseurl*/)
{
}

// Pushes a plain rectangle, ignoring the corner radii. Each push needs its del_clip within the
// same draw, or the device's clip stack gets out of step.
void HtmlContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses& /*bdr_radius*/,
                             bool valid_x, bool valid_y)
{
    if (!_device)
        return;
    // An axis that is not valid has no bound, so it runs a million pixels either way from 0.
    constexpr float Unbounded = 1.0e6f;
    Rect clip = toRect(pos);
    if (!valid_x)
        clip = {-Unbounded, clip.y, 2.0f * Unbounded, clip.height};
    if (!valid_y)
        clip = {clip.x, -Unbounded, clip.width, 2.0f * Unbounded};
    _device->pushClip(clip);
}

void HtmlContainer::del_clip()
{
    if (_device)
        _device->popClip();
}

void HtmlContainer::get_client_rect(litehtml::position& client) const
{
    client = litehtml::position(0, 0, _viewportWidth, _viewportHeight);
}

std::shared_ptr<litehtml::element> HtmlContainer::create_element(const litehtml::tchar_t* /*tag_name*/,
                                                                 const litehtml::string_map& /*attributes*/,
                                                                 const std::shared_ptr<litehtml::document>& /*doc*/)
{
    return nullptr;  // litehtml's own elements
}

// The values the page's media queries are tested against. The viewport serves as both window and
// screen, and 96 dots per inch agrees with pt_to_px.
void HtmlContainer::get_media_features(litehtml::media_features& media) const
{
    media.type = litehtml::media_type_screen;
    media.width = media.device_width = _viewportWidth;
    media.height = media.device_height = _viewportHeight;
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    media.resolution = 96;
}

void HtmlContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const
{
    language = "en";
    culture = "";
}
