/*
 * Draws a box, a picture or a pie, depending on the type and fill. drawGraphic sends a partial
 * radial fill to drawRadial and everything else to drawBox, after filledRect has cut the rectangle
 * down for a linear fill. Shapes are worked out in local space, where y grows upwards, and turned
 * into device space by the draw context. fillsView answers without drawing whether the box would
 * cover a view, so its conditions have to follow those of drawBox.
 */
#include "engine/ui/Image.h"

#include "engine/math/MathUtil.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawContext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void Image::setFillAmount(float amount)
{
    // The fill code relies on 0 to 1: more would make a bar longer than its rectangle or a pie of
    // over one turn.
    _fillAmount = MathUtil::clamp01(amount);
}

Rect Image::filledRect(const Rect& rect) const
{
    if (_type != Type::Filled || _fillMethod == FillMethod::Radial360)
        return rect;
    Rect r = rect;
    if (_fillMethod == FillMethod::Horizontal) {
        // An origin of 1 keeps the far edge fixed. A rect from 0 to 200 filled by 0.25 covers 0 to
        // 50 from the left, or 150 to 200 from the right.
        r.width = rect.width * _fillAmount;
        if (_fillOrigin == 1)
            r.x = rect.xMax() - r.width;
    } else {
        r.height = rect.height * _fillAmount;
        if (_fillOrigin == 1)
            r.y = rect.yMax() - r.height;
    }
    return r;
}

bool Image::isRound(const Rect& rect) const
{
    // A 100 by 40 rect is round from a radius of 20 up. The pie then follows an ellipse inside the
    // rect, otherwise the rect's straight edges.
    return _cornerRadius * 2.0f >= std::min(rect.width, rect.height);
}

void Image::drawGraphic(const UIDrawContext& context)
{
    const Color color = drawColor();
    if (_type == Type::Filled && _fillAmount <= 0.0f)
        return;
    // A full pie skips this branch and is drawn by drawBox, as filledRect returns the whole rect
    // for a radial fill.
    if (_type == Type::Filled && _fillMethod == FillMethod::Radial360 && _fillAmount < 1.0f) {
        drawRadial(context, color);
        return;
    }
    drawBox(context, filledRect(context.rect), color);
}

void Image::prepareDraw(RenderSystem& system, float canvasScale)
{
    const Rect& rect = rectTransform().rect();
    // Sizes are handed over in scaled units: a rect 100 wide on a canvas scaled by 1.5 is prepared
    // at 150.
    const float width = rect.width * canvasScale;
    const float height = rect.height * canvasScale;
    if (_sprite && _sprite->texture)
        system.device().prepareTexture(*_sprite->texture, _sprite->source, color(), width, height);
    else if (!_sprite)
        system.device().preparePanel(color(), width, height);
}

void Image::setBackdrop(bool backdrop)
{
    // Setting the same value again must not make the canvases gather for nothing.
    if (backdrop == _backdrop)
        return;
    _backdrop = backdrop;
    RectTransform::uiComponentsChanged();  // the canvases gather their backdrops again
}

bool Image::fillsView(const UIDrawContext& context, const Rect& view) const
{
    // A plain box, as drawBox draws it: no picture, no part fill, no rounded corners, not turned.
    if (_sprite || _type != Type::Simple || Color::toByte(drawColor().a) != 255 || !context.world.isAxisAligned() ||
        context.world.isCollapsed() || _cornerRadius * context.world.scaleY() > 0.5f)
        return false;
    float angle = 0.0f;
    const Rect box = context.deviceBox(context.rect, angle);
    // All four sides must reach the view's edges, since a gap of even part of a pixel would show
    // what was skipped beneath.
    return box.xMin() <= view.xMin() && box.yMin() <= view.yMin() && box.xMax() >= view.xMax() &&
           box.yMax() >= view.yMax();
}

void Image::drawBox(const UIDrawContext& context, const Rect& local, Color color) const
{
    float angle = 0.0f;
    const Rect box = context.deviceBox(local, angle);
    if (box.width <= 0.0f || box.height <= 0.0f)
        return;
    RenderDevice& device = *context.device;
    if (_sprite && _sprite->texture) {
        // A partial fill shows the matching part of the picture, not a squeezed whole.
        const Rect& full = context.rect;
        Rect src = _sprite->source;
        // Guards the divisions below against an empty rectangle.
        if (full.width > 0.0f && full.height > 0.0f) {
            // The crop is the local offset as a share of the full width. For a rect from 0 to 200
            // showing 150 to 200 and a source 64 wide, src moves right by 48 and is 16 wide.
            src.x += (local.x - full.x) / full.width * _sprite->source.width;
            src.width *= local.width / full.width;
            // The source counts y from the top while the local rect counts it from the bottom, so
            // the offset is taken from the upper edges. A bottom quarter skips the first three
            // quarters of the picture.
            src.y += (full.yMax() - local.yMax()) / full.height * _sprite->source.height;
            src.height *= local.height / full.height;
        }
        device.drawTexture(*_sprite->texture, &src, box, color, angle);
        return;
    }
    // The radius never exceeds half of either side, so 999 on a 100 by 40 box becomes 20 and gives
    // a pill. At half a pixel or less the corners are drawn square.
    const float radius = std::min({_cornerRadius * context.world.scaleY(), box.width * 0.5f, box.height * 0.5f});
    if (radius > 0.5f)
        device.fillRoundedRect(box, radius, color, angle);
    else
        device.fillRect(box, color, angle);
}

void Image::drawRadial(const UIDrawContext& context, Color color)
{
    // A pie from the origin side's middle, swept by fillAmount of a turn. Split in quarter turns so
    // every piece stays convex for the device.
    const Rect& r = context.rect;
    const Vector2 centre = r.center();
    const float hw = r.width * 0.5f;
    const float hh = r.height * 0.5f;
    const bool round = isRound(r);
    // Angles run counter-clockwise from the right, in the order bottom, right, top, left.
    constexpr float startAngles[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = startAngles[std::clamp(_fillOrigin, 0, 3)] * MathUtil::Deg2Rad;
    // Clockwise is a negative sweep. A quarter filled clockwise from the top goes from 90 to 0
    // degrees and so covers the upper right.
    const float sweep = _fillAmount * 2.0f * std::numbers::pi_v<float> * (_fillClockwise ? -1.0f : 1.0f);
    auto boundary = [&](float a) {
        const float cs = std::cos(a);
        const float sn = std::sin(a);
        if (round)
            return Vector2{centre.x + cs * hw, centre.y + sn * hh};
        // The ray stops at whichever edge it meets first. With half sizes 50 and 20 at 45 degrees
        // the distances are about 70.7 and 28.3, so the point is 20 across and 20 up. The huge
        // value stands for edges parallel to the ray and also avoids dividing by almost zero.
        const float t = std::min(std::fabs(cs) > 1e-6f ? hw / std::fabs(cs) : 1e9f,
                                 std::fabs(sn) > 1e-6f ? hh / std::fabs(sn) : 1e9f);
        return Vector2{centre.x + cs * t, centre.y + sn * t};
    };
    constexpr float quarter = std::numbers::pi_v<float> * 0.5f;
    constexpr int stepsPerQuarter = 12;
    // A fill of 0.6 is 216 degrees, or 2.4 quarters, so three pieces of 72. The small subtraction
    // keeps rounding from adding a piece when the sweep is an exact number of quarters.
    const int pieces = static_cast<int>(std::ceil(std::fabs(sweep) / quarter - 1e-4f));
    for (int p = 0; p < pieces; ++p) {
        const float a0 = start + sweep * static_cast<float>(p) / static_cast<float>(pieces);
        const float a1 = start + sweep * static_cast<float>(p + 1) / static_cast<float>(pieces);
        _points.clear();
        _points.push_back(context.toDevice(centre));
        if (round) {
            for (int s = 0; s <= stepsPerQuarter; ++s)
                _points.push_back(context.toDevice(boundary(MathUtil::lerp(a0, a1, static_cast<float>(s) / stepsPerQuarter))));
        } else {
            // Straight edges need only their ends and the corners passed on the way.
            _points.push_back(context.toDevice(boundary(a0)));
            constexpr float turn = 2.0f * std::numbers::pi_v<float>;
            const float c = std::atan2(hh, hw);
            // Angles of the four corners, counter-clockwise from the upper right, within one turn
            // from 0.
            const float corners[4] = {c, turn * 0.5f - c, turn * 0.5f + c, turn - c};
            const float lo = std::min(a0, a1);
            const float hi = std::max(a0, a1);
            float found[4];
            int count = 0;
            // Start plus sweep can run from -450 to 540 degrees, so the corners are also tried
            // whole turns away.
            for (int m = -2; m <= 2; ++m)
                for (float corner : corners) {
                    const float a = corner + turn * static_cast<float>(m);
                    // Strict comparisons leave out a corner lying exactly on an end, which is
                    // added as a0 or a1 anyway.
                    if (a > lo && a < hi && count < 4)
                        found[count++] = a;
                }
            std::sort(found, found + count);
            // The outline has to run from a0 to a1, which for a clockwise sweep means falling
            // angles.
            if (sweep < 0.0f)
                std::reverse(found, found + count);
            for (int k = 0; k < count; ++k)
                _points.push_back(context.toDevice(boundary(found[k])));
            _points.push_back(context.toDevice(boundary(a1)));
        }
        context.device->fillConvexPolygon(_points, color);
    }
}
