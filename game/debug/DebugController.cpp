/*
 * Builds six anchored panels under the debug root and moves overlays between them. onCreate makes
 * the panels, all inactive, so it must run before SetAnchorPosition, which looks them up by
 * anchor. SetAnchorPosition wakes the target panel, reparents the overlay and then switches off
 * whichever panels are left empty. Showing or hiding the overlays acts on the root alone, so each
 * panel keeps its own active state meanwhile.
 */
#include "game/debug/DebugController.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/debug/DebugFPS.h"
#include "game/debug/DebugScreen.h"
#include "game/util/UIRectExtension.h"
#include "game/util/Vector2Extension.h"
#include "game/util/Vector3Extension.h"

namespace {

using Anchor = DebugController::AnchorType;

// What differs from panel to panel. The table is indexed by AnchorType, so its rows must stay in
// the enum's order.
struct Panel {
    const char* name;
    void (*setAnchor)(RectTransform&);
    Vector2 pivot;
};

// By anchor, in the order the panels are made.
const Panel panels[DebugController::AnchorCount] = {
    {"Top Left", UIRectExtension::SetTopLeftAnchor, {0.0f, 1.0f}},
    {"Top Center", UIRectExtension::SetTopCenterAnchor, {0.5f, 1.0f}},
    {"Top Right", UIRectExtension::SetTopRightAnchor, {1.0f, 1.0f}},
    {"Bottom Left", UIRectExtension::SetBottomLeftAnchor, {0.0f, 0.0f}},
    {"Bottom Center", UIRectExtension::SetBottomCenterAnchor, {0.5f, 0.0f}},
    {"Bottom Right", UIRectExtension::SetBottomRightAnchor, {1.0f, 0.0f}},
};

// Also in AnchorType order; these are the names the state dump shows, while the panel objects use
// the spaced ones above.
constexpr const char* AnchorNames[DebugController::AnchorCount] = {"TopLeft",    "TopCenter",    "TopRight",
                                                                   "BottomLeft", "BottomCenter", "BottomRight"};

constexpr float PanelPadding = 2.0f;
constexpr float PanelSpacing = 1.0f;

}  // namespace

DebugController::DebugController(const SceneSettings& settings)
    : _displayBackgrounds(settings.displayBackgrounds),
      _debugGO(settings.debugGO),
      _overlaysShown(settings.overlaysShown),
      _topInset(settings.topInset),
      _bottomInset(settings.bottomInset),
      _backgroundColor(0.0f, 0.0f, 0.0f, settings.backgroundAlpha)
{
}

const char* DebugController::AnchorName(AnchorType anchor)
{
    const auto index = static_cast<size_t>(anchor);
    // A value outside the enum falls back to "TopLeft"; a negative one does too, since the cast
    // makes it a huge index.
    return index < std::size(AnchorNames) ? AnchorNames[index] : "TopLeft";
}

DebugController::AnchorType DebugController::OppositeAnchor(AnchorType anchor)
{
    switch (anchor) {
    case Anchor::TopLeft:
        return Anchor::TopRight;
    case Anchor::TopRight:
        return Anchor::TopLeft;
    case Anchor::BottomLeft:
        return Anchor::BottomRight;
    case Anchor::BottomRight:
        return Anchor::BottomLeft;
    case Anchor::TopCenter:
    case Anchor::BottomCenter:
        // The centres have no opposite side and fall through to return themselves.
        break;
    }
    return anchor;
}

void DebugController::onCreate()
{
    if (!claimInstance())
        return;
    sceneObject().dontDestroyOnLoad();
    // The root may come without a RectTransform; one is added, since the panels are laid out
    // against it.
    _debugRect = _debugGO->getComponent<RectTransform>();
    if (!_debugRect)
        _debugRect = &_debugGO->addComponent<RectTransform>();
    UIRectExtension::SetStretchStretchAnchor(*_debugRect);
    _debugRect->setPivot(Vector2Extension::half);
    // With stretched anchors the offsets count from the parent's edges, so the top inset is
    // negated to move that edge down. A bottom inset of 20 and a top inset of 40 leave the root 60
    // units shorter than its parent.
    _debugRect->setOffsets({0.0f, _bottomInset}, {0.0f, -_topInset});
    _debugRect->setLocalScale(Vector3Extension::one);
    for (int i = 0; i < AnchorCount; ++i)
        createPanel(static_cast<AnchorType>(i));
    for (int i = 0; i < AnchorCount; ++i) {
        _panelImages[static_cast<size_t>(i)]->setEnabled(_displayBackgrounds);
        // The panels hold nothing yet; SetAnchorPosition activates one when an overlay arrives.
        _panelObjects[static_cast<size_t>(i)]->setActive(false);
    }
    _debugGO->setActive(_overlaysShown);
    publishState();
}

// The overlays are looked up here and not in onCreate; either pointer may stay null, and the state
// dump then leaves that entry out.
void DebugController::onBegin()
{
    _debugScreen = getComponent<DebugScreen>();
    _debugFPS = getComponent<DebugFPS>();
}

// Creates the panel's object with its layout, size fitter and background, and files all three
// pointers under the anchor's index, where PanelObject and PanelRect expect them.
void DebugController::createPanel(AnchorType anchor)
{
    const auto index = static_cast<size_t>(anchor);
    const Panel& panel = panels[index];
    SceneObject& object = sceneObject().scene().createObject(panel.name, &_debugGO->transform());
    RectTransform& rect = object.addComponent<RectTransform>();
    panel.setAnchor(rect);
    // The pivot lies on the same corner or edge as the anchor, so at position zero the panel grows
    // inwards as its contents grow. Top Right, with pivot (1, 1), keeps its top and right edges in
    // place and extends left and down.
    rect.setPivot(panel.pivot);
    rect.setAnchoredPosition(Vector2Extension::zero);
    VerticalLayoutGroup& layout = object.addComponent<VerticalLayoutGroup>();
    layout.setPadding({PanelPadding, PanelPadding, PanelPadding, PanelPadding});
    layout.setSpacing(PanelSpacing);
    layout.setChildAlignment(VerticalLayoutGroup::Alignment::UpperLeft);
    layout.setStretchWidth(true);
    layout.setStretchHeight(true);
    ContentSizeFitter& fitter = object.addComponent<ContentSizeFitter>();
    fitter.setHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter.setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Image& image = object.addComponent<Image>();
    image.setColor(_backgroundColor);
    // The overlay on it takes the taps; the panel itself lets them through.
    image.setRaycastTarget(false);
    _panelObjects[index] = &object;
    _panelRects[index] = &rect;
    _panelImages[index] = &image;
}

// The key toggles the root's active flag and not this component's object, so tick can still see
// the next press while the overlays are hidden.
void DebugController::tick()
{
    if (Input::getKeyDown(Input::KeyCode::F3))
        SetOverlaysShown(!OverlaysShown());
}

void DebugController::SetAnchorPosition(AnchorType anchor, RectTransform& rect)
{
    SceneObject& panel = PanelObject(anchor);
    if (!panel.activeSelf())
        panel.setActive(true);
    rect.transform().setParent(&panel.transform(), false);
    // Runs after the move, because only then is the panel the overlay came from empty. The target
    // now has a child and stays active.
    deactivateEmptyPanels();
}

// Moves the rect through the other overload, then aligns the label. The text sits at the top of
// its rect in the bottom row as well.
void DebugController::SetAnchorPosition(AnchorType anchor, RectTransform& rect, Text& text)
{
    SetAnchorPosition(anchor, rect);
    const bool left = anchor == Anchor::TopLeft || anchor == Anchor::BottomLeft || anchor == Anchor::BottomCenter;
    text.setAlignment(left ? Text::HorizontalAlignment::Left : Text::HorizontalAlignment::Right,
                      Text::VerticalAlignment::Top);
}

void DebugController::deactivateEmptyPanels()
{
    for (SceneObject* panel : _panelObjects)
        if (panel->transform().childCount() == 0)
            panel->setActive(false);
}

bool DebugController::OverlaysShown() const { return _debugGO->activeSelf(); }

void DebugController::SetOverlaysShown(bool shown) { _debugGO->setActive(shown); }

void DebugController::publishState()
{
    using Json = nlohmann::ordered_json;
    StateRegistry& state = Engine::instance()->state();
    state.publish("debug.shown", this, [this] { return OverlaysShown(); });
    state.publish("debug.anchors", this, [this] {
        Json anchors = Json::object();
        if (_debugFPS)
            anchors["fps"] = AnchorName(_debugFPS->Anchor());
        if (_debugScreen)
            anchors["screen"] = AnchorName(_debugScreen->Anchor());
        return anchors;
    });
}
