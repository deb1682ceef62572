/*
 * Each function turns draws from the shared Random into a yes/no answer or a list index. The
 * weighted picks differ in how many draws they use and whether weights must sum to 1; when no
 * entry wins, or the list is empty, they fall back to index 0.
 */
#include "game/util/RandomExtension.h"

#include <utility>
#include <vector>

bool RandomExtension::WeightedBool(float truePercentage)
{
    if (truePercentage <= 0.0f)
        return false;
    return Random::value() <= truePercentage;
}

int RandomExtension::WeightedFloatsSingleRoll(std::span<const float> weights)
{
    // Weights 0.2, 0.3, 0.5 and roll 0.4: 0.4 is above 0.2, the remaining 0.2 is within 0.3, so
    // index 1.
    float roll = Random::value();
    for (size_t i = 0; i < weights.size(); ++i) {
        if (roll <= weights[i])
            return static_cast<int>(i);
        roll -= weights[i];
    }
    return 0;
}

int RandomExtension::WeightedFloatsMultipleRolls(std::span<const float> weights)
{
    for (size_t i = weights.size(); i-- > 0;) {
        if (weights[i] > 0.0f && Random::value() <= weights[i])
            return static_cast<int>(i);
    }
    return 0;
}

int RandomExtension::FitnessProportionateSelection(std::span<const float> weights)
{
    float sum = 0.0f;
    for (const float w : weights)
        sum += w;
    // Scaling the draw by the total frees the weights from summing to 1: weights 1 and 3 with draw
    // 0.5 give 2, then 1, then -2, so index 1.
    sum *= Random::value();
    for (size_t i = 0; i < weights.size(); ++i) {
        sum -= weights[i];
        if (sum <= 0.0f)
            return static_cast<int>(i);
    }
    return 0;
}

int RandomExtension::RoundRobinTournamentSelection(std::span<const float> weights, float alpha)
{
    if (weights.empty())
        return 0;
    std::vector<std::pair<float, int>> ranked;
    ranked.reserve(weights.size());
    for (size_t i = 0; i < weights.size(); ++i)
        ranked.emplace_back(weights[i], static_cast<int>(i));
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::reverse(ranked.begin(), ranked.end());
    for (const auto& pair : ranked) {
        if (Random::value() > alpha)
            return pair.second;
    }
    return ranked.back().second;
}
