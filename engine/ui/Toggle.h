#pragma once

#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

class RectTransform;

// An on/off control. A click flips it and runs onValueChanged once with the new state. Its look:
// an optional check graphic shown while on, an optional knob moved to the right end while on and
// the left end while off (a switch), and optional track colours for the target graphic.
class Toggle final : public Selectable, public PointerClickHandler {
public:
    bool isOn() const { return _isOn; }
    // Runs onValueChanged when the state changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    UIEvent<bool>& onValueChanged() { return _onValueChanged; }

    void setCheckGraphic(Graphic* graphic);
    // The knob sits `inset` in from the end it is at.
    void setKnob(RectTransform* knob, float inset = 0.0f);
    void setTrackColors(Color on, Color off);

    void onPointerClick(const PointerEvent& event) override;
    void onActivate() override;

private:
    void applyLook();

    bool _isOn = false;
    Graphic* _check = nullptr;
    RectTransform* _knob = nullptr;
    float _knobInset = 0.0f;
    bool _trackColors = false;
    Color _onColor = Color::white();
    Color _offColor = Color::white();
    UIEvent<bool> _onValueChanged;
};
