// SPDX-License-Identifier: MIT
#include "engine/tween/easing.h"

#include <gtest/gtest.h>

#include <iterator>

namespace paw {
namespace {

struct EaseCase {
    Ease ease;
    float at[3];  // values at t = 0.25, 0.5, 0.75
};

// Values from the reference formulas evaluated independently in double precision.
// Mirrored pairs (in / out) differ, so a swapped or mis-normalised curve fails here.
// clang-format off
constexpr EaseCase kCases[] = {
    {Ease::linear, {0.2500000f, 0.5000000f, 0.7500000f}},
    {Ease::easeInQuad, {0.0625000f, 0.2500000f, 0.5625000f}},
    {Ease::easeOutQuad, {0.4375000f, 0.7500000f, 0.9375000f}},
    {Ease::easeInOutQuad, {0.1250000f, 0.5000000f, 0.8750000f}},
    {Ease::easeInCubic, {0.0156250f, 0.1250000f, 0.4218750f}},
    {Ease::easeOutCubic, {0.5781250f, 0.8750000f, 0.9843750f}},
    {Ease::easeInOutCubic, {0.0625000f, 0.5000000f, 0.9375000f}},
    {Ease::easeInSine, {0.0761205f, 0.2928932f, 0.6173166f}},
    {Ease::easeOutSine, {0.3826834f, 0.7071068f, 0.9238795f}},
    {Ease::easeInOutSine, {0.1464466f, 0.5000000f, 0.8535534f}},
    {Ease::easeInExpo, {0.0055243f, 0.0312500f, 0.1767767f}},
    {Ease::easeOutExpo, {0.8232233f, 0.9687500f, 0.9944757f}},
    {Ease::easeInOutExpo, {0.0156250f, 0.5000000f, 0.9843750f}},
    {Ease::easeInBack, {-0.0641366f, -0.0876975f, 0.1825903f}},
    {Ease::easeOutBack, {0.8174097f, 1.0876975f, 1.0641366f}},
    {Ease::easeInOutBack, {-0.0996818f, 0.5000000f, 1.0996818f}},
    {Ease::easeInBounce, {0.0273438f, 0.2343750f, 0.5273438f}},
    {Ease::easeOutBounce, {0.4726562f, 0.7656250f, 0.9726562f}},
    {Ease::easeInOutBounce, {0.1171875f, 0.5000000f, 0.8828125f}},
    {Ease::easeInElastic, {-0.0055243f, -0.0156250f, 0.0883883f}},
    {Ease::easeOutElastic, {0.9116117f, 1.0156250f, 1.0055243f}},
    {Ease::easeInOutElastic, {0.0119694f, 0.5000000f, 0.9880306f}},
};
// clang-format on

static_assert(std::size(kCases) == static_cast<std::size_t>(Ease::easeInOutElastic) + 1, "a curve has no reference row");

TEST(Easing, EveryCurveMatchesTheReferenceAndEndsExactly) {
    const float ts[3] = {0.25f, 0.5f, 0.75f};
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(easeName(c.ease));
        // Tweens land on their start and target by these exact ends.
        EXPECT_EQ(evaluateEase(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(evaluateEase(c.ease, 1.0f), 1.0f);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(evaluateEase(c.ease, ts[i]), c.at[i], 2e-6f) << "t = " << ts[i];
    }
}

TEST(Easing, BackAndBounceShapes) {
    // The back curve winds up below 0 before it moves.
    EXPECT_LT(evaluateEase(Ease::easeInBack, 0.2f), -0.04f);
    // The first bounce touches down at 1 / 2.75.
    EXPECT_NEAR(evaluateEase(Ease::easeOutBounce, 1.0f / 2.75f), 1.0f, 1e-6f);
    // Out-of-range progress is held at the ends rather than extrapolated.
    EXPECT_EQ(evaluateEase(Ease::easeOutBack, 1.5f), 1.0f);
    EXPECT_EQ(evaluateEase(Ease::easeInExpo, -0.5f), 0.0f);
}

TEST(Easing, NamesRoundTripByTheirExactSpelling) {
    for (const EaseCase& c : kCases) {
        Ease parsed = Ease::linear;
        ASSERT_TRUE(easeFromName(easeName(c.ease), parsed)) << easeName(c.ease);
        EXPECT_EQ(parsed, c.ease);
    }
    Ease e = Ease::easeInQuad;
    EXPECT_TRUE(easeFromName("easeInOutBounce", e));
    EXPECT_EQ(e, Ease::easeInOutBounce);
    EXPECT_FALSE(easeFromName("EaseInOutBounce", e));
    EXPECT_FALSE(easeFromName("easeinbounce", e));
    EXPECT_FALSE(easeFromName("", e));
    EXPECT_EQ(e, Ease::easeInOutBounce);  // untouched on failure
}

}  // namespace
}  // namespace paw
