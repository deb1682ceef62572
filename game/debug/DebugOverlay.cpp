/*
 * Builds a tappable label and keeps it in the panel of its anchor. A tap changes just _anchor; the
 * move happens when the derived overlay calls followAnchor, which compares it with the anchor last
 * placed.
 */
#include "game/debug/DebugOverlay.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

DebugOverlay::DebugOverlay(AnchorType anchor, std::string fontAsset, bool atScreenEdge)
    : _anchor(anchor), _previousAnchor(anchor), _fontAsset(std::move(fontAsset)), _atScreenEdge(atScreenEdge)
{
}

bool DebugOverlay::createOverlay(const char* name, float fontSize)
{
    // The checks come before the object is made, so a refusal leaves nothing behind and _text
    // stays null.
    if (!enabled())
        return false;
    _debugController = getComponent<DebugController>();
    if (!_debugController)
        return false;
    SceneObject& object = sceneObject().scene().createObject(name);
    _rect = &object.addComponent<RectTransform>();
    object.addComponent<Button>().onClick().addListener([this] { ChangeAnchorPosition(); });
    _text = &object.addComponent<Text>();
    if (hasFont())
        _text->setFont(_fontAsset);
    _text->setWrap(false);
    _text->setFontSize(fontSize);
    _text->setOverlay(true);
    // The label is what a tap lands on.
    _text->setRaycastTarget(true);
    place();
    return true;
}

void DebugOverlay::followAnchor()
{
    if (_anchor != _previousAnchor)
        place();
}

void DebugOverlay::place()
{
    _debugController->SetAnchorPosition(_anchor, *_rect, *_text);
    // Last when both are true or both false: an edge overlay at the bottom, or an inner one at the
    // top. The other two cases go first.
    if (DebugController::IsBottom(_anchor) == _atScreenEdge)
        _rect->setAsLastSibling();
    else
        _rect->setAsFirstSibling();
    _previousAnchor = _anchor;
}

void DebugOverlay::ChangeAnchorPosition()
{
    if (enabled())
        _anchor = DebugController::OppositeAnchor(_anchor);
}
