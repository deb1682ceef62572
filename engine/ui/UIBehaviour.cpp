/*
 * Finds the object's RectTransform and caches it until the count of UI component changes moves on;
 * creating or destroying a behaviour reports such a change.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

UIBehaviour::UIBehaviour()
{
    RectTransform::uiComponentsChanged();
}

UIBehaviour::~UIBehaviour()
{
    RectTransform::uiComponentsChanged();
}

RectTransform* UIBehaviour::findRect() const
{
    const std::uint64_t generation = RectTransform::uiComponentsGeneration();
    // A null result is cached too, until the generation differs.
    if (_rectGeneration != generation) {
        _rect = getComponent<RectTransform>();
        _rectGeneration = generation;
    }
    return _rect;
}

RectTransform& UIBehaviour::rectTransform()
{
    if (RectTransform* rect = findRect())
        return *rect;
    return sceneObject().addComponent<RectTransform>();
}

const RectTransform* UIBehaviour::rectTransformIfAny() const
{
    return findRect();
}
