#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"

#include <vector>

struct Sprite;

// A flat shape or a picture filling its rectangle: solid colour with optional rounded corners (a
// radius of half the shorter side makes a pill or a circle), or a sprite tinted by the colour.
// Filled images show only part of themselves, for progress bars and timers: horizontally or
// vertically from one edge, or radially (a pie) from one side, by fillAmount 0..1.
class Image final : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    Image() : Graphic(true) {}

    const Sprite* sprite() const { return _sprite; }
    void setSprite(const Sprite* sprite) { _sprite = sprite; }
    float cornerRadius() const { return _cornerRadius; }
    void setCornerRadius(float radius) { _cornerRadius = radius < 0.0f ? 0.0f : radius; }

    Type type() const { return _type; }
    void setType(Type type) { _type = type; }
    FillMethod fillMethod() const { return _fillMethod; }
    void setFillMethod(FillMethod method) { _fillMethod = method; }
    FillOrigin fillOrigin() const { return _fillOrigin; }
    void setFillOrigin(FillOrigin origin) { _fillOrigin = origin; }
    bool fillClockwise() const { return _fillClockwise; }
    void setFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
    float fillAmount() const { return _fillAmount; }
    void setFillAmount(float amount);

    // An opaque backdrop over whole screens: while it fills the view, the canvas skips what it would
    // draw before it (overlays there too) and the render system the world and the layers beneath.
    void setBackdrop(bool backdrop);
    bool isBackdrop() const override { return _backdrop; }
    bool fillsView(const UIDrawContext& context, const Rect& view) const override;

    // The part of the rectangle a linear fill covers (local space); the whole rect when not filled.
    Rect filledRect(const Rect& rect) const;

    // What the first draw would make is made here, not in the frame that first shows the image: the
    // copy of its picture for its tint and size, or the panel a large translucent box is drawn from
    // (a pop-up's dimmed backdrop).
    void prepareDraw(RenderSystem& system, float canvasScale) override;

protected:
    void drawGraphic(const UIDrawContext& context) override;

private:
    void drawBox(const UIDrawContext& context, const Rect& local, Color color) const;
    void drawRadial(const UIDrawContext& context, Color color);
    bool isRound(const Rect& rect) const;

    const Sprite* _sprite = nullptr;
    float _cornerRadius = 0.0f;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    FillOrigin _fillOrigin = 0;
    bool _fillClockwise = true;
    float _fillAmount = 1.0f;
    bool _backdrop = false;
    std::vector<Vector2> _points;  // radial fill outline, reused
};
