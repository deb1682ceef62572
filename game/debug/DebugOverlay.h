#pragma once

#include "engine/core/Component.h"
#include "game/debug/DebugController.h"

#include <string>

class RectTransform;
class Text;

// What the two debug overlays share: a label on its own object in the debug controller's panel of
// its anchor, and a tap on it that flips the anchor to the other side (the move follows on the next
// tick). The debug controller must be on the same object, created before the overlay.
class DebugOverlay : public Component {
public:
    using AnchorType = DebugController::AnchorType;

    AnchorType Anchor() const { return _anchor; }
    // TopLeft <-> TopRight, BottomLeft <-> BottomRight; the centres stay.
    void ChangeAnchorPosition();
    const Text* Label() const { return _text; }

protected:
    // atScreenEdge: the overlay keeps to the screen's edge of its panel (first at the top, last at
    // the bottom) rather than to its middle.
    DebugOverlay(AnchorType anchor, std::string fontAsset, bool atScreenEdge);

    // Makes the overlay's object with its rect, button and label and places it; false when the
    // component is disabled or there is no debug controller.
    bool createOverlay(const char* name, float fontSize);
    // Places the overlay again when its anchor changed since it was last placed.
    void followAnchor();
    bool created() const { return _text != nullptr; }
    bool hasFont() const { return !_fontAsset.empty(); }
    Text& label() { return *_text; }

private:
    void place();

    AnchorType _anchor;
    AnchorType _previousAnchor;
    std::string _fontAsset;  // empty: the default font
    bool _atScreenEdge;
    RectTransform* _rect = nullptr;
    Text* _text = nullptr;
    DebugController* _debugController = nullptr;
};
