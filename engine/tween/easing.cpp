// SPDX-License-Identifier: MIT
#include "engine/tween/easing.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace paw {
namespace {

// Turns linear progress into eased progress and translates between curve values and their names.
// evaluateEase answers both ends itself and picks a formula for what lies between; the bounce,
// back and elastic shapes come from the helpers here, the simpler curves are written inline.
// In-out curves run the in shape at half height over the first half of t and the out shape over
// the second, meeting at 0.5. Both name lookups scan one shared table. Nothing here keeps state,
// so calls may come in any order.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
// The in-out back curve overshoots by the same fraction on each half.
constexpr float kBackOvershootInOut = kBackOvershoot * 1.525f;
constexpr float kElasticPeriod = 0.3f;
// Measured in the doubled time of an in-out half: 0.45 there is 0.225 of the whole tween per wave.
constexpr float kElasticPeriodInOut = kElasticPeriod * 1.5f;

// Four parabolas with the same steepness k, which equals d * d, so each piece meets the next at
// exactly 1. The second spans 1/d to 2/d around 1.5/d: at either edge k * (0.5/d)^2 = 0.25, plus
// 0.75 gives 1. Changing k, d or one offset alone makes the curve jump.
float outBounce(float t) {
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return k * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

float inBounce(float t) { return 1.0f - outBounce(1.0f - t); }

// Negative while t < s / (s + 1), about 0.63 for s = 1.70158, with a lowest value near -0.1 at t =
// 0.42.
float inBack(float t, float s) { return t * t * ((s + 1.0f) * t - s); }

// Equals 1 - inBack(1 - t, s), so it rises past 1 before settling.
float outBack(float t, float s) {
    const float u = t - 1.0f;
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}

// Decaying sine; the quarter-period shift makes the wave start at zero.
float inElastic(float t, float period) {
    const float u = t - 1.0f;
    return -std::exp2(10.0f * u) * std::sin((u - period / 4.0f) * (2.0f * kPi) / period);
}

// Equals 1 - inElastic(1 - t, period). At t = 0 the sine is -1, which cancels the added 1.
float outElastic(float t, float period) {
    return std::exp2(-10.0f * t) * std::sin((t - period / 4.0f) * (2.0f * kPi) / period) + 1.0f;
}

struct NamedEase {
    Ease ease;
    const char* name;
};

// A new Ease needs a row here as well as a case in evaluateEase; without the row its name is not
// parsed and easeName gives "unknown".
constexpr NamedEase kNames[] = {
    {Ease::linear, "linear"},
    {Ease::easeInQuad, "easeInQuad"},
    {Ease::easeOutQuad, "easeOutQuad"},
    {Ease::easeInOutQuad, "easeInOutQuad"},
    {Ease::easeInCubic, "easeInCubic"},
    {Ease::easeOutCubic, "easeOutCubic"},
    {Ease::easeInOutCubic, "easeInOutCubic"},
    {Ease::easeInSine, "easeInSine"},
    {Ease::easeOutSine, "easeOutSine"},
    {Ease::easeInOutSine, "easeInOutSine"},
    {Ease::easeInExpo, "easeInExpo"},
    {Ease::easeOutExpo, "easeOutExpo"},
    {Ease::easeInOutExpo, "easeInOutExpo"},
    {Ease::easeInBack, "easeInBack"},
    {Ease::easeOutBack, "easeOutBack"},
    {Ease::easeInOutBack, "easeInOutBack"},
    {Ease::easeInBounce, "easeInBounce"},
    {Ease::easeOutBounce, "easeOutBounce"},
    {Ease::easeInOutBounce, "easeInOutBounce"},
    {Ease::easeInElastic, "easeInElastic"},
    {Ease::easeOutElastic, "easeOutElastic"},
    {Ease::easeInOutElastic, "easeInOutElastic"},
};

}  // namespace

float evaluateEase(Ease ease, float t) {
    // Exact ends for every curve: the formulas only approach them in float arithmetic
    // (expo, elastic, bounce), and tweens rely on landing on their start and target.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;

    switch (ease) {
        case Ease::linear:
            return t;
        case Ease::easeInQuad:
            return t * t;
        case Ease::easeOutQuad:
            return t * (2.0f - t);
        case Ease::easeInOutQuad:
            return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::easeInCubic:
            return t * t * t;
        case Ease::easeOutCubic: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::easeInOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            // u runs from -1 to 0 over the second half: t = 0.75 gives u = -0.5 and a result of
            // 0.9375.
            const float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }
        case Ease::easeInSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::easeOutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::easeInOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::easeInExpo:
            return std::exp2(10.0f * (t - 1.0f));
        case Ease::easeOutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::easeInOutExpo:
            if (t < 0.5f) return 0.5f * std::exp2(20.0f * t - 10.0f);
            return 0.5f * (2.0f - std::exp2(-20.0f * t + 10.0f));
        case Ease::easeInBack:
            return inBack(t, kBackOvershoot);
        case Ease::easeOutBack:
            return outBack(t, kBackOvershoot);
        case Ease::easeInOutBack:
            if (t < 0.5f) return 0.5f * inBack(2.0f * t, kBackOvershootInOut);
            return 0.5f * outBack(2.0f * t - 1.0f, kBackOvershootInOut) + 0.5f;
        case Ease::easeInBounce:
            return inBounce(t);
        case Ease::easeOutBounce:
            return outBounce(t);
        case Ease::easeInOutBounce:
            if (t < 0.5f) return 0.5f * inBounce(2.0f * t);
            return 0.5f * outBounce(2.0f * t - 1.0f) + 0.5f;
        case Ease::easeInElastic:
            return inElastic(t, kElasticPeriod);
        case Ease::easeOutElastic:
            return outElastic(t, kElasticPeriod);
        case Ease::easeInOutElastic:
            if (t < 0.5f) return 0.5f * inElastic(2.0f * t, kElasticPeriodInOut);
            // Halves the distance from 1, the same as 0.5 * outElastic + 0.5, so it starts at 0.5.
            return 0.5f * (outElastic(2.0f * t - 1.0f, kElasticPeriodInOut) - 1.0f) + 1.0f;
    }
    // Reached only by a value outside the enumerators, which then eases linearly.
    return t;
}

// The match is exact, including case. On a null or unknown name `out` keeps its old value, so a
// caller can preset a default.
bool easeFromName(const char* name, Ease& out) {
    if (!name) return false;
    for (const NamedEase& n : kNames) {
        if (std::strcmp(n.name, name) == 0) {
            out = n.ease;
            return true;
        }
    }
    return false;
}

// Returns a string literal, which the caller must not free.
const char* easeName(Ease ease) {
    for (const NamedEase& n : kNames) {
        if (n.ease == ease) return n.name;
    }
    return "unknown";
}

}  // namespace paw
