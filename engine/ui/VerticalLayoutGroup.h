#pragma once

#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UIBehaviour.h"

// Stacks the active children top to bottom inside the padding, `spacing` apart. Each child is as
// tall as it prefers (a label's text height; otherwise its own height) and, with stretchWidth, as
// wide as the inner area, otherwise as wide as it prefers. With stretchHeight the spare height is
// shared out among the children. The child alignment places the stack when it does not fill the
// area. The group's preferred size is its children's plus padding and spacing.
class VerticalLayoutGroup final : public UIBehaviour, public LayoutElement, public LayoutController {
public:
    enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
    struct Padding {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };

    const Padding& padding() const { return _padding; }
    void setPadding(Padding padding) { _padding = padding; }
    float spacing() const { return _spacing; }
    void setSpacing(float spacing) { _spacing = spacing; }
    Alignment childAlignment() const { return _alignment; }
    void setChildAlignment(Alignment alignment) { _alignment = alignment; }
    bool stretchWidth() const { return _stretchWidth; }
    void setStretchWidth(bool stretch) { _stretchWidth = stretch; }
    bool stretchHeight() const { return _stretchHeight; }
    void setStretchHeight(bool stretch) { _stretchHeight = stretch; }

    float preferredWidth() override;
    float preferredHeight(float width) override;
    void layoutChildren() override;
    LayoutController* asLayoutController() override { return this; }

private:
    float childWidth(RectTransform& child, float innerWidth);
    static float childPreferredWidth(RectTransform& child);
    static float childPreferredHeight(RectTransform& child, float width);
    template <class F> void forEachChild(F&& f);

    Padding _padding;
    float _spacing = 0.0f;
    Alignment _alignment = Alignment::UpperLeft;
    bool _stretchWidth = true;
    bool _stretchHeight = false;
};
