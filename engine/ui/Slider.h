#pragma once

#include "engine/ui/DragHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

class RectTransform;

// A value between a minimum and a maximum (0..1 by default), left to right. Pressing or dragging
// puts the value under the pointer; each change runs onValueChanged once with the new value.
// The fill rect grows from the left to the value and the handle rect sits on it (both by anchors).
class Slider final : public Selectable, public DragHandler {
public:
    float value() const { return _value; }
    // Clamped to the range (and rounded with whole numbers); runs onValueChanged when it changes.
    void setValue(float value);
    void setValueWithoutNotify(float value);
    float normalizedValue() const;
    void setNormalizedValue(float normalized);
    float minValue() const { return _min; }
    float maxValue() const { return _max; }
    void setRange(float min, float max);
    bool wholeNumbers() const { return _wholeNumbers; }
    void setWholeNumbers(bool whole);
    UIEvent<float>& onValueChanged() { return _onValueChanged; }

    void setFillRect(RectTransform* fill);
    void setHandleRect(RectTransform* handle);

    void onDragBegin(const PointerEvent& event) override;
    void onDragMove(const PointerEvent& event) override;
    void onDragEnd(const PointerEvent& event) override;
    void onActivate() override;

protected:
    void pressed(const PointerEvent& event) override;

private:
    float constrained(float value) const;
    bool set(float value, bool notify);
    void setFromPointer(Vector2 screenPoint);
    void applyLook();

    float _value = 0.0f;
    float _min = 0.0f;
    float _max = 1.0f;
    bool _wholeNumbers = false;
    RectTransform* _fill = nullptr;
    RectTransform* _handle = nullptr;
    UIEvent<float> _onValueChanged;
};
