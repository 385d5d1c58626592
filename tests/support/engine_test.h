#pragma once
// A headless engine for a test: fixed 60 Hz frames, a fresh in-memory store
// and a fixed seed, with helpers to run time and press keys.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/time.h"

namespace rs::testing {

inline EngineOptions TestEngineOptions() {
    EngineOptions options;
    options.fixedFrameTime = true;
    options.frameSeconds = 1.0 / 60.0;
    options.seed = 1;
    return options;
}

class EngineTest : public ::testing::Test {
  protected:
    EngineTest() : engine_(std::make_unique<Engine>(TestEngineOptions())) {}

    Engine& engine() { return *engine_; }
    void runFrames(int frames) { engine_->RunFrames(frames); }
    void runFor(double seconds) { engine_->RunFor(seconds); }
    // The key reads as down for the next frame, then is released.
    void pressKey(KeyCode key) { engine_->input().InjectKeyTap(key); }
    GameObject& make(std::string name = "Object", Transform* parent = nullptr) {
        return GameObject::Create(std::move(name), parent);
    }
    // Runs frames until `done` holds; returns the seconds it took, or -1 after `limit`.
    template <class Pred>
    double RunUntil(Pred done, double limit = 60) {
        const double start = Time::timeAsDouble();
        while (!done()) {
            if (Time::timeAsDouble() - start > limit)
                return -1;
            runFrames(1);
        }
        return Time::timeAsDouble() - start;
    }

    std::unique_ptr<Engine> engine_;
};

}  // namespace rs::testing
