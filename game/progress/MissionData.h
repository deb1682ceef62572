#pragma once

#include <cstdint>
#include <string>

// One mission of the catalogue: its description, target and reward, and its live progress.
struct MissionData {
    enum class MissionRewardType { Coin = 0, Custom = 1 };

    // Kept equal to the mission's element of the saved counters.
    std::int32_t CurrentCounter = 0;
    // The mission is done when the counter reaches it.
    std::int32_t MaxCounter = 0;
    // Shown on the HUD's mission line and the mission screen.
    std::string Content;
    MissionRewardType RewardType = MissionRewardType::Coin;
    // Coins paid for a Coin reward.
    std::int32_t RewardAmount = 0;
};
