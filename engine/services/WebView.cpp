/*
 * Fetches an address in a routine, keeps the answer either as a laid-out HTML page or as picture
 * bytes, and turns it into one cached texture while drawing. load clears the old page and starts
 * loadPage, which ends in Loaded or in fail; drawPage draws in the Loaded state alone. An animated
 * show or hide sets a target and a speed, and tick moves _visibility there, which drives the fade,
 * the slide and whether the view can be tapped. Drawing also records the page size and the pixel
 * ratio from which taps, drags and scroll limits are worked out.
 */
#include "engine/services/WebView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/PictureDecoder.h"
#include "engine/net/Url.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderDevice.h"
#include "engine/services/HtmlPage.h"
#include "engine/services/WebViewSurface.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawContext.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float OverscrollLimit = 0.25f;  // of the frame, while a bouncing page is dragged past its end
constexpr float SpringBackPerSecond = 12.0f;
constexpr float ScrollBarThickness = 3.0f;  // CSS pixels
const Color ScrollBarColor = Color::fromBytes(0, 0, 0, 110);

// The bytes are looked at as well as the header, so a picture sent under another content type is
// still shown as a picture.
bool isPictureAnswer(const HttpRequest& www)
{
    return www.contentType().starts_with("image/") || PictureDecoder::looksLikePicture(www.text());
}

// Stops exactly on the target instead of stepping over it, so a hide ends at a visibility of
// exactly 0, which isOnScreen relies on.
float approach(float value, float target, float step)
{
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

// A page scrolled past an end eases back to it.
float springBack(float value, float limit, float deltaTime)
{
    const float target = std::clamp(value, 0.0f, limit);
    // At 60 frames a second each step covers 12/60, a fifth, of the way left. The cap at 1 keeps a
    // frame longer than 1/12 s from overshooting the target. A value within the limits is its own
    // target and stays put.
    return value + (target - value) * std::min(1.0f, SpringBackPerSecond * deltaTime);
}

}  // namespace

WebView::WebView() = default;

// Defined here, where HtmlPage is a complete type, as the unique_ptr to it needs for its deletion;
// the header only declares the class.
WebView::~WebView() = default;

void WebView::setFrame(RectTransform& frame)
{
    // The old surface is let go first so that it stops drawing this view. Setting the same frame
    // again finds its surface and attaches it once more.
    if (_surface)
        _surface->attach(nullptr);
    _frame = &frame;
    _surface = frame.sceneObject().getComponent<WebViewSurface>();
    if (!_surface)
        _surface = &frame.sceneObject().addComponent<WebViewSurface>();
    _surface->attach(this);
}

// Called by the surface as it is destroyed. The frame sits on the same object, so both pointers
// are dropped together; setFrame can give the view a new place later.
void WebView::surfaceGone()
{
    _surface = nullptr;
    _frame = nullptr;
}

void WebView::setSettings(const Settings& settings)
{
    _settings = settings;
    // New settings end an overscroll at once, without the spring.
    clampScroll(false);
}

void WebView::load(std::string url)
{
    // The running routine has to stop before the state is reset, or it could store the old
    // address's answer in the new load.
    stopLoading();
    _url = std::move(url);
    _loadState = LoadState::Loading;
    _loadError.clear();
    _html.reset();
    _pictureBytes.clear();
    _pageTexture = Texture();
    _scroll = {};
    // On an inactive object the state stays Loading with no routine started, and onActivate picks
    // the load up from _url.
    if (sceneObject().activeInHierarchy())
        _loadRoutine = startRoutine(loadPage(_url));
}

void WebView::stopLoading()
{
    if (_loadRoutine.valid())
        stopRoutine(_loadRoutine);
}

Routine WebView::loadPage(std::string url)
{
    // The page might turn out to be a picture, so it may be as long as one.
    const std::shared_ptr<HttpRequest> www = HttpRequest::get(std::move(url));
    www->setBodyLimit(HttpRequest::PictureBodyLimit);
    // The routine holds the request in its own shared_ptr and the address in its own parameter, so
    // neither depends on the view's fields across the wait.
    co_await www->send();
    if (www->isNetworkError() || www->isHttpError()) {
        fail(www->error());
        co_return;
    }
    std::string error;
    if (isPictureAnswer(*www)) {
        // Here the picture is only checked and its bytes kept: decoding needs the renderer, which
        // comes with a draw.
        if (!PictureDecoder::acceptedSize(www->text(), error)) {
            fail(error);
            co_return;
        }
        _pictureBytes = www->text();
    } else {
        _html = HtmlPage::parse(www->text(), www->finalUrl(), error);
        if (!_html) {
            fail(error);
            co_return;
        }
        // The state stays Loading until the page's pictures are in, so drawPage does not cache a
        // texture without them.
        co_await _html->picturesLoaded();
    }
    _loadState = LoadState::Loaded;
    // A finished load leaves no handle behind, so stopLoading has nothing to stop.
    _loadRoutine.clear();
}

void WebView::fail(std::string error)
{
    _loadState = LoadState::Failed;
    _loadError = std::move(error);
    _loadRoutine.clear();
}

void WebView::onActivate()
{
    // A load cut short by the object's deactivation starts again.
    if (_loadState == LoadState::Loading && !_loadRoutine.valid())
        _loadRoutine = startRoutine(loadPage(_url));
}

// The surface belongs to the frame's object and can outlive the view, so its pointer back is
// cleared here.
void WebView::onDestroy()
{
    stopLoading();
    if (_surface)
        _surface->attach(nullptr);
    _surface = nullptr;
}

void WebView::show(bool fade, Edge edge, float duration)
{
    transitionTo(true, fade, edge, duration);
}

void WebView::hide(bool fade, Edge edge, float duration)
{
    transitionTo(false, fade, edge, duration);
}

void WebView::transitionTo(bool shown, bool fade, Edge edge, float duration)
{
    _shown = shown;
    _fade = fade;
    _edge = edge;
    const bool animated = (fade || edge != Edge::None) && duration > 0.0f;
    // Speed is visibility per second: 0.4 s gives 2.5. The transition starts from the present
    // visibility, so a hide called halfway through such a show takes 0.2 s. A speed of 0 tells
    // tick to leave the visibility alone.
    _transitionSpeed = animated ? 1.0f / duration : 0.0f;
    if (!animated)
        _visibility = shown ? 1.0f : 0.0f;
}

bool WebView::isOnScreen() const
{
    // Goes by the visibility and not by _shown, so a view sliding out stays drawn and tappable
    // until it is fully gone.
    return isActiveAndEnabled() && _visibility > 0.0f;
}

void WebView::tick()
{
    if (_transitionSpeed > 0.0f)
        _visibility = approach(_visibility, _shown ? 1.0f : 0.0f, _transitionSpeed * Time::unscaledDeltaTime());
    // The spring rests while a finger holds the page, or it would pull against the drag.
    if (!_dragging) {
        const Vector2 limit = scrollLimit();
        _scroll = {springBack(_scroll.x, limit.x, Time::unscaledDeltaTime()),
                   springBack(_scroll.y, limit.y, Time::unscaledDeltaTime())};
    }
}

Vector2 WebView::scrollLimit() const
{
    // A picture is fitted whole and has nothing to scroll, so its limit is zero, as it is before
    // the first layout.
    if (!_pageTexture.valid() || !_html)
        return {};
    // A page 1200 high in a frame 480 high scrolls from 0 to 720; one shorter than the frame gives
    // 0, not a negative limit.
    return {std::max(0.0f, static_cast<float>(_pageTexture.width() - _pageWidth)),
            std::max(0.0f, static_cast<float>(_pageTexture.height() - _pageHeight))};
}

void WebView::clampScroll(bool allowOverscroll)
{
    const Vector2 limit = scrollLimit();
    // With a frame 480 high and a limit of 720, a bouncing drag may reach from -120 to 840;
    // without bouncing the range is 0 to 720.
    const float slackX = allowOverscroll && _settings.bounces ? _pageWidth * OverscrollLimit : 0.0f;
    const float slackY = allowOverscroll && _settings.bounces ? _pageHeight * OverscrollLimit : 0.0f;
    _scroll = {std::clamp(_scroll.x, -slackX, limit.x + slackX), std::clamp(_scroll.y, -slackY, limit.y + slackY)};
}

void WebView::dragBy(Vector2 screenDelta)
{
    if (!_settings.dragInteraction || !isOnScreen())
        return;
    _dragging = true;
    // The page follows the finger: a drag upwards (screen y grows) shows what lies further down.
    _scroll = {_scroll.x - screenDelta.x * _cssPerScreenPixel, _scroll.y + screenDelta.y * _cssPerScreenPixel};
    clampScroll(true);
}

void WebView::dragEnded()
{
    _dragging = false;
}

void WebView::tapAt(Vector2 localPoint)
{
    if (!isOnScreen() || !_frame || !_html || _pageWidth <= 0 || _pageHeight <= 0)
        return;
    // The page size is zero until the first layout, hence the checks above; an empty rect would
    // divide by zero below.
    const Rect rect = _frame->rect();
    if (rect.width <= 0.0f || rect.height <= 0.0f)
        return;
    const float x = (localPoint.x - rect.x) / rect.width * _pageWidth + _scroll.x;
    // Local y grows upwards and page y downwards, so the distance is taken from the rect's top
    // edge. With the frame at the page's own size, a tap 100 below the top on a page scrolled by
    // 200 lands at page y 300.
    const float y = (rect.yMax() - localPoint.y) / rect.height * _pageHeight + _scroll.y;
    openLink(_html->linkAt(static_cast<int>(x), static_cast<int>(y)));
}

void WebView::openLink(const std::string& link)
{
    if (!Url::isWebLink(link))
        return;  // nothing tapped, or a scheme no view of ours follows (javascript:, file:, ...)
    if (_settings.openLinksExternally)
        Application::openURL(link);
    else
        load(link);
}

const Texture* WebView::pageTexture(const UIDrawContext& context, int width, int height)
{
    SDL_Renderer* renderer = context.device->sdlRenderer();
    // HTML is laid out again whenever the frame's size changes. A picture is decoded once, as its
    // texture does not depend on the frame.
    if (_html && (!_pageTexture.valid() || width != _pageWidth || height != _pageHeight)) {
        _pageTexture = _html->render(renderer, width, height);
        _pageWidth = width;
        _pageHeight = height;
        // A new layout can be shorter, so the offset is brought back within its limits.
        // scrollLimit reads the page size, which therefore has to be stored first.
        clampScroll(false);
    } else if (!_pictureBytes.empty() && !_pageTexture.valid()) {
        std::string error;
        _pageTexture = PictureDecoder::decode(renderer, _pictureBytes, error);
        if (!_pageTexture.valid()) {
            // Dropping the bytes keeps a picture that cannot be decoded from being tried again on
            // each draw.
            _pictureBytes.clear();
            fail(error);
        }
    }
    return _pageTexture.valid() ? &_pageTexture : nullptr;
}

void WebView::drawPage(const UIDrawContext& context)
{
    if (!isOnScreen() || _loadState != LoadState::Loaded || !context.device)
        return;
    const int width = static_cast<int>(std::lround(context.rect.width));
    const int height = static_cast<int>(std::lround(context.rect.height));
    if (width < 1 || height < 1)
        return;
    const Texture* texture = pageTexture(context, width, height);
    if (!texture)
        return;
    float angle = 0.0f;
    const Rect box = slideBox(context, context.deviceBox(context.rect, angle));
    // A frame 320 units wide drawn over 640 pixels gives 0.5, so a drag of 100 pixels moves the
    // page by 50.
    _cssPerScreenPixel = box.width > 0.0f ? width / box.width : 1.0f;
    const Color tint = Color::white().withAlpha(_fade ? _visibility : 1.0f);
    if (!_html) {
        drawPicture(context, box, tint);
        return;
    }
    const Rect visible{_scroll.x, _scroll.y, static_cast<float>(width), static_cast<float>(height)};
    const Rect page{0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    // At offset 800 on a page 1200 high, a frame 480 high shows 400 of the page and 80 of bare
    // canvas below it. At offset -40 the page's part is 440 high and its target starts 40 units
    // down.
    const Rect source = visible.intersection(page);
    // Overscroll shows the view's white canvas beyond the page's ends.
    if (source.width < visible.width || source.height < visible.height)
        context.device->fillRect(box, tint);
    if (source.width > 0.0f && source.height > 0.0f) {
        const float scale = box.width / width;
        const Rect target{box.x + (source.x - visible.x) * scale, box.y + (source.y - visible.y) * scale,
                          source.width * scale, source.height * scale};
        context.device->drawTexture(*texture, &source, target, tint);
    }
    drawScrollBars(context, box, tint);
}

Rect WebView::slideBox(const UIDrawContext& context, Rect box) const
{
    // The slide covers the part of the way that is still hidden, measured so that the box lies
    // just outside the screen at visibility 0. For Top, a box at y 100 and 200 high moves up by
    // 300 in full and by 150 at half visibility.
    const float away = 1.0f - _visibility;
    if (_edge == Edge::None || away <= 0.0f)
        return box;
    const float screenWidth = context.device->outputSize().x;
    switch (_edge) {
    case Edge::Top:
        box.y -= (box.y + box.height) * away;
        break;
    case Edge::Bottom:
        box.y += (context.screenHeight - box.y) * away;
        break;
    case Edge::Left:
        box.x -= (box.x + box.width) * away;
        break;
    case Edge::Right:
        box.x += (screenWidth - box.x) * away;
        break;
    case Edge::None:
        break;
    }
    return box;
}

void WebView::drawPicture(const UIDrawContext& context, const Rect& box, Color tint) const
{
    // Fitted whole into the frame and centred on the view's white canvas, as a browser shows one.
    const float scale = std::min(box.width / _pageTexture.width(), box.height / _pageTexture.height());
    // A 400 by 200 picture in a 200 by 200 box is scaled by 0.5 to 200 by 100, leaving 50 above
    // and below.
    const float w = _pageTexture.width() * scale;
    const float h = _pageTexture.height() * scale;
    context.device->fillRect(box, tint);
    context.device->drawTexture(_pageTexture, nullptr,
                                {box.x + (box.width - w) * 0.5f, box.y + (box.height - h) * 0.5f, w, h}, tint);
}

void WebView::drawScrollBars(const UIDrawContext& context, const Rect& box, Color tint) const
{
    const Vector2 limit = scrollLimit();
    const float scale = box.width / _pageWidth;
    const float thickness = ScrollBarThickness * scale;
    const Color color = ScrollBarColor * tint;
    if (_settings.verticalScrollBar && limit.y > 0.0f) {
        const float content = _pageHeight + limit.y;
        // The bar's share of the box is the frame's share of the page: 480 of 1200 gives 0.4.
        const float length = box.height * _pageHeight / content;
        // The clamp holds the bar inside the box while the page is dragged past an end.
        const float offset = (box.height - length) * std::clamp(_scroll.y / limit.y, 0.0f, 1.0f);
        context.device->fillRoundedRect({box.xMax() - thickness - 1.0f, box.y + offset, thickness, length},
                                        thickness * 0.5f, color);
    }
    if (_settings.horizontalScrollBar && limit.x > 0.0f) {
        const float content = _pageWidth + limit.x;
        const float length = box.width * _pageWidth / content;
        const float offset = (box.width - length) * std::clamp(_scroll.x / limit.x, 0.0f, 1.0f);
        context.device->fillRoundedRect({box.x + offset, box.yMax() - thickness - 1.0f, length, thickness},
                                        thickness * 0.5f, color);
    }
}
