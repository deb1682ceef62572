/*
 * Keeps a number inside a range and shows it through the anchors of two rects. Presses and drags
 * go through setFromPointer and setNormalizedValue to set, which constrains the value, refreshes
 * the look and then notifies; a value that comes out unchanged stops there.
 */
#include "engine/ui/Slider.h"

#include "engine/core/SceneObject.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

float Slider::constrained(float value) const
{
    // std::clamp needs its low bound first, so a range given as 10..0 is ordered here;
    // normalizedValue still runs from 10 to 0.
    value = std::clamp(value, std::min(_min, _max), std::max(_min, _max));
    return _wholeNumbers ? std::round(value) : value;
}

bool Slider::set(float value, bool notify)
{
    const float v = constrained(value);
    if (v == _value)
        return false;
    _value = v;
    applyLook();
    if (notify)
        _onValueChanged.invoke(_value);
    return true;
}

void Slider::setValue(float value)
{
    set(value, true);
}

void Slider::setValueWithoutNotify(float value)
{
    set(value, false);
}

float Slider::normalizedValue() const
{
    return _max == _min ? 0.0f : (_value - _min) / (_max - _min);
}

void Slider::setNormalizedValue(float normalized)
{
    setValue(MathUtil::lerp(_min, _max, MathUtil::clamp01(normalized)));
}

void Slider::setRange(float min, float max)
{
    _min = min;
    _max = max;
    set(_value, true);
    // The value may stay while its share changes: 5 goes from 0.5 to 0.25 when 0..10 becomes
    // 0..20.
    applyLook();
}

void Slider::setWholeNumbers(bool whole)
{
    _wholeNumbers = whole;
    set(_value, true);
}

void Slider::setFillRect(RectTransform* fill)
{
    _fill = fill;
    applyLook();
}

void Slider::setHandleRect(RectTransform* handle)
{
    _handle = handle;
    applyLook();
}

void Slider::pressed(const PointerEvent& event)
{
    setFromPointer(event.position);
}

void Slider::onDragBegin(const PointerEvent& event)
{
    if (isInteractable())
        setFromPointer(event.position);
}

void Slider::onDragMove(const PointerEvent& event)
{
    if (isInteractable())
        setFromPointer(event.position);
}

void Slider::onDragEnd(const PointerEvent&) {}

void Slider::onActivate()
{
    Selectable::onActivate();
    applyLook();
}

void Slider::setFromPointer(Vector2 screenPoint)
{
    // The area the handle travels in: the handle's parent, else the fill's, else the slider itself.
    RectTransform* area = nullptr;
    // Anchors are fractions of the parent, so the parent is what the pointer is measured against.
    for (RectTransform* r : {_handle, _fill})
        if (!area && r)
            area = r->parentRect();
    if (!area)
        area = &rectTransform();
    Vector2 local;
    if (!area->screenPointToLocalPoint(screenPoint, local))
        return;
    const Rect r = area->rect();
    if (r.width <= 0.0f)
        return;
    // In an area that starts at -100 and is 200 wide, a local x of 50 gives 0.75;
    // setNormalizedValue clamps points outside to the ends.
    setNormalizedValue((local.x - r.x) / r.width);
}

void Slider::applyLook()
{
    const float t = normalizedValue();
    if (_fill) {
        _fill->setAnchorMin({0.0f, _fill->anchorMin().y});
        _fill->setAnchorMax({t, _fill->anchorMax().y});
    }
    if (_handle) {
        _handle->setAnchorMin({t, _handle->anchorMin().y});
        _handle->setAnchorMax({t, _handle->anchorMax().y});
    }
}
