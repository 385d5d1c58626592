#pragma once
// Game time (scaled by the time scale, frozen at 0) and unscaled real time.

#include <cstdint>

namespace rs {

class Clock {
  public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // A stall never produces a larger step than this.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    void BeginFrame(double realSeconds);

    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double realtimeSinceStartup() const { return unscaledTime_; }
    float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    int64_t frameCount() const { return frameCount_; }
    double fixedTime() const { return fixedTime_; }

    // Fixed steps due this frame; the caller runs them one by one.
    bool NextFixedStep();
    bool inFixedStep() const { return inFixedStep_; }
    void EndFixedSteps() { inFixedStep_ = false; }

  private:
    double time_ = 0;
    double unscaledTime_ = 0;
    double fixedTime_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

// The game time since the previous step of a routine that steps on a short wait. At a high frame
// rate one such wait spans several frames, so a step scaled by the frame's own delta alone would
// move slower the faster the game draws. The first step takes the frame's delta.
class StepClock {
  public:
    float Step();

  private:
    double last_ = -1;
};

// The current engine's clock, in the names the game's behaviours use.
namespace Time {
float deltaTime();
float unscaledDeltaTime();
float time();
float unscaledTime();
double timeAsDouble();
double unscaledTimeAsDouble();
float timeScale();
void setTimeScale(float scale);
float fixedDeltaTime();
int64_t frameCount();
}  // namespace Time

}  // namespace rs
