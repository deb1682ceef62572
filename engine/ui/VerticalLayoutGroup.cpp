/*
 * Measures a column of children and then places them, in two passes that share the same size
 * helpers. The preferred sizes and the layout both walk the children through forEachChild, so they
 * agree on which ones count. Width is settled before height, because a child's preferred height
 * may depend on the width it is given.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace {

// The first active and enabled element in component order wins. With none, callers fall back to
// the child's current rect size.
LayoutElement* layoutElementOf(const SceneObject& object)
{
    for (const auto& c : object.components())
        if (auto* e = dynamic_cast<LayoutElement*>(c.get()); e && c->isActiveAndEnabled())
            return e;
    return nullptr;
}

}  // namespace

// Children without a RectTransform are skipped too, so they add neither height nor spacing.
template <class F> void VerticalLayoutGroup::forEachChild(F&& f)
{
    for (Transform* t : transform().children()) {
        SceneObject& o = t->sceneObject();
        if (!o.activeInHierarchy())
            continue;  // hidden children take no room
        if (RectTransform* rect = o.getComponent<RectTransform>())
            f(*rect);
    }
}

float VerticalLayoutGroup::childPreferredWidth(RectTransform& child)
{
    LayoutElement* e = layoutElementOf(child.sceneObject());
    return e ? e->preferredWidth() : child.rect().width;
}

float VerticalLayoutGroup::childPreferredHeight(RectTransform& child, float width)
{
    LayoutElement* e = layoutElementOf(child.sceneObject());
    return e ? e->preferredHeight(width) : child.rect().height;
}

float VerticalLayoutGroup::childWidth(RectTransform& child, float innerWidth)
{
    return _stretchWidth ? innerWidth : childPreferredWidth(child);
}

float VerticalLayoutGroup::preferredWidth()
{
    float widest = 0.0f;
    forEachChild([&](RectTransform& child) { widest = std::max(widest, childPreferredWidth(child)); });
    return _padding.left + _padding.right + widest;
}

float VerticalLayoutGroup::preferredHeight(float width)
{
    const float inner = width - _padding.left - _padding.right;
    float total = 0.0f;
    int count = 0;
    forEachChild([&](RectTransform& child) {
        total += childPreferredHeight(child, childWidth(child, inner));
        ++count;
    });
    // Spacing lies only between children; the clamp leaves an empty group with just its padding.
    return _padding.top + _padding.bottom + total + _spacing * static_cast<float>(std::max(0, count - 1));
}

void VerticalLayoutGroup::layoutChildren()
{
    const Rect area = rectTransform().rect();
    const float innerWidth = area.width - _padding.left - _padding.right;
    const float innerHeight = area.height - _padding.top - _padding.bottom;
    const int column = static_cast<int>(_alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(_alignment) / 3;     // 0 upper, 1 middle, 2 lower

    float content = 0.0f;
    int count = 0;
    forEachChild([&](RectTransform& child) {
        content += childPreferredHeight(child, childWidth(child, innerWidth));
        ++count;
    });
    if (count == 0)
        return;
    content += _spacing * static_cast<float>(count - 1);
    // Overfull content gives no spare, so the stack starts at the top padding and runs past the
    // bottom. With 500 inside and two children of 100 spaced 20 apart, spare is 280: stretching
    // adds 140 to each, otherwise the middle row starts 140 lower.
    const float spare = std::max(0.0f, innerHeight - content);
    const float share = _stretchHeight ? spare / static_cast<float>(count) : 0.0f;
    float y = _padding.top;
    if (!_stretchHeight)
        y += spare * static_cast<float>(row) * 0.5f;

    forEachChild([&](RectTransform& child) {
        const float w = childWidth(child, innerWidth);
        const float h = childPreferredHeight(child, w) + share;
        const float x = _padding.left + (innerWidth - w) * static_cast<float>(column) * 0.5f;
        // Placed from the parent's upper-left corner, whatever the child's pivot.
        const Vector2 pivot = child.pivot();
        child.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        child.setSizeDelta({w, h});
        // y counts down from the top while anchored positions count up, hence the minus. A 200 x
        // 100 child with a centred pivot at x 0, y 0 lands at (100, -50).
        child.setAnchoredPosition({x + pivot.x * w, -(y + (1.0f - pivot.y) * h)});
        y += h + _spacing;
    });
}
