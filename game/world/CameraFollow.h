#pragma once

#include "engine/core/Component.h"

// On the main camera: follows the player's height whenever the player is below the camera, and
// otherwise stays put. The camera never rises and never moves sideways.
class CameraFollow : public Component {
public:
    static constexpr float CameraZ = -10.0f;

    // The player's transform is a scene reference.
    explicit CameraFollow(Transform* playerTransform) : _playerTransform(playerTransform) {}

    void onCreate() override;
    void tick() override;

private:
    Transform* _playerTransform;
    Transform* _transform = nullptr;
};
