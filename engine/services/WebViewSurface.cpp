/*
 * Passes drawing, clicks and drags on the frame's object to the attached web view, after turning a
 * click's screen position into a point local to the frame. Without a view nothing is passed on and
 * the surface takes no pointer hits.
 */
#include "engine/services/WebViewSurface.h"

#include "engine/services/WebView.h"
#include "engine/ui/RectTransform.h"

bool WebViewSurface::isRaycastTarget() const
{
    return _webView && _webView->isOnScreen();
}

void WebViewSurface::onPointerClick(const PointerEvent& event)
{
    Vector2 local;
    if (_webView && rectTransform().screenPointToLocalPoint(event.position, local))
        _webView->tapAt(local);
}

void WebViewSurface::onDragBegin(const PointerEvent& /*event*/)
{
    // The moves that follow carry the whole way from the press.
}

void WebViewSurface::onDragMove(const PointerEvent& event)
{
    if (_webView)
        _webView->dragBy(event.delta);
}

void WebViewSurface::onDragEnd(const PointerEvent& /*event*/)
{
    if (_webView)
        _webView->dragEnded();
}

void WebViewSurface::onDestroy()
{
    // The view is told first, so that it drops its pointers to this surface and the frame.
    if (_webView)
        _webView->surfaceGone();
    _webView = nullptr;
}

void WebViewSurface::drawGraphic(const UIDrawContext& context)
{
    if (_webView)
        _webView->drawPage(context);
}
