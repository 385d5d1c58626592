#pragma once
// The thread the ad SDK stand-in does its network work on. Only platform/ads
// sees it.
//
// A job is due at a moment of the engine's unscaled clock, which the main
// thread publishes once a frame (AdvanceTo). When a job falls due the worker
// runs its `work` part, then hands its `deliver` part back; the main thread
// takes those with TakeFinished and runs them. WaitUntilCaughtUp blocks until
// every job due by the published moment is finished, which is how a run with
// fixed frames gets each answer in the same frame every time.
//
// Destroying the worker stops it at once, even with jobs far from due; their
// `deliver` parts are dropped unrun.

#include <functional>
#include <memory>
#include <vector>

namespace rs::ads::detail {

class AdWorker {
  public:
    AdWorker();
    ~AdWorker();
    AdWorker(const AdWorker&) = delete;

    // `work` runs on the worker thread and must touch nothing of the engine.
    void Submit(double due, std::function<void()> work, std::function<void()> deliver);
    void AdvanceTo(double now);
    void WaitUntilCaughtUp();
    std::vector<std::function<void()>> TakeFinished();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rs::ads::detail
