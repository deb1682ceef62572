#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

// A pressable control. onClick runs once per click while interactable; onPress runs when the
// pointer goes down on it, with the pointer's screen position (a ripple starts there).
class Button final : public Selectable, public PointerClickHandler {
public:
    UIEvent<>& onClick() { return _onClick; }
    UIEvent<Vector2>& onPress() { return _onPress; }

    // Clicks from code (a test, a keyboard shortcut): the same as a tap, including the checks.
    void click();

    void onPointerClick(const PointerEvent& event) override;

protected:
    void pressed(const PointerEvent& event) override;

private:
    UIEvent<> _onClick;
    UIEvent<Vector2> _onPress;
};
