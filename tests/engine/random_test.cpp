// SPDX-License-Identifier: MIT
// The run's random source gives the same numbers for the same seed on any compiler
// and standard library: the generator is the standard's bit-exact mt19937_64 and the
// draws are our own arithmetic on its outputs.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "engine/core/random.h"

namespace paw {
namespace {

TEST(Random, FixedSeedGivesPinnedValues) {
    Random ints(42);
    std::vector<int> got;
    for (int i = 0; i < 8; ++i) got.push_back(ints.range(0, 10));
    EXPECT_EQ(got, (std::vector<int>{6, 4, 0, 2, 1, 8, 6, 4}));

    Random floats(42);
    EXPECT_FLOAT_EQ(floats.range(-1.0f, 1.0f), 0.510311127f);
    EXPECT_FLOAT_EQ(floats.range(-1.0f, 1.0f), 0.27806282f);
    EXPECT_FLOAT_EQ(floats.range(-1.0f, 1.0f), 0.504290462f);

    // Reseeding starts the same sequence again.
    ints.seed(42);
    EXPECT_EQ(ints.range(0, 10), 6);
}

// The draws follow from the raw outputs of the standard generator, seeded the same way.
TEST(Random, DrawsAreArithmeticOnTheStandardGenerator) {
    std::mt19937_64 raw(2024);
    Random r(2024);
    for (int i = 0; i < 20; ++i) {
        const std::uint64_t x = raw();  // a rejection needs x within 2^64 mod 6 of the top
        EXPECT_EQ(r.range(10, 16), 10 + static_cast<int>(x % 6));
    }
    const std::uint64_t x = raw();
    EXPECT_FLOAT_EQ(r.value(), static_cast<float>(x >> 40) / static_cast<float>((1u << 24) - 1));
}

TEST(Random, RangesStayInBoundsAndCoverThem) {
    Random r(7);
    std::vector<int> seen(6, 0);
    for (int i = 0; i < 6000; ++i) {
        const int v = r.range(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);
        ++seen[static_cast<std::size_t>(v + 3)];
    }
    for (int count : seen) EXPECT_NEAR(count, 1000, 150);

    bool negative = false, positive = false;
    for (int i = 0; i < 64; ++i) {
        const int v = r.range(INT_MIN, INT_MAX);  // the widest span does not overflow
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);

    for (int i = 0; i < 1000; ++i) {
        const float f = r.range(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 3.0f);
    }
    // Empty ranges give their lower end and draw nothing.
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 1), 5);
    EXPECT_EQ(r.range(1.5f, 1.5f), 1.5f);
}

}  // namespace
}  // namespace paw
