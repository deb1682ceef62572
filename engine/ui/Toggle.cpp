/*
 * Holds an on/off state and shows it through applyLook, which runs after each change made here, so
 * the optional parts may be attached in any order. A click goes through setIsOn, the one path that
 * invokes the event.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

void Toggle::setIsOn(bool on)
{
    if (on == _isOn)
        return;
    // The look is updated first, so listeners find the toggle already in its new state.
    setIsOnWithoutNotify(on);
    _onValueChanged.invoke(_isOn);
}

void Toggle::setIsOnWithoutNotify(bool on)
{
    _isOn = on;
    applyLook();
}

void Toggle::setCheckGraphic(Graphic* graphic)
{
    _check = graphic;
    applyLook();
}

void Toggle::setKnob(RectTransform* knob, float inset)
{
    _knob = knob;
    _knobInset = inset;
    applyLook();
}

void Toggle::setTrackColors(Color on, Color off)
{
    _trackColors = true;
    _onColor = on;
    _offColor = off;
    applyLook();
}

void Toggle::onPointerClick(const PointerEvent&)
{
    if (isInteractable())
        setIsOn(!_isOn);
}

void Toggle::onActivate()
{
    Selectable::onActivate();
    applyLook();
}

void Toggle::applyLook()
{
    if (_check)
        _check->setAlpha(_isOn ? 1.0f : 0.0f);
    if (_knob) {
        // Anchors and pivot switch ends together, so an inset of 8 means +8 at the left end and -8
        // at the right.
        const float end = _isOn ? 1.0f : 0.0f;
        const Vector2 min = _knob->anchorMin();
        const Vector2 max = _knob->anchorMax();
        _knob->setAnchors({end, min.y}, {end, max.y});
        _knob->setPivot({end, _knob->pivot().y});
        _knob->setAnchoredPosition({_isOn ? -_knobInset : _knobInset, _knob->anchoredPosition().y});
    }
    if (_trackColors && targetGraphic())
        targetGraphic()->setColor(_isOn ? _onColor : _offColor);
}
