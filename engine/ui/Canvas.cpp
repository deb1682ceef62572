/*
 * Maps a UI tree to the screen, lays it out, draws it and hit-tests it. Drawing starts with a
 * refresh, which joins the current render system, places the root and runs the layout controllers.
 * The walk then goes from the root down, building each world matrix from the parent's, skipping
 * what a backdrop hides and holding on-top behaviours back until the end. Hit tests walk the tree
 * in reverse without a refresh, so they use the root placement and controller layout of the last
 * one. Active canvases share one sorted registry, which activation, deactivation and sort order
 * changes keep up to date.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace {

// Built on first use, so it exists whatever order the statics of other files start in. The
// pointers do not own their canvases.
std::vector<Canvas*>& registry()
{
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Calls f on each active and enabled UI behaviour of a node's object, in component order.
template <class F> void forEachBehaviour(RectTransform& node, F&& f)
{
    for (UIBehaviour* b : node.uiBehaviours())
        if (b->isActiveAndEnabled())
            f(*b);
}

// Calls f on the rect of each active child object that has one, in sibling order.
template <class F> void forEachActiveChild(RectTransform& node, F&& f)
{
    for (RectTransform* child : node.childRects())
        if (child && child->sceneObject().activeInHierarchy())
            f(*child);
}

}  // namespace

Canvas::Canvas()
{
    // drawTo clears this vector but keeps its capacity, so up to 16 on-top behaviours draw without
    // allocating.
    _deferred.reserve(16);
}

// Both calls do nothing when the canvas has already left, so running them again after onDeactivate
// or onDestroy changes nothing.
Canvas::~Canvas()
{
    removeActive(*this);
    leaveLayer();
}

// An inactive canvas only stores the number and is sorted in when it activates. An active one is
// taken out and put back, which places it after those already at that order: with A at 0 and B and
// C at 5, moving A to 5 gives B, C, A.
void Canvas::setSortOrder(int order)
{
    if (order == _sortOrder)
        return;
    _sortOrder = order;
    if (isActiveAndEnabled()) {
        removeActive(*this);
        addActive(*this);
    }
}

Vector2 Canvas::screenSize() const
{
    // Both sides must be positive, so a fixed size of 800 by 0 counts as none.
    if (_fixedScreenSize.x > 0.0f && _fixedScreenSize.y > 0.0f)
        return _fixedScreenSize;
    if (RenderSystem* system = RenderSystem::current())
        return system->device().viewSize();
    return {static_cast<float>(Camera::FallbackPixelWidth), static_cast<float>(Camera::FallbackPixelHeight)};
}

void Canvas::onCreate()
{
    rectTransform().setLayoutRoot(true);
    // Gives the root its size and scale before the first refresh.
    placeRoot();
}

void Canvas::onActivate()
{
    addActive(*this);
    syncLayer();
}

void Canvas::onDeactivate()
{
    removeActive(*this);
    leaveLayer();
}

void Canvas::onDestroy()
{
    removeActive(*this);
    leaveLayer();
}

void Canvas::lateTick()
{
    refresh();
}

// Runs at activation and at each refresh, so a canvas that became active before there was a render
// system joins once one exists, and moves over when the current system is replaced.
void Canvas::syncLayer()
{
    RenderSystem* system = RenderSystem::current();
    if (system == _layerOwner)
        return;
    leaveLayer();
    if (system) {
        system->addLayer(*this);
        _layerOwner = system;
    }
}

void Canvas::leaveLayer()
{
    // A render system that has gone (or been replaced) no longer holds this layer.
    if (_layerOwner && _layerOwner == RenderSystem::current())
        _layerOwner->removeLayer(*this);
    // Cleared even when removeLayer was not called, so no pointer to a departed system stays
    // behind.
    _layerOwner = nullptr;
}

void Canvas::addActive(Canvas& canvas)
{
    auto& list = registry();
    // A second entry would make refreshAll refresh the canvas twice.
    if (std::find(list.begin(), list.end(), &canvas) != list.end())
        return;
    // Finds the first canvas with a greater order, so equals keep the order they became active in:
    // a new 5 goes into 0, 5, 10 just before the 10. The search needs a sorted list, which is why
    // setSortOrder takes the canvas out before adding it again.
    const auto at = std::upper_bound(list.begin(), list.end(), canvas._sortOrder,
                                     [](int order, const Canvas* c) { return order < c->_sortOrder; });
    list.insert(at, &canvas);
}

void Canvas::removeActive(Canvas& canvas)
{
    std::erase(registry(), &canvas);
}

const std::vector<Canvas*>& Canvas::activeCanvases()
{
    return registry();
}

// Iterates over the live registry, so nothing called by refresh may activate, deactivate or
// reorder a canvas.
void Canvas::refreshAll()
{
    for (Canvas* c : registry())
        c->refresh();
}

// Centres the root on the screen and scales it by the factor. On a 1920 by 1080 screen with factor
// 2 the root is 960 by 540 units around (960, 540), so its right edge falls at 960 + 480 * 2 =
// 1920.
void Canvas::placeRoot()
{
    const Vector2 screen = screenSize();
    const CanvasScaler* scaler = getComponent<CanvasScaler>();
    const float scale = scaler ? scaler->scaleFactorFor(screen) : 1.0f;
    _scaleFactor = scale;

    RectTransform& root = rectTransform();
    root.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    root.setPivot({0.5f, 0.5f});
    root.setSizeDelta(screen / scale);

    // Only write the Transform when the placement changed, so its change stamp stays quiet.
    Transform& t = transform();
    const Vector3 centre{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    const Transform* parent = t.parent();
    const Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
    // Divides out the parent's scale so that the factor alone remains: under a parent scaled by 2,
    // factor 3 needs a local scale of 1.5. A parent axis of zero counts as 1 to keep the result
    // finite.
    const Vector3 wantScale{scale / (parentScale.x != 0.0f ? parentScale.x : 1.0f),
                            scale / (parentScale.y != 0.0f ? parentScale.y : 1.0f), 1.0f};
    // The tolerance keeps rounding errors from counting as a move.
    if (Vector3::distance(t.position(), centre) > 1e-4f)
        t.setPosition(centre);
    if (t.localScale() != wantScale)
        t.setLocalScale(wantScale);
    if (t.rotation() != 0.0f)
        t.setRotation(0.0f);
}

// The order matters: the root's size depends on the scale factor, and the controllers work from
// the root's size.
void Canvas::refresh()
{
    syncLayer();
    placeRoot();
    rectTransform().ensureLayout();
    layout();
}

// The lists hold raw pointers, so they may be used only after this check. The component stamp
// belongs to RectTransform as a whole, not to this canvas, so a change elsewhere can also cause a
// new walk.
void Canvas::collectIfChanged()
{
    if (_layoutHierarchy == transform().structureStamp() &&
        _layoutComponents == RectTransform::uiComponentsGeneration())
        return;
    // collect only appends, so all three lists must be emptied together.
    _sizing.clear();
    _placing.clear();
    _cover.clearBackdrops();
    collect(rectTransform());
    _layoutHierarchy = transform().structureStamp();
    _layoutComponents = RectTransform::uiComponentsGeneration();
}

void Canvas::layout()
{
    collectIfChanged();
    // Sizes first, children before parents: a panel sized to its content needs its content's sizes.
    // Then placing, parents first: a group places its children before they place theirs.
    for (const LayoutStep& step : _sizing)
        if (step.behaviour->isActiveAndEnabled())
            step.controller->layoutSelf();
    for (const LayoutStep& step : _placing)
        if (step.behaviour->isActiveAndEnabled())
            step.controller->layoutChildren();
}

// One walk yields both orders, by adding controllers to _placing before the children and to
// _sizing after them. For R holding A holding B, placing runs R, A, B and sizing B, A, R.
// Backdrops are met in drawing order, as CanvasCover requires.
void Canvas::collect(RectTransform& node)
{
    // Inactive parts too: whether a controller or a backdrop is active is asked each time it matters.
    const std::vector<UIBehaviour*>& behaviours = node.uiBehaviours();
    for (UIBehaviour* b : behaviours) {
        if (LayoutController* controller = b->asLayoutController())
            _placing.push_back({b, controller});
        if (b->isBackdrop())
            _cover.addBackdrop(*b);
    }
    for (RectTransform* child : node.childRects())
        if (child)
            collect(*child);
    for (UIBehaviour* b : behaviours)
        if (LayoutController* controller = b->asLayoutController())
            _sizing.push_back({b, controller});
}

// Leaves out the canvas's own matrix, because the walks multiply that in when they visit the root.
Affine2D Canvas::rootParentMatrix() const
{
    const Transform* parent = transform().parent();
    return parent ? parent->worldMatrix() : Affine2D{};
}

void Canvas::draw(RenderDevice& device)
{
    RenderSystem* system = RenderSystem::current();
    drawTo(device, system ? &system->text() : nullptr);
}

// Does not refresh, so the answer rests on the last root placement. Device and text are null in
// this context, so fillsView has only the geometry and scale to go by.
bool Canvas::coversView(const RenderDevice& device)
{
    collectIfChanged();
    return findCover(device, drawContext(nullptr, nullptr));
}

// The world matrix and rect are left for the walks to set at each node.
UIDrawContext Canvas::drawContext(RenderDevice* device, TextCache* text) const
{
    UIDrawContext context;
    context.device = device;
    context.text = text;
    context.screenHeight = screenSize().y;
    context.canvasScale = _scaleFactor;
    return context;
}

bool Canvas::findCover(const RenderDevice& device, const UIDrawContext& context)
{
    // A rehearsal draws everything: what is hidden now is what the next frames may show.
    if (device.rehearsing()) {
        // With no path held, step answers Draw for every object.
        _cover.reset();
        return false;
    }
    const Vector2 screen = screenSize();
    return _cover.find(rectTransform(), rootParentMatrix(), context, {0.0f, 0.0f, screen.x, screen.y});
}

void Canvas::drawTo(RenderDevice& device, TextCache* text)
{
    refresh();
    UIDrawContext context = drawContext(&device, text);
    // Set before the walk, which tests nodes against the screen with it.
    _screenWidth = screenSize().x;
    _deferred.clear();
    // Needs the refreshed layout, and must precede the walk because it rewinds the path that step
    // follows.
    findCover(device, context);
    drawNode(rectTransform(), nullptr, rootParentMatrix(), context);
    // By now every clip has been popped, so these show over the whole tree and outside the masks
    // above them. The walk has since overwritten the context, hence the stored matrix and rect.
    for (const Deferred& d : _deferred) {
        context.world = d.world;
        context.rect = d.rect;
        d.behaviour->drawUI(context);
    }
}

void Canvas::prepare(RenderSystem& system)
{
    // Settles the scale factor that prepareNode hands to each behaviour.
    refresh();
    prepareNode(rectTransform(), system);
}

void Canvas::prepareNode(RectTransform& node, RenderSystem& system)
{
    // Hidden screens and inactive objects too: they are what the next frames may show.
    for (UIBehaviour* b : node.uiBehaviours())
        b->prepareDraw(system, _scaleFactor);
    for (RectTransform* child : node.childRects())
        if (child)
            prepareNode(*child, system);
}

void Canvas::drawNode(RectTransform& node, const RectTransform* parent, const Affine2D& parentWorld,
                      UIDrawContext& context)
{
    const CanvasCover::Step step = _cover.step(node);
    if (step == CanvasCover::Step::Skip)
        return;  // wholly beneath the backdrop that fills the view
    // Must come before localMatrix is read, since layout can move the node.
    node.updateLayoutUnder(parent);
    const Affine2D world = parentWorld * node.transform().localMatrix();
    if (world.isCollapsed())
        return;  // scaled to zero: nothing below can show
    const Rect rect = node.rect();
    // On the way to the backdrop nothing is drawn, but a mask must still clip, or objects after
    // the backdrop would spill out of it.
    const bool clips = step == CanvasCover::Step::Draw ? drawBehaviours(node, world, rect, context)
                                                       : node.masksChildren();
    if (clips) {
        context.world = world;
        const Rect clip = context.deviceBounds(rect);
        // Nothing beneath a mask that lies off the screen can show: a hidden screen's list is not walked.
        if (!clip.overlaps({0.0f, 0.0f, _screenWidth, context.screenHeight}))
            return;
        // Every early return lies above this push, so it is always matched by the pop below.
        context.device->pushClip(clip);
    }
    forEachActiveChild(node, [&](RectTransform& child) { drawNode(child, &node, world, context); });
    if (clips)
        context.device->popClip();
}

bool Canvas::drawBehaviours(RectTransform& node, const Affine2D& world, const Rect& rect, UIDrawContext& context)
{
    bool clips = false;
    const Rect screen{0.0f, 0.0f, _screenWidth, context.screenHeight};
    forEachBehaviour(node, [&](UIBehaviour& b) {
        context.world = world;
        context.rect = rect;
        // Noted before the off-screen test, so a mask counts even when its own drawing is out of
        // view.
        clips = clips || b.clipsChildren();
        // Tests the bounds of what is drawn rather than the rect, as the two may differ.
        if (!context.deviceBounds(b.drawBounds(rect)).overlaps(screen))
            return;
        if (b.drawsOnTop())
            _deferred.push_back({&b, world, rect});
        else
            b.drawUI(context);
    });
    return clips;
}

UIBehaviour* Canvas::raycast(Vector2 screenPoint)
{
    return raycastNode(rectTransform(), nullptr, rootParentMatrix(), screenPoint);
}

// Tries children before the node itself and later siblings first, the reverse of drawing, so the
// first hit is the top-most.
UIBehaviour* Canvas::raycastNode(RectTransform& node, const RectTransform* parent, const Affine2D& parentWorld,
                                 Vector2 screenPoint)
{
    node.updateLayoutUnder(parent);
    const Affine2D world = parentWorld * node.transform().localMatrix();
    Affine2D inverse;
    // A matrix without an inverse flattens the node to no area, so neither it nor its children can
    // be hit.
    if (!world.invert(inverse))
        return nullptr;
    const Rect rect = node.rect();
    // Testing in the node's own units takes care of rotation and scale. With scale 2 and origin
    // (100, 50), the screen point (120, 60) becomes (10, 5).
    const bool inside = rect.width > 0.0f && rect.height > 0.0f && rect.contains(inverse.apply(screenPoint));
    bool clips = false;
    forEachBehaviour(node, [&](UIBehaviour& b) { clips = clips || b.clipsChildren(); });
    // Children may reach beyond their parent, so a point outside rules them out only when the node
    // clips.
    if (inside || !clips) {
        const std::vector<RectTransform*>& children = node.childRects();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (RectTransform* child = *it; child && child->sceneObject().activeInHierarchy())
                if (UIBehaviour* hit = raycastNode(*child, &node, world, screenPoint))
                    return hit;
    }
    if (!inside)
        return nullptr;
    // The last component draws last, so it is asked first.
    const std::vector<UIBehaviour*>& behaviours = node.uiBehaviours();
    for (auto it = behaviours.rbegin(); it != behaviours.rend(); ++it)
        if (UIBehaviour* b = *it; b->isActiveAndEnabled() && b->isRaycastTarget())
            return b;
    return nullptr;
}
