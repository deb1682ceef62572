#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/RenderLayer.h"
#include "engine/ui/CanvasCover.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIDrawContext.h"
#include "engine/ui/UILook.h"

#include <cstdint>
#include <vector>

class LayoutController;
class RenderSystem;
class RectTransform;

// The root of a UI hierarchy, drawn over the world as a render layer. Its rectangle covers the
// screen in canvas units (screen pixels divided by the CanvasScaler's factor on the same object);
// its Transform maps canvas units to screen pixels, so the world position of any rect below it is a
// screen position. Canvases draw by sort order, lowest first, and each draws its hierarchy in order
// (later siblings on top); hit tests run the other way. A RectMask on the canvas object clips
// everything to the screen rectangle.
class Canvas final : public UIBehaviour, public RenderLayer {
public:
    Canvas();
    ~Canvas() override;

    int sortOrder() const { return _sortOrder; }
    void setSortOrder(int order);

    // The screen in pixels: the render system's output unless a fixed size was set (offscreen
    // drawing, tests); a zero size means follow the render system again.
    Vector2 screenSize() const;
    void setScreenSize(Vector2 pixels) { _fixedScreenSize = pixels; }
    Vector2 fixedScreenSize() const { return _fixedScreenSize; }
    float scaleFactor() const { return _scaleFactor; }
    // Brings the screen mapping and the layout (size fitters, layout groups) up to date.
    void refresh();

    // The look of the widgets UIBuilder makes under this canvas.
    const UILook& look() const { return _look; }
    void setLook(const UILook& look) { _look = look; }

    // The top-most raycast target under a screen point (masks honoured), or null.
    UIBehaviour* raycast(Vector2 screenPoint);

    // RenderLayer.
    int renderOrder() const override { return _sortOrder; }
    void draw(RenderDevice& device) override;
    // Every behaviour below, shown or not, loads what it will draw.
    void prepare(RenderSystem& system) override;
    // An opaque backdrop (Image::setBackdrop) fills the view: the world and the layers beneath hide.
    bool coversView(const RenderDevice& device) override;
    // Draws into any device, with the given text cache (may be null).
    void drawTo(RenderDevice& device, TextCache* text);

    // Active canvases in drawing order (sort order, then the order they became active).
    static const std::vector<Canvas*>& activeCanvases();
    static void refreshAll();

    void onCreate() override;
    void onActivate() override;
    void onDeactivate() override;
    void onDestroy() override;
    void lateTick() override;

private:
    struct Deferred {
        UIBehaviour* behaviour;
        Affine2D world;
        Rect rect;
    };
    struct LayoutStep {
        UIBehaviour* behaviour;
        LayoutController* controller;
    };
    void placeRoot();
    void syncLayer();
    void leaveLayer();
    // The layout controllers and the backdrops below the canvas, found again only when the tree or
    // its UI components change.
    void collect(RectTransform& node);
    void collectIfChanged();
    void layout();
    void prepareNode(RectTransform& node, RenderSystem& system);
    UIDrawContext drawContext(RenderDevice* device, TextCache* text) const;
    // The backdrop that fills the view in this frame, for the draw walk to start from (none while rehearsing).
    bool findCover(const RenderDevice& device, const UIDrawContext& context);
    void drawNode(RectTransform& node, const RectTransform* parent, const Affine2D& parentWorld, UIDrawContext& context);
    // Draws the node's own behaviours; true when one of them clips its children.
    bool drawBehaviours(RectTransform& node, const Affine2D& world, const Rect& rect, UIDrawContext& context);
    UIBehaviour* raycastNode(RectTransform& node, const RectTransform* parent, const Affine2D& parentWorld,
                             Vector2 screenPoint);
    Affine2D rootParentMatrix() const;
    static void addActive(Canvas& canvas);
    static void removeActive(Canvas& canvas);

    int _sortOrder = 0;
    Vector2 _fixedScreenSize{};
    float _scaleFactor = 1.0f;
    float _screenWidth = 0.0f;  // of the draw in progress
    RenderSystem* _layerOwner = nullptr;
    std::vector<Deferred> _deferred;
    UILook _look;
    std::vector<LayoutStep> _sizing;   // children before parents
    std::vector<LayoutStep> _placing;  // parents before children
    std::uint64_t _layoutHierarchy = 0;
    std::uint64_t _layoutComponents = 0;
    CanvasCover _cover;
};
