/*
 * Lowers the camera to the player's height on each tick that finds the player below it, and
 * publishes its position as a three-number array for state readers.
 */
#include "game/world/CameraFollow.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

void CameraFollow::onCreate()
{
    _transform = &transform();
    Engine::instance()->state().publish("camera.position", this, [this] {
        const Vector3 p = _transform->position();
        return nlohmann::ordered_json::array({p.x, p.y, p.z});
    });
}

void CameraFollow::tick()
{
    const float playerY = _playerTransform->position().y;
    if (playerY < _transform->position().y)
        _transform->setPosition({0.0f, playerY, CameraZ});
}
