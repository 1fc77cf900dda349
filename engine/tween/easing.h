// SPDX-License-Identifier: MIT
#pragma once
// Named easing curves. Each maps progress t in [0, 1] to an eased value with
// f(0) = 0 and f(1) = 1 (back and bounce curves leave [0, 1] in between).
namespace paw {

enum class Ease {
    linear,
    easeInQuad,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
};

/// The curve used when a request names none.
constexpr Ease kDefaultEase = Ease::easeOutExpo;

float evaluateEase(Ease ease, float t);

/// Parses the curve's name as written above ("easeInBounce"); false when unknown.
bool easeFromName(const char* name, Ease& out);
const char* easeName(Ease ease);

}  // namespace paw
