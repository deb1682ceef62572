/*
 * Checks evaluateEase() and easeName() for the whole set of curves: the ends and the clamping
 * beyond them, reference values in between, the overshoot of OutBack, and the names. Two tests
 * depend on EaseCount, one looping up to it and one comparing its table size with it, so adding a
 * curve also means adding a row of reference values.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne)
{
    // Casting the index works only while the enumerators run from 0 without gaps. A new curve is
    // then covered here without any change.
    for (int i = 0; i < EaseCount; ++i) {
        const Ease ease = static_cast<Ease>(i);
        SCOPED_TRACE(easeName(ease));
        EXPECT_NEAR(evaluateEase(ease, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(evaluateEase(ease, 1.0f), 1.0f, 1e-5f);
        // Progress outside [0, 1] is held at the ends.
        EXPECT_NEAR(evaluateEase(ease, -0.5f), 0.0f, 1e-5f);
        EXPECT_NEAR(evaluateEase(ease, 1.5f), 1.0f, 1e-5f);
    }
}

// Reference values of the standard curves at a quarter and three quarters.
TEST(EaseTest, CurvesMatchTheStandardSetBetweenTheEnds)
{
    struct Case {
        Ease ease;
        float atQuarter;
        float atThreeQuarters;
    };
    // Rows can be checked against each other. An Out curve is its In curve mirrored, 1 - In(1 -
    // t): OutQuad at 0.25 is 1 - 0.75^2 = 0.4375. The two values of an InOut curve add up to 1.
    // Elastic and Back leave the range 0 to 1 on purpose, so evaluateEase() may clamp progress but
    // not its result.
    const Case cases[] = {
        {Ease::Linear, 0.250000f, 0.750000f},     {Ease::InSine, 0.076120f, 0.617317f},
        {Ease::OutSine, 0.382683f, 0.923880f},    {Ease::InOutSine, 0.146447f, 0.853553f},
        {Ease::InQuad, 0.062500f, 0.562500f},     {Ease::OutQuad, 0.437500f, 0.937500f},
        {Ease::InOutQuad, 0.125000f, 0.875000f},  {Ease::InCubic, 0.015625f, 0.421875f},
        {Ease::OutCubic, 0.578125f, 0.984375f},   {Ease::InOutCubic, 0.062500f, 0.937500f},
        {Ease::InQuart, 0.003906f, 0.316406f},    {Ease::OutQuart, 0.683594f, 0.996094f},
        {Ease::InOutQuart, 0.031250f, 0.968750f}, {Ease::InQuint, 0.000977f, 0.237305f},
        {Ease::OutQuint, 0.762695f, 0.999023f},   {Ease::InOutQuint, 0.015625f, 0.984375f},
        {Ease::InExpo, 0.005524f, 0.176777f},     {Ease::OutExpo, 0.823223f, 0.994476f},
        {Ease::InOutExpo, 0.015625f, 0.984375f},  {Ease::InCirc, 0.031754f, 0.338562f},
        {Ease::OutCirc, 0.661438f, 0.968246f},    {Ease::InOutCirc, 0.066987f, 0.933013f},
        {Ease::InElastic, -0.005524f, 0.088388f}, {Ease::OutElastic, 0.911612f, 1.005524f},
        {Ease::InOutElastic, 0.011969f, 0.988031f}, {Ease::InBack, -0.064137f, 0.182590f},
        {Ease::OutBack, 0.817410f, 1.064137f},    {Ease::InOutBack, -0.099682f, 1.099682f},
        {Ease::InBounce, 0.027344f, 0.527344f},   {Ease::OutBounce, 0.472656f, 0.972656f},
        {Ease::InOutBounce, 0.117188f, 0.882812f},
    };
    // Fails when a curve is added without a row here. It compares counts only, so a row entered
    // twice in place of another would pass.
    ASSERT_EQ(std::size(cases), static_cast<size_t>(EaseCount));
    for (const Case& c : cases) {
        SCOPED_TRACE(easeName(c.ease));
        EXPECT_NEAR(evaluateEase(c.ease, 0.25f), c.atQuarter, 2e-5f);
        EXPECT_NEAR(evaluateEase(c.ease, 0.75f), c.atThreeQuarters, 2e-5f);
    }
}

TEST(EaseTest, OutBackOvershootsAndSettles)
{
    float peak = 0.0f;
    for (int i = 0; i <= 1000; ++i)
        peak = std::max(peak, evaluateEase(Ease::OutBack, static_cast<float>(i) / 1000.0f));
    // The curve peaks at about 1.1 near progress 0.58; 1001 samples are dense enough to come very
    // close to that.
    EXPECT_GT(peak, 1.05f);
    EXPECT_LT(peak, 1.15f);
    EXPECT_NEAR(evaluateEase(Ease::OutBack, 1.0f), 1.0f, 1e-6f);
}

TEST(EaseTest, NamesFollowTheEnumeration)
{
    // Converting to std::string makes this a comparison of text.
    EXPECT_EQ(std::string(easeName(Ease::Linear)), "Linear");
    EXPECT_EQ(std::string(easeName(Ease::OutBack)), "OutBack");
    EXPECT_EQ(std::string(easeName(Ease::InOutBounce)), "InOutBounce");
}

}  // namespace
