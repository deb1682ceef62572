#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "engine/math/Color.h"

#include <array>

class DebugFPS;
class DebugScreen;
class Image;
class RectTransform;
class SceneObject;
class Text;

// Places the debug overlays (DebugFPS, DebugScreen on the same object) in six corner and edge
// panels of a debug canvas above everything. A panel is only active while it holds an overlay and
// sizes itself to its contents. The whole debug canvas can be hidden; F3 shows or hides it.
class DebugController : public Component, public Singleton<DebugController> {
public:
    // Values above TopRight are the bottom row.
    enum class AnchorType {
        TopLeft = 0,
        TopCenter = 1,
        TopRight = 2,
        BottomLeft = 3,
        BottomCenter = 4,
        BottomRight = 5,
    };
    static constexpr int AnchorCount = 6;

    // Scene data. The debug root sits under a canvas that is a child of this object.
    struct SceneSettings {
        bool displayBackgrounds = true;
        float backgroundAlpha = 0.35f;
        SceneObject* debugGO = nullptr;
        // Whether the overlays are on screen from the start.
        bool overlaysShown = true;
        // How far the panels keep from the top and the bottom edge, in the debug canvas's units,
        // so that they stay clear of the game's own text there.
        float topInset = 0.0f;
        float bottomInset = 0.0f;
    };

    explicit DebugController(const SceneSettings& settings);

    static const char* AnchorName(AnchorType anchor);
    static bool IsBottom(AnchorType anchor)
    {
        return static_cast<int>(anchor) > static_cast<int>(AnchorType::TopRight);
    }
    // TopLeft <-> TopRight, BottomLeft <-> BottomRight; the centres stay.
    static AnchorType OppositeAnchor(AnchorType anchor);

    void onCreate() override;
    void onBegin() override;
    // F3 shows or hides the overlays.
    void tick() override;

    // Puts an overlay's rect into the panel of an anchor; with its label, aligns the text to the side.
    void SetAnchorPosition(AnchorType anchor, RectTransform& rect);
    void SetAnchorPosition(AnchorType anchor, RectTransform& rect, Text& text);

    bool OverlaysShown() const;
    void SetOverlaysShown(bool shown);

    RectTransform& PanelRect(AnchorType anchor) const { return *_panelRects[static_cast<size_t>(anchor)]; }
    SceneObject& PanelObject(AnchorType anchor) const { return *_panelObjects[static_cast<size_t>(anchor)]; }

private:
    void createPanel(AnchorType anchor);
    // Deactivates every panel that holds no overlay.
    void deactivateEmptyPanels();
    void publishState();

    bool _displayBackgrounds;
    SceneObject* _debugGO;
    bool _overlaysShown;
    float _topInset;
    float _bottomInset;
    Color _backgroundColor;
    // The six panels by anchor: "Top Left" ... "Bottom Right".
    std::array<SceneObject*, AnchorCount> _panelObjects{};
    std::array<RectTransform*, AnchorCount> _panelRects{};
    std::array<Image*, AnchorCount> _panelImages{};
    RectTransform* _debugRect = nullptr;
    DebugScreen* _debugScreen = nullptr;
    DebugFPS* _debugFPS = nullptr;
};
