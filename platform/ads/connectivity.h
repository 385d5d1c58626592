#pragma once
// Whether the internet can be reached, and how, as the platform reports it.
// No real network is looked at: the state is the stand-in's, reachable over a
// local area network until something (a test, a scripted run) says otherwise.
// The ad SDK's worker reads the same state when a load finishes, so switching
// the network off fails the loads still on their way.

#include <atomic>
#include <memory>

#include "platform/engine.h"

namespace rs {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

class Connectivity : public EngineSystem {
  public:
    using State = std::atomic<NetworkReachability>;

    NetworkReachability reachability() const { return state_->load(); }
    void SetReachability(NetworkReachability reachability) { state_->store(reachability); }
    // Shared with threads that need the answer at a later moment.
    std::shared_ptr<const State> shared() const { return state_; }

  private:
    std::shared_ptr<State> state_ =
        std::make_shared<State>(NetworkReachability::ReachableViaLocalAreaNetwork);
};

// The current engine's reachability.
NetworkReachability InternetReachability();
void SetInternetReachability(NetworkReachability reachability);

}  // namespace rs
