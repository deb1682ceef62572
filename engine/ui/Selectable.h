#pragma once

#include "engine/math/Color.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/UIBehaviour.h"

class Graphic;

// The common part of the controls: an interactable switch and the look of its states. The state
// tints multiply into the target graphic's colour, so the colour the game sets stays its own.
class Selectable : public UIBehaviour, public PointerDownHandler, public PointerUpHandler {
public:
    struct ColorBlock {
        Color normal;
        Color pressed;
        Color disabled;
    };
    static constexpr ColorBlock DefaultColors{Color::white(), Color(0.72f, 0.72f, 0.72f, 1.0f),
                                              Color(0.55f, 0.55f, 0.6f, 0.7f)};

    bool interactable() const { return _interactable; }
    void setInteractable(bool interactable);
    Graphic* targetGraphic() const { return _targetGraphic; }
    void setTargetGraphic(Graphic* graphic);
    const ColorBlock& colors() const { return _colors; }
    void setColors(const ColorBlock& colors);
    bool isPressed() const { return _pressed; }
    // Interactable, and on an active object with this component enabled.
    bool isInteractable() const { return _interactable && isActiveAndEnabled(); }

    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onActivate() override;
    void onDeactivate() override;

protected:
    // A hook for subclasses, after the pressed look was applied.
    virtual void pressed(const PointerEvent& /*event*/) {}
    void applyTint();

private:
    Graphic* _targetGraphic = nullptr;
    ColorBlock _colors = DefaultColors;
    bool _interactable = true;
    bool _pressed = false;
};
