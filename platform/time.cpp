/*
 * Turns each frame's real seconds into an unscaled clock and a capped, scaled game clock. After
 * BeginFrame the caller repeats NextFixedStep until it returns false, and meanwhile deltaTime()
 * gives the fixed step. StepClock and the Time functions read the current engine's clock.
 */
#include "platform/time.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace rs {

void Clock::BeginFrame(double realSeconds) {
    float real = static_cast<float>(std::max(0.0, realSeconds));
    unscaledDeltaTime_ = real;
    unscaledTime_ += real;
    // The cap comes before the scale: a 2 s stall at scale 1 adds a third of a second here but 2 s
    // to unscaledTime_.
    deltaTime_ = std::min(real, kMaximumDeltaTime) * timeScale_;
    time_ += deltaTime_;
    ++frameCount_;
}

bool Clock::NextFixedStep() {
    // A small tolerance keeps float sums from dropping a step now and then.
    if (fixedTime_ + kFixedDeltaTime > time_ + 1e-6) {
        inFixedStep_ = false;
        return false;
    }
    // From zero, 0.05 s of game time gives two steps; the 0.01 s left over counts towards a later
    // frame.
    fixedTime_ += kFixedDeltaTime;
    inFixedStep_ = true;
    return true;
}

float StepClock::Step() {
    const double now = Time::timeAsDouble();
    // Game time starts at 0 and never falls, so a negative last_ means no step yet.
    const float elapsed = last_ < 0 ? Time::deltaTime() : static_cast<float>(now - last_);
    last_ = now;
    return elapsed;
}

namespace Time {
float deltaTime() {
    return Engine::Current().clock().deltaTime();
}
float unscaledDeltaTime() {
    return Engine::Current().clock().unscaledDeltaTime();
}
float time() {
    return static_cast<float>(Engine::Current().clock().time());
}
float unscaledTime() {
    return static_cast<float>(Engine::Current().clock().unscaledTime());
}
double timeAsDouble() {
    return Engine::Current().clock().time();
}
double unscaledTimeAsDouble() {
    return Engine::Current().clock().unscaledTime();
}
float timeScale() {
    return Engine::Current().clock().timeScale();
}
void setTimeScale(float scale) {
    Engine::Current().clock().setTimeScale(scale);
}
float fixedDeltaTime() {
    return Clock::kFixedDeltaTime;
}
int64_t frameCount() {
    return Engine::Current().clock().frameCount();
}
}  // namespace Time

}  // namespace rs
