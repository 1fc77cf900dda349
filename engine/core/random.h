#pragma once
// The one random source of a run. Seeded from the command line so that a run with
// the same seed, store and script is the same run.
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
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(gen_);
    }
    /// Float in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(gen_);
    }
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937_64 gen_;
};

}  // namespace paw
