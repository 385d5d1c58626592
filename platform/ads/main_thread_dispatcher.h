#pragma once
// Runs actions on the main thread. Any thread may hand an action in; the ad
// SDK's system runs them in the animation step of each frame. An action handed
// in before a frame's animation step runs in it, one handed in later (an ad
// event raised at the end of a frame) in the next frame's.

#include <functional>
#include <mutex>
#include <vector>

namespace rs::ads {

class MainThreadDispatcher {
  public:
    // Safe from any thread.
    void ExecuteInUpdate(std::function<void()> action);

    // Main thread (the ad system): runs the actions handed in so far; those an
    // action hands in wait for the next frame.
    void RunDue();

  private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;  // guarded by mutex_
};

}  // namespace rs::ads
