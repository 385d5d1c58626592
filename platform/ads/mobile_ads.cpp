/*
 * Carries each request from the main thread to a worker and its answer back. Submit pairs a work
 * step for the worker with a deliver step; EndFrame moves the deliver steps of finished requests
 * into raised_ and then runs raised_ until it is empty. The two steps share their result through a
 * shared_ptr, and the work touches only what it captured, not the MobileAds object. raised_ and
 * inFlight_ have no lock, so they belong to the main thread.
 */
#include "platform/ads/mobile_ads.h"

#include <algorithm>

#include "platform/ads/ad_overlay.h"
#include "platform/ads/ad_worker.h"
#include "platform/ads/connectivity.h"

namespace rs::ads {

const char* AppStateName(AppState state) {
    return state == AppState::Foreground ? "Foreground" : "Background";
}

MobileAds& MobileAds::Current() {
    return Engine::Current().System<MobileAds>();
}

MobileAds::MobileAds() = default;

// The worker stops first (it is the last member); answers still on their way
// are dropped unrun.
MobileAds::~MobileAds() = default;

// The request counts in inFlight_ until EndFrame takes its answer. A negative delay counts as 0:
// with the clock at 10 s, a delay of 1.5 is due at 11.5 and one of -1 at 10.
void MobileAds::Submit(double delay, std::function<void()> work, std::function<void()> deliver) {
    if (!worker_)
        worker_ = std::make_unique<detail::AdWorker>();
    const double due = Engine::Current().clock().unscaledTime() + std::max(0.0, delay);
    ++inFlight_;
    worker_->Submit(due, std::move(work), std::move(deliver));
}

void MobileAds::Initialize(InitializationCallback onComplete) {
    auto status = std::make_shared<InitializationStatus>();
    std::shared_ptr<const Connectivity::State> network =
        Engine::Current().System<Connectivity>().shared();
    // The adapters are copied now, so later changes to the settings miss this request, while
    // reachability is read when the work runs.
    Submit(
        settings_.initSeconds,
        [status, network, adapters = settings_.adapters] {
            status->adapters = adapters;
            if (network->load() != NetworkReachability::NotReachable)
                return;
            for (AdapterStatus& adapter : status->adapters) {
                adapter.initializationState = AdapterState::NotReady;
                adapter.description = "Timeout: the internet cannot be reached";
            }
        },
        [this, status, onComplete = std::move(onComplete)] {
            initialized_ = true;
            if (onComplete)
                onComplete(*status);
        });
}

void MobileAds::RequestAd(const std::string& unitId, LoadAnswer answer) {
    auto outcome = std::make_shared<std::optional<AdError>>();
    std::shared_ptr<const Connectivity::State> network =
        Engine::Current().System<Connectivity>().shared();
    // The first check that fails decides, so an empty id is an invalid request even without a
    // network. An outcome left empty means an ad came.
    Submit(
        settings_.loadSeconds,
        [outcome, network, inventory = inventory_, unitId] {
            if (unitId.empty()) {
                *outcome = AdError{AdError::kInvalidRequest, "Invalid request: no ad unit id"};
            } else if (network->load() == NetworkReachability::NotReachable) {
                *outcome = AdError{AdError::kNetworkError,
                                   "Network error: the internet cannot be reached"};
            } else if (!inventory->load()) {
                *outcome =
                    AdError{AdError::kNoFill, "No fill: the network has no ad for " + unitId};
            }
        },
        [outcome, answer = std::move(answer)] {
            if (answer)
                answer(*outcome);
        });
}

void MobileAds::NotifyAppState(AppState state) {
    if (state == appState_)
        return;
    // appState() changes at once. Each event carries its own state, so going to the background and
    // back within one frame gives listeners two calls, in that order.
    appState_ = state;
    Raise([this, state] { OnAppStateChanged.Invoke(state); });
}

void MobileAds::Raise(std::function<void()> event) {
    raised_.push_back(std::move(event));
}

void MobileAds::WaitForWorker() {
    if (worker_)
        worker_->WaitUntilCaughtUp();
}

bool MobileAds::IsShowingFullScreenAd() const {
    // An overlay that has closed may still be referenced here; it no longer blocks the next ad.
    return overlay_ && !overlay_->closed();
}

AdOverlay* MobileAds::OpenOverlay(float seconds, std::function<void()> onWatched,
                                  std::function<void()> onClosed) {
    if (IsShowingFullScreenAd())
        return nullptr;
    AdOverlay& overlay = AdOverlay::Open(seconds, std::move(onWatched), std::move(onClosed));
    overlay_ = &overlay;
    return &overlay;
}

void MobileAds::Animate() {
    dispatcher_.RunDue();
}

void MobileAds::EndFrame() {
    if (worker_ && inFlight_ > 0) {
        Engine& engine = Engine::Current();
        worker_->AdvanceTo(engine.clock().unscaledTime());
        if (engine.options().fixedFrameTime)
            worker_->WaitUntilCaughtUp();
        // Answers queue behind the events already raised. They are taken once a frame, so a
        // request made by a handler below is answered in a later frame at the earliest.
        for (auto& deliver : worker_->TakeFinished()) {
            --inFlight_;
            raised_.push_back(std::move(deliver));
        }
    }
    // An answer raises the ad's own event, and a handler may raise more (a
    // show from a close handler): all of them come in this frame.
    while (!raised_.empty()) {
        std::vector<std::function<void()>> events;
        // Swapped out first: a running event may push to raised_, which would invalidate the
        // iterators of the loop.
        events.swap(raised_);
        for (auto& event : events)
            event();
    }
}

void ExecuteInUpdate(std::function<void()> action) {
    MobileAds::Current().dispatcher().ExecuteInUpdate(std::move(action));
}

}  // namespace rs::ads
