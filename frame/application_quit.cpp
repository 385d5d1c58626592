#include "frame/application_quit.h"

#include <atomic>

namespace rs {
namespace {

// Atomic so the loop may read it from any thread without a data race.
std::atomic<bool> quitRequested{false};

}  // namespace

void RequestApplicationQuit() {
    quitRequested.store(true);
}

bool ApplicationQuitRequested() {
    return quitRequested.load();
}

void ClearApplicationQuitRequest() {
    quitRequested.store(false);
}

}  // namespace rs
