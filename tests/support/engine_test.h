#pragma once
// A headless engine for a test: fixed 60 Hz frames, a fresh in-memory store
// and a fixed seed, with helpers to run time and press keys.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/game_object.h"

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

    std::unique_ptr<Engine> engine_;
};

}  // namespace rs::testing
