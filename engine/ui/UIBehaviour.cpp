#include "engine/ui/UIBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

RectTransform& UIBehaviour::rectTransform()
{
    if (RectTransform* rect = getComponent<RectTransform>())
        return *rect;
    return sceneObject().addComponent<RectTransform>();
}

const RectTransform* UIBehaviour::rectTransformIfAny() const
{
    return getComponent<RectTransform>();
}
