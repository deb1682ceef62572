#pragma once

// The missions as the run sees them. Missions live above the game controller and the world, so
// the scene hands both this view of them (the mission controller answers it).
class MissionProgress {
public:
    // The run's score changed; the score missions take it as their counter.
    virtual void ReportScore(int score) = 0;
    // A run starts: the missions to be done within one run start again from 0.
    virtual void ResetCurrentMissionCheckOnGameplay() = 0;

protected:
    ~MissionProgress() = default;
};
