/*
 * Turns a screen size into the pixels per canvas unit, either as a constant or by comparing the
 * screen with a reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/math/MathUtil.h"

#include <cmath>

void CanvasScaler::setMatchWidthOrHeight(float match)
{
    _match = MathUtil::clamp01(match);
}

float CanvasScaler::scaleFactorFor(Vector2 screenSize) const
{
    // The canvas divides by this factor, so zero or less becomes 1.
    if (_scaleMode == ScaleMode::ConstantPixelSize)
        return _constantScaleFactor > 0.0f ? _constantScaleFactor : 1.0f;
    return scaleWithScreenSize(screenSize, _referenceResolution, _match);
}

float CanvasScaler::scaleWithScreenSize(Vector2 screenSize, Vector2 referenceResolution, float match)
{
    // A degenerate screen or reference (a minimised window) keeps the identity rather than 0 or inf.
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
        return 1.0f;
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    // A screen of 2160 by 1920 against 1080 by 1920 gives logs 1 and 0; match 0.5 blends them to
    // 0.5, a factor of about 1.41.
    return std::exp2(MathUtil::lerp(logWidth, logHeight, MathUtil::clamp01(match)));
}
