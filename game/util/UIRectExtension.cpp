/*
 * Changes a rect's layout settings in place. The presets are plain calls to setAnchors with a
 * minimum and a maximum corner, where x runs from left to right and y from bottom to top. Equal
 * corners pin the rect to one point of the parent; corners that differ on an axis make it stretch
 * along that axis. SetPivot is the one that also corrects the position.
 */
#include "game/util/UIRectExtension.h"

#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

void UIRectExtension::SetPivot(RectTransform& rect, Vector2 pivot)
{
    // Old pivot minus new, so it has to be read before setPivot. For a rect 100 wide, unscaled and
    // unturned, going from pivot x 0.5 to 0 gives an offset of 50, and the position moves 50 to
    // the left, to where the left edge already was.
    const Vector2 delta = rect.pivot() - pivot;
    const Vector3 scale = rect.localScale();
    const float sx = delta.x * rect.sizeDelta().x * scale.x;
    const float sy = delta.y * rect.sizeDelta().y * scale.y;
    const float theta = rect.transform().rotation() * MathUtil::Deg2Rad;
    // The offset is measured along the rect's own axes, so it is turned by the rect's angle before
    // it is taken off the position.
    const Vector3 offset{sx * std::cos(theta) - sy * std::sin(theta), sx * std::sin(theta) + sy * std::cos(theta), 0.0f};
    rect.setPivot(pivot);
    rect.setLocalPosition(rect.localPosition() - offset);
}

void UIRectExtension::SetTopLeftAnchor(RectTransform& rect) { rect.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f}); }
void UIRectExtension::SetTopCenterAnchor(RectTransform& rect) { rect.setAnchors({0.5f, 1.0f}, {0.5f, 1.0f}); }
void UIRectExtension::SetTopRightAnchor(RectTransform& rect) { rect.setAnchors({1.0f, 1.0f}, {1.0f, 1.0f}); }
// x spans 0 to 1 while y stays at 1: stretched in width only.
void UIRectExtension::SetTopStretchAnchor(RectTransform& rect) { rect.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f}); }
void UIRectExtension::SetMiddleLeftAnchor(RectTransform& rect) { rect.setAnchors({0.0f, 0.5f}, {0.0f, 0.5f}); }
void UIRectExtension::SetMiddleCenterAnchor(RectTransform& rect) { rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f}); }
void UIRectExtension::SetMiddleRightAnchor(RectTransform& rect) { rect.setAnchors({1.0f, 0.5f}, {1.0f, 0.5f}); }
void UIRectExtension::SetMiddleStretchAnchor(RectTransform& rect) { rect.setAnchors({0.0f, 0.5f}, {1.0f, 0.5f}); }
void UIRectExtension::SetBottomLeftAnchor(RectTransform& rect) { rect.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f}); }
void UIRectExtension::SetBottomCenterAnchor(RectTransform& rect) { rect.setAnchors({0.5f, 0.0f}, {0.5f, 0.0f}); }
void UIRectExtension::SetBottomRightAnchor(RectTransform& rect) { rect.setAnchors({1.0f, 0.0f}, {1.0f, 0.0f}); }
void UIRectExtension::SetBottomStretchAnchor(RectTransform& rect) { rect.setAnchors({0.0f, 0.0f}, {1.0f, 0.0f}); }
// Here y spans 0 to 1 and x stays fixed: stretched in height only.
void UIRectExtension::SetStretchLeftAnchor(RectTransform& rect) { rect.setAnchors({0.0f, 0.0f}, {0.0f, 1.0f}); }
void UIRectExtension::SetStretchCenterAnchor(RectTransform& rect) { rect.setAnchors({0.5f, 0.0f}, {0.5f, 1.0f}); }
void UIRectExtension::SetStretchRightAnchor(RectTransform& rect) { rect.setAnchors({1.0f, 0.0f}, {1.0f, 1.0f}); }
void UIRectExtension::SetStretchStretchAnchor(RectTransform& rect) { rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f}); }
