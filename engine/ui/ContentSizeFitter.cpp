/*
 * Sizes the rect to the preferred size of the first active layout element on its object, and
 * leaves it alone when there is none.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

void ContentSizeFitter::layoutSelf()
{
    LayoutElement* element = nullptr;
    for (const auto& c : sceneObject().components())
        if (auto* e = dynamic_cast<LayoutElement*>(c.get()); e && c->isActiveAndEnabled()) {
            element = e;
            break;
        }
    if (!element)
        return;
    RectTransform& rect = rectTransform();
    if (_horizontal == FitMode::PreferredSize)
        rect.setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, element->preferredWidth());
    // Reads the width again after the horizontal fit, since the height of wrapped content depends
    // on it.
    if (_vertical == FitMode::PreferredSize)
        rect.setSizeWithCurrentAnchors(RectTransform::Axis::Vertical, element->preferredHeight(rect.rect().width));
}
