#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

// Decides how many screen pixels one canvas unit takes. With ScaleWithScreenSize the canvas keeps
// the proportions of a reference resolution: the factor blends the width ratio and the height
// ratio logarithmically by matchWidthOrHeight (0 follows the width, 1 the height, 0.5 both
// equally, so swapping the reference's width and height gives the same factor).
class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode scaleMode() const { return _scaleMode; }
    void setScaleMode(ScaleMode mode) { _scaleMode = mode; }
    Vector2 referenceResolution() const { return _referenceResolution; }
    void setReferenceResolution(Vector2 resolution) { _referenceResolution = resolution; }
    float matchWidthOrHeight() const { return _match; }
    void setMatchWidthOrHeight(float match);
    // The factor of ConstantPixelSize.
    float constantScaleFactor() const { return _constantScaleFactor; }
    void setConstantScaleFactor(float factor) { _constantScaleFactor = factor; }

    float scaleFactorFor(Vector2 screenSize) const;
    static float scaleWithScreenSize(Vector2 screenSize, Vector2 referenceResolution, float match);

private:
    ScaleMode _scaleMode = ScaleMode::ScaleWithScreenSize;
    // A portrait phone, both sides counting alike, until the caller says otherwise.
    Vector2 _referenceResolution{1080.0f, 1920.0f};
    float _match = 0.5f;
    float _constantScaleFactor = 1.0f;
};
