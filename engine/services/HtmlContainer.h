#pragma once

#include "engine/core/Routine.h"

#include <litehtml.h>

#include <memory>
#include <string>
#include <vector>

class Font;
class HttpRequest;
class RenderDevice;
class Texture;

// litehtml's window on the machine: it lays a page out with our fonts and draws it with SDL.
// Text is DejaVu Sans (bold from weight 600) through SDL_ttf; boxes, backgrounds, borders and
// pictures go through a RenderDevice. Pictures the page names are fetched as it is parsed
// (https, or http on this machine; at most MaxPictures), and the page is laid out once they
// have all arrived or failed.
//
// Not drawn: external style sheets (a banner page brings its own <style>), rounded border
// corners (the box inside them is rounded), numbered list markers (a disc instead).
class HtmlContainer final : public litehtml::document_container {
public:
    static constexpr int MaxPictures = 16;

    // The page's own address: relative references resolve against it, until a <base> changes it.
    explicit HtmlContainer(std::string pageUrl);
    ~HtmlContainer();
    HtmlContainer(const HtmlContainer&) = delete;
    HtmlContainer& operator=(const HtmlContainer&) = delete;

    // The page area in CSS pixels, which the layout takes as its window.
    void setViewport(int width, int height);
    // Whether every picture request has ended; a routine waits on each with picturesLoaded().
    bool picturesPending() const;
    Routine picturesLoaded();

    // Drawing: the device of the target being drawn, between beginDraw and endDraw. Pictures become
    // textures of that target's renderer for the length of the draw.
    void beginDraw(RenderDevice& device);
    void endDraw();

    // The resolved address of the last link litehtml reported as clicked; take it once.
    std::string takeClickedLink();

    // litehtml::document_container.
    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight, litehtml::font_style italic,
                                   unsigned int decoration, litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr hFont) override;
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                   litehtml::web_color color, const litehtml::position& pos) override;
    int pt_to_px(int pt) const override;
    int get_default_font_size() const override;
    const litehtml::tchar_t* get_default_font_name() const override;
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool redraw_on_ready) override;
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& draw_pos,
                      bool root) override;
    void set_caption(const litehtml::tchar_t* caption) override;
    void set_base_url(const litehtml::tchar_t* base_url) override;
    void link(const std::shared_ptr<litehtml::document>& doc, const litehtml::element::ptr& el) override;
    void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
    void set_cursor(const litehtml::tchar_t* cursor) override;
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override;
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius, bool valid_x,
                  bool valid_y) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t* tag_name,
                                                      const litehtml::string_map& attributes,
                                                      const std::shared_ptr<litehtml::document>& doc) override;
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

private:
    struct PageFont;
    struct Picture;

    std::string resolve(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl) const;
    Picture* findPicture(const std::string& url);
    // The picture's texture on the current target, decoded on first use in a draw.
    const Texture* pictureTexture(Picture& picture);
    void drawPicture(const Texture& texture, const litehtml::background_paint& bg);

    std::string _baseUrl;
    int _viewportWidth = 320;
    int _viewportHeight = 50;
    std::vector<std::unique_ptr<PageFont>> _fonts;
    std::vector<std::unique_ptr<Picture>> _pictures;
    RenderDevice* _device = nullptr;
    std::string _clickedLink;
};
