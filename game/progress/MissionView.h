#pragma once

// The mission line of the in-game HUD as the mission controller sees it: refreshed and highlighted
// after every change of a mission counter. The HUD lives above the missions, so the scene hands the
// controller this view of it.
class MissionView {
public:
    // The texts from the current mission, or the one just completed.
    virtual void UpdateMissionInfo() = 0;
    // The short highlight of progress made, or the celebration of a mission completed.
    virtual void FlairMissionInfo() = 0;

protected:
    ~MissionView() = default;
};
