/*
 * Maps animation progress to an eased share with closed-form curves and keeps no state. EaseValue
 * settles both ends first, so the formulas in its switch see t strictly between 0 and 1. The
 * bounce cases that ease in are built from OutBounce by flipping time and value.
 */
#include "platform/tween_ease.h"

#include <cmath>
#include <numbers>

namespace rs {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float OutBounce(float t) {
    // Four parabolas that meet at height 1. Since 2.75 squared is 7.5625, the first reaches 1 at t
    // = 1 / 2.75; the second is centred 0.5 / 2.75 later, so it starts at 0.25 + 0.75 = 1.
    constexpr float kStrength = 7.5625f;
    constexpr float kSpan = 2.75f;
    if (t < 1 / kSpan)
        return kStrength * t * t;
    if (t < 2 / kSpan) {
        t -= 1.5f / kSpan;
        return kStrength * t * t + 0.75f;
    }
    if (t < 2.5f / kSpan) {
        t -= 2.25f / kSpan;
        return kStrength * t * t + 0.9375f;
    }
    t -= 2.625f / kSpan;
    return kStrength * t * t + 0.984375f;
}

float Cube(float x) {
    return x * x * x;
}

}  // namespace

float EaseValue(Ease ease, float t, float overshoot) {
    if (!(t > 0))
        return 0;  // also catches NaN
    if (t >= 1)
        return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
        case Ease::InCubic:
            return Cube(t);
        case Ease::OutCubic:
            return 1 - Cube(1 - t);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * Cube(t) : 1 - Cube(2 - 2 * t) / 2;
        case Ease::InBack:
            return t * t * ((overshoot + 1) * t - overshoot);
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + u * u * ((overshoot + 1) * u + overshoot);
        }
        case Ease::InOutBack: {
            // Each half overshoots by the same share as the one-sided curves.
            float s = overshoot * 1.525f;
            float u = 2 * t;
            // The halves meet at t = 0.5: u is 1, the second branch turns it into -1 and gives (-1
            // + 2) / 2 = 0.5.
            if (u < 1)
                return u * u * ((s + 1) * u - s) / 2;
            u -= 2;
            return (u * u * ((s + 1) * u + s) + 2) / 2;
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached when ease holds a value outside the enumerators, which then plays as linear.
    return t;
}

}  // namespace rs
