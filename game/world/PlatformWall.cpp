#include "game/world/PlatformWall.h"

#include "engine/core/SceneObject.h"

void PlatformWall::onCreate()
{
    _transform = &transform();
}

void PlatformWall::ResizeAndMove(float offset)
{
    sceneObject().setActive(true);
    // The Template is authored for this scale: a thin vertical barrier.
    _transform->setLocalScale({9.0f, 0.03f, 1.0f});
    _transform->setLocalPosition({offset, 0.0f, 0.0f});
}

void PlatformWall::HideWall()
{
    sceneObject().setActive(false);
}
