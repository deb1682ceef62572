/*
 * Tracks whether a control is pressed and usable, and keeps its graphic's tint in step by calling
 * applyTint after each change of state, colours or graphic.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/Graphic.h"

void Selectable::setInteractable(bool interactable)
{
    if (interactable == _interactable)
        return;
    _interactable = interactable;
    // Released here so that it does not look pressed when switched on again.
    if (!interactable)
        _pressed = false;
    applyTint();
}

void Selectable::setTargetGraphic(Graphic* graphic)
{
    // Takes the tint off the old graphic, which would otherwise keep the look of its last state.
    if (_targetGraphic && _targetGraphic != graphic)
        _targetGraphic->setStateTint(Color::white());
    _targetGraphic = graphic;
    applyTint();
}

void Selectable::setColors(const ColorBlock& colors)
{
    _colors = colors;
    applyTint();
}

void Selectable::applyTint()
{
    if (!_targetGraphic)
        return;
    _targetGraphic->setStateTint(!_interactable ? _colors.disabled : _pressed ? _colors.pressed : _colors.normal);
}

void Selectable::onPointerDown(const PointerEvent& event)
{
    if (!isInteractable())
        return;
    _pressed = true;
    applyTint();
    pressed(event);
}

void Selectable::onPointerUp(const PointerEvent&)
{
    _pressed = false;
    applyTint();
}

void Selectable::onActivate()
{
    applyTint();
}

void Selectable::onDeactivate()
{
    // A control hidden mid-press would otherwise come back looking pressed.
    _pressed = false;
    applyTint();
}
