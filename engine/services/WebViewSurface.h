#pragma once

#include "engine/ui/DragHandler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerClickHandler.h"

class WebView;

// Where a WebView shows on the canvas: WebView::setFrame adds it to the frame's object. It draws
// the view's page in the frame's rectangle and hands the view the taps and drags made there. It
// takes pointer hits only while its view is on screen.
class WebViewSurface final : public Graphic, public PointerClickHandler, public DragHandler {
public:
    WebViewSurface() : Graphic(false) {}

    WebView* webView() const { return _webView; }
    // The view's side; null detaches the surface, which then draws nothing.
    void attach(WebView* view) { _webView = view; }

    bool isRaycastTarget() const override;
    void onPointerClick(const PointerEvent& event) override;
    void onDragBegin(const PointerEvent& event) override;
    void onDragMove(const PointerEvent& event) override;
    void onDragEnd(const PointerEvent& event) override;
    void onDestroy() override;

protected:
    void drawGraphic(const UIDrawContext& context) override;

private:
    WebView* _webView = nullptr;
};
