#include "platform/ads/main_thread_dispatcher.h"

namespace rs::ads {

void MainThreadDispatcher::ExecuteInUpdate(std::function<void()> action) {
    if (!action)
        return;
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(action));
}

void MainThreadDispatcher::RunDue() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mutex_);
        due.swap(pending_);
    }
    // Outside the lock, so an action may hand in more.
    for (auto& action : due)
        action();
}

}  // namespace rs::ads
