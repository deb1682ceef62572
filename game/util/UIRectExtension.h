#pragma once

#include "engine/math/Vector2.h"

class RectTransform;

// Anchor presets and a pivot change for UI rects. Each preset sets the anchor minimum and maximum
// (fractions of the parent) and nothing else; SetPivot moves the pivot but shifts the rect back so
// it stays where it is on the screen, also when it is scaled or turned.
class UIRectExtension {
public:
    static void SetPivot(RectTransform& rect, Vector2 pivot);

    static void SetTopLeftAnchor(RectTransform& rect);
    static void SetTopCenterAnchor(RectTransform& rect);
    static void SetTopRightAnchor(RectTransform& rect);
    static void SetTopStretchAnchor(RectTransform& rect);
    static void SetMiddleLeftAnchor(RectTransform& rect);
    static void SetMiddleCenterAnchor(RectTransform& rect);
    static void SetMiddleRightAnchor(RectTransform& rect);
    static void SetMiddleStretchAnchor(RectTransform& rect);
    static void SetBottomLeftAnchor(RectTransform& rect);
    static void SetBottomCenterAnchor(RectTransform& rect);
    static void SetBottomRightAnchor(RectTransform& rect);
    static void SetBottomStretchAnchor(RectTransform& rect);
    static void SetStretchLeftAnchor(RectTransform& rect);
    static void SetStretchCenterAnchor(RectTransform& rect);
    static void SetStretchRightAnchor(RectTransform& rect);
    static void SetStretchStretchAnchor(RectTransform& rect);
};
