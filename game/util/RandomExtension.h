#pragma once

#include "engine/core/Random.h"

#include <algorithm>
#include <array>
#include <span>

// C++ cannot list the declared values of an enumeration, so an enumeration that
// RandomExtension::UniformDistributionEnum picks from lists them once beside its declaration:
//   template <> struct EnumValues<Fruit> { static constexpr std::array values{Fruit::Apple, Fruit::Pear}; };
template <class T> struct EnumValues;

// Random choices from weights and probabilities, all drawn from the engine's shared Random.
// A weight list is a span, so fixed arrays and growable lists share one implementation.
class RandomExtension {
public:
    // True with probability truePercentage (a fraction from 0 to 1). At or below 0 nothing is drawn.
    static bool WeightedBool(float truePercentage);
    // One roll walked along the weights, read as probabilities summing to 1; a remainder falls to 0.
    static int WeightedFloatsSingleRoll(std::span<const float> weights);
    // One roll per positive weight, from the last back; the first roll at or under its weight wins.
    static int WeightedFloatsMultipleRolls(std::span<const float> weights);
    // Roulette wheel: each index with a probability proportional to its weight.
    static int FitnessProportionateSelection(std::span<const float> weights);
    // Indices ranked by weight, best first (a later index first among equals); each is accepted with
    // probability 1 - alpha, and the last is taken when all were passed over. Empty weights give 0.
    static int RoundRobinTournamentSelection(std::span<const float> weights, float alpha);

    // A uniformly chosen declared value of T (see EnumValues).
    template <class T> static T UniformDistributionEnum()
    {
        static constexpr auto values = ascending(EnumValues<T>::values);
        return values[static_cast<size_t>(Random::range(0, static_cast<int>(values.size())))];
    }

private:
    template <class T, size_t N> static constexpr std::array<T, N> ascending(std::array<T, N> values)
    {
        std::sort(values.begin(), values.end());
        return values;
    }
};
