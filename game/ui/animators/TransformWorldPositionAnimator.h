#pragma once

#include "game/ui/animators/WaypointAnimator.h"

#include <vector>

class Transform;

using TransformWorldPositionAnimatorData = AnimatorWaypoint<Transform>;

// Walks its object along waypoints in the world: its world position moves to each waypoint's local
// position in turn, so the waypoints sit under an object that stays at the world's origin.
class TransformWorldPositionAnimator final : public WaypointAnimator<Transform> {
public:
    struct SceneSettings {
        std::vector<TransformWorldPositionAnimatorData> transformWorldPositionAnimatorDataArray;
        Loop loop;
    };

    explicit TransformWorldPositionAnimator(SceneSettings settings);

private:
    bool CaptureSource() override;
    std::span<const Waypoint> Waypoints() const override { return _transformWorldPositionAnimatorDataArray; }
    Tween MoveTo(const Transform& point, float duration) const override;

    Transform* _transform = nullptr;
    std::vector<TransformWorldPositionAnimatorData> _transformWorldPositionAnimatorDataArray;
};
