#pragma once

#include "game/ui/animators/WaypointAnimator.h"

#include <vector>

class RectTransform;

using UIRectAnchoredPositionAnimatorData = AnimatorWaypoint<RectTransform>;

// Walks the UI rectangle of its object along waypoints: its anchored position moves to each
// waypoint rectangle's anchored position in turn.
class UIRectAnchoredPositionAnimator final : public WaypointAnimator<RectTransform> {
public:
    struct SceneSettings {
        std::vector<UIRectAnchoredPositionAnimatorData> uiRectAnchoredPositionAnimatorDataArray;
        Loop loop;
    };

    explicit UIRectAnchoredPositionAnimator(SceneSettings settings);

private:
    bool CaptureSource() override;
    std::span<const Waypoint> Waypoints() const override { return _uiRectAnchoredPositionAnimatorDataArray; }
    Tween MoveTo(const RectTransform& point, float duration) const override;

    RectTransform* _rect = nullptr;
    std::vector<UIRectAnchoredPositionAnimatorData> _uiRectAnchoredPositionAnimatorDataArray;
};
