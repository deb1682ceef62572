#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

class HtmlPage;
class RectTransform;
class WebViewSurface;
struct UIDrawContext;

// The phone's in-app web view, standing in on the desktop. It loads an address in the background
// and shows the page inside a frame, a UI rectangle of the game's, drawn by the frame's canvas: an
// HTML answer laid out by litehtml (HtmlPage) at the frame's size in canvas units, taken as CSS
// pixels; a picture answer as the picture, fitted into the frame. A tap on a link opens it in
// the system browser (a headless run records it in the dump's `openedLinks`) or loads it here.
// Only http(s) links are followed.
//
//   WebView& view = controllerObject.addComponent<WebView>();
//   view.setFrame(bannerRect);              // the view draws and takes taps inside this rect
//   WebView::Settings settings;
//   settings.verticalScrollBar = false;     // ... the switches the game wants off
//   settings.openLinksExternally = true;
//   view.setSettings(settings);
//   view.load(url);                         // fetched in the background; loadState() follows it
//   view.show(false, WebView::Edge::None, 0.4f);
//   view.hide(false, WebView::Edge::None, 0.4f);
//   view.setEnabled(false);                 // neither drawn nor tapped; a load goes on
//
// Once a page is laid out it is drawn from one cached texture: no allocation per frame. The view
// takes pointer hits in its frame only while it is on screen, so the game below gets no tap
// through it (and EventSystem::isPointerOverUI says so).
class WebView final : public Component {
public:
    // Where show and hide slide the view from and to; None keeps it in place.
    enum class Edge { None, Top, Left, Bottom, Right };
    enum class LoadState { Empty, Loading, Loaded, Failed };

    // A phone web view's switches, with its defaults. Scroll bars, bouncing, dragging and where
    // links open act here; the others have no desktop counterpart (no authentication dialog, no
    // long-press menu, no pinch zoom, the back key is the game's) and are kept for the phone build.
    struct Settings {
        bool horizontalScrollBar = true;
        bool verticalScrollBar = true;
        bool httpAuthPopup = true;
        bool linkCallout = true;
        bool bounces = true;  // a page dragged past its end springs back
        bool userResizing = true;
        bool dragInteraction = true;  // dragging scrolls the page
        bool backButton = true;
        bool openLinksExternally = false;  // tapped links go to the system browser, not into the view
    };

    WebView();
    ~WebView() override;

    // The rectangle the view fills. Its object gets the WebViewSurface that draws the page and
    // takes the taps; a later frame replaces it.
    void setFrame(RectTransform& frame);
    RectTransform* frame() const { return _frame; }

    const Settings& settings() const { return _settings; }
    void setSettings(const Settings& settings);

    // Loads the address in the background, replacing the page (a load in progress is dropped).
    void load(std::string url);
    const std::string& url() const { return _url; }
    LoadState loadState() const { return _loadState; }
    // Why the last load failed; empty otherwise.
    const std::string& loadError() const { return _loadError; }

    // With no fade, no edge or no duration the change is immediate; otherwise it takes `duration`
    // seconds of unscaled time.
    void show(bool fade = false, Edge edge = Edge::None, float duration = 0.4f);
    void hide(bool fade = false, Edge edge = Edge::None, float duration = 0.4f);
    // Shown, or on its way in (false from the moment a hide begins).
    bool isShown() const { return _shown; }
    // Drawn and tappable: enabled, on an active object, and not all the way hidden.
    bool isOnScreen() const;

    // The page's top-left corner in the frame, in CSS pixels from the page's own top-left.
    Vector2 scrollOffset() const { return _scroll; }

    // The surface's side: drawing, taps and drags in the frame (local points of the frame's rect,
    // screen deltas).
    void drawPage(const UIDrawContext& context);
    void tapAt(Vector2 localPoint);
    void dragBy(Vector2 screenDelta);
    void dragEnded();
    void surfaceGone();

    void tick() override;
    void onActivate() override;
    void onDestroy() override;

private:
    Routine loadPage(std::string url);
    void fail(std::string error);
    void openLink(const std::string& link);
    void stopLoading();
    void transitionTo(bool shown, bool fade, Edge edge, float duration);
    // The page's texture for the frame's size, laid out again when the size changed.
    const Texture* pageTexture(const UIDrawContext& context, int width, int height);
    Rect slideBox(const UIDrawContext& context, Rect box) const;
    void drawPicture(const UIDrawContext& context, const Rect& box, Color tint) const;
    void drawScrollBars(const UIDrawContext& context, const Rect& box, Color tint) const;
    Vector2 scrollLimit() const;
    void clampScroll(bool allowOverscroll);

    RectTransform* _frame = nullptr;
    WebViewSurface* _surface = nullptr;
    Settings _settings;

    std::string _url;
    LoadState _loadState = LoadState::Empty;
    std::string _loadError;
    RoutineHandle _loadRoutine;
    std::unique_ptr<HtmlPage> _html;
    std::string _pictureBytes;  // a picture answer, decoded on its first draw
    Texture _pageTexture;
    int _pageWidth = 0;  // the frame size the texture was laid out for, CSS pixels
    int _pageHeight = 0;

    bool _shown = false;
    float _visibility = 0.0f;       // 0 hidden .. 1 shown
    float _transitionSpeed = 0.0f;  // visibility per second
    bool _fade = false;
    Edge _edge = Edge::None;

    Vector2 _scroll{};
    float _cssPerScreenPixel = 1.0f;  // of the last draw, for drags
    bool _dragging = false;
};
