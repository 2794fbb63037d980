/*
 * Bends a time fraction through an ease and checks what reaches the action inside it. Each curve
 * is a name plus a function that wraps an action in its ease, so one helper can drive them all
 * with an ActionProbe as the inner action. The probe stores the fraction it is given, and the
 * tests compare it with hand-worked values in the middle of a curve and with exact 0 and 1 at its
 * ends. No scene or frame loop is involved, so the ease must be started by hand before it is
 * updated.
 */
#include "engine/actions/ActionProbe.h"

#include <pond/actions/Ease.h>
#include <pond/base/RefPtr.h>
#include <pond/scene/Node.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Wrap = std::function<pond::ActionEase*(pond::FiniteTimeAction*)>;

// Holds a function and not a finished ease, so every call of easedFraction wraps a new probe and
// no state passes from one case to the next.
struct Curve {
    std::string name;
    Wrap wrap;
};

const Curve kIn2{"EaseIn2", [](auto* a) { return pond::EaseIn::create(a, 2.f); }};
const Curve kOut3{"EaseOut3", [](auto* a) { return pond::EaseOut::create(a, 3.f); }};
const Curve kInOut3{"EaseInOut3", [](auto* a) { return pond::EaseInOut::create(a, 3.f); }};
const Curve kBackIn{"BackIn", [](auto* a) { return pond::EaseBackIn::create(a); }};
const Curve kBackOut{"BackOut", [](auto* a) { return pond::EaseBackOut::create(a); }};
const Curve kBounceOut{"BounceOut", [](auto* a) { return pond::EaseBounceOut::create(a); }};
const Curve kElastic{"ElasticOut", [](auto* a) { return pond::EaseElasticOut::create(a); }};
const Curve kElastic05{"ElasticOut05",
                       [](auto* a) { return pond::EaseElasticOut::create(a, 0.5f); }};

struct Case {
    Curve curve;
    float t;
    float expected;   // worked out from the curve's formula by hand
};

// The ease hands its inner action the bent fraction; the probe shows what arrived.
float easedFraction(const Curve& curve, float t) {
    const pond::RefPtr<pond::Node> node(pond::Node::create());
    auto* probe = testing::ActionProbe::create(1.f);
    const pond::RefPtr<pond::ActionEase> ease(curve.wrap(probe));
    // Starting comes before updating, as it would on a running node. If the ease passed nothing
    // on, last() would return -1, which matches none of the expected values.
    ease->startWithTarget(node.get());
    ease->update(t);
    return probe->last();
}

class EaseCurveTest : public testing::TestWithParam<Case> {};

TEST_P(EaseCurveTest, BendsTheFractionByItsFormula) {
    const Case c = GetParam();
    // The tolerance is absolute, so an expected value needs at least five correct decimals.
    EXPECT_NEAR(easedFraction(c.curve, c.t), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Curves, EaseCurveTest, testing::Values(
    Case{kIn2, 0.5f, 0.25f},
    Case{kOut3, 0.25f, 0.6299605f},        // cube root
    Case{kInOut3, 0.3f, 0.108f},           // 0.5 * 0.6^3
    Case{kInOut3, 0.8f, 0.968f},           // 1 - 0.5 * 0.4^3
    Case{kBackIn, 0.25f, -0.0641366f},     // pulls back below 0 first
    Case{kBackIn, 0.8f, 0.2941978f},
    Case{kBackOut, 0.5f, 1.0876975f},      // overshoots 1
    Case{kBackOut, 0.25f, 0.8174097f},
    Case{kBounceOut, 0.2f, 0.3025f},       // first fall
    Case{kBounceOut, 0.5f, 0.765625f},     // second bounce
    Case{kBounceOut, 0.8f, 0.94f},         // third
    Case{kBounceOut, 0.95f, 0.9845313f},   // last
    Case{kElastic, 0.1f, 1.25f},
    Case{kElastic, 0.5f, 1.015625f},
    Case{kElastic05, 0.25f, 1.1767767f}),  // a longer period swings wider
    [](const auto& info) {
        // Names within a suite must be unique, so two cases on one curve have to differ in whole
        // hundredths: 0.25 on EaseOut3 becomes EaseOut3_at_25.
        return info.param.curve.name + "_at_" + std::to_string(int(info.param.t * 100));
    });

class EaseEndsTest : public testing::TestWithParam<Curve> {};

// Containers rely on an exact 1 to end their actions; a rounding 0.99999994 would leave a
// move short of its target.
TEST_P(EaseEndsTest, StartsAtExactlyZeroAndEndsAtExactlyOne) {
    EXPECT_EQ(easedFraction(GetParam(), 0.f), 0.f);
    // Compared without a tolerance on purpose: the 1e-5 used above would let 0.99999994 pass.
    EXPECT_EQ(easedFraction(GetParam(), 1.f), 1.f);
}

INSTANTIATE_TEST_SUITE_P(Curves, EaseEndsTest,
                         testing::Values(kIn2, kOut3, kInOut3, kBackIn, kBackOut, kBounceOut,
                                         kElastic, kElastic05),
                         [](const auto& info) { return info.param.name; });

TEST(EaseFallback, NonPositiveRateOrMissingActionFallsBackInsteadOfFailing) {
    const pond::RefPtr<pond::Node> node(pond::Node::create());
    auto* probe = testing::ActionProbe::create(1.f);
    const pond::RefPtr<pond::ActionEase> ease(pond::EaseOut::create(probe, 0.f));
    ease->startWithTarget(node.get());
    ease->update(0.5f);
    EXPECT_FLOAT_EQ(probe->last(), 0.5f);   // linear, not a jump to 0 or 1

    const pond::RefPtr<pond::ActionEase> empty(pond::EaseBounceOut::create(nullptr));
    // Stops the test here if no ease came back, since the next check dereferences it.
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->getDuration(), 0.f);
}

} // namespace
