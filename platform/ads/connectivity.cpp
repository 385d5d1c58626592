/*
 * Reads and sets the reachability held by the current engine's Connectivity system, not a
 * process-wide value.
 */
#include "platform/ads/connectivity.h"

namespace rs {

NetworkReachability InternetReachability() {
    return Engine::Current().System<Connectivity>().reachability();
}

void SetInternetReachability(NetworkReachability reachability) {
    Engine::Current().System<Connectivity>().SetReachability(reachability);
}

}  // namespace rs
