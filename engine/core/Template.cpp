/*
 * Creates a named root inside a scene batch and lets the builder, when there is one, fill it
 * before the batch ends.
 */
#include "engine/core/Template.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

SceneObject& Template::instantiate(Transform* parent) const
{
    Scene& scene = Engine::instance()->scene();
    scene.beginBatch();
    SceneObject& root = scene.createObject(_name, parent);
    if (_builder)
        _builder(root);
    scene.endBatch();
    return root;
}
