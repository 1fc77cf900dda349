// SPDX-License-Identifier: MIT
#pragma once
// The one random source of a run. Seeded from the command line so that a run with
// the same seed, store and script is the same run.
//
// The generator (std::mt19937_64) is specified to the bit by the C++ standard; the
// standard distributions are not, and give other numbers on other standard
// libraries. So the draws below are our own arithmetic on the raw 64-bit outputs:
// the same seed gives the same numbers with any compiler and library.
#include <cstdint>
#include <random>

namespace paw {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
    void seed(std::uint64_t s) { gen_.seed(s); }
    /// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
        return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(below(span)));
    }
    /// Float in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        const float r = minInclusive + unitInclusive() * (maxInclusive - minInclusive);
        return r > maxInclusive ? maxInclusive : r;  // rounding may overshoot by an ulp
    }
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937_64 gen_;

    /// Uniform integer in [0, span), span > 0, without modulo bias: outputs in the
    /// last incomplete block of `span` values are drawn again.
    std::uint64_t below(std::uint64_t span) {
        const std::uint64_t rejectFrom = UINT64_MAX - UINT64_MAX % span;
        std::uint64_t x = gen_();
        while (x >= rejectFrom) x = gen_();
        return x % span;
    }
    /// Uniform in [0, 1], both ends included, on a grid of 2^24 - 1 steps (a float's
    /// precision), from the top 24 bits of one output.
    float unitInclusive() {
        constexpr std::uint64_t kSteps = (std::uint64_t{1} << 24) - 1;
        return static_cast<float>(gen_() >> 40) / static_cast<float>(kSteps);
    }
};

}  // namespace paw
