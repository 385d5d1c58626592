#pragma once
// Easing curves for value animations: how the progress of an animation (0 at its
// start, 1 at its end) turns into the share of the way the value has travelled.

namespace rs {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,  // the default of every tween: quick out, gentle landing
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,   // pulls back first, then goes
    OutBack,  // overshoots the end, then settles
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// How far the Back curves overshoot, as everyone's tween library has it (about 10 %).
inline constexpr float kBackOvershoot = 1.70158f;

// The eased share for progress `t`. Outside (0, 1) the answer is exactly 0 or 1, so
// an animation always starts and ends exactly on its values whatever the curve.
float EaseValue(Ease ease, float t, float overshoot = kBackOvershoot);

}  // namespace rs
