#pragma once

#include "engine/core/Component.h"

// A thin vertical barrier inside a platform, tagged "Wall"; the player and enemies turn at it.
class PlatformWall : public Component {
public:
    enum class WallType { Left, Middle, Right };

    void ResizeAndMove(float offset);
    void HideWall();

    void onCreate() override;

private:
    Transform* _transform = nullptr;
};
