#pragma once

#include "engine/math/Color.h"
#include "engine/ui/UIBehaviour.h"

// Something a canvas draws: a colour with alpha, a switch for receiving pointer hits, and a state
// tint that widgets (pressed, disabled) multiply in without touching the colour the game set.
class Graphic : public UIBehaviour {
public:
    Color color() const { return _color; }
    void setColor(Color color) { _color = color; }
    float alpha() const { return _color.a; }
    void setAlpha(float alpha) { _color.a = alpha; }
    Color stateTint() const { return _stateTint; }
    void setStateTint(Color tint) { _stateTint = tint; }
    Color drawColor() const { return _color * _stateTint; }

    bool raycastTarget() const { return _raycastTarget; }
    void setRaycastTarget(bool target) { _raycastTarget = target; }
    bool isRaycastTarget() const override { return _raycastTarget; }

    void drawUI(const UIDrawContext& context) override;

protected:
    explicit Graphic(bool raycastTarget) : _raycastTarget(raycastTarget) {}
    virtual void drawGraphic(const UIDrawContext& context) = 0;

private:
    Color _color = Color::white();
    Color _stateTint = Color::white();
    bool _raycastTarget;
};
