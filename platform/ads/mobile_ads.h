#pragma once
// The mobile advertising SDK, as a stand-in that needs no network: it starts
// after a delay and reports its mediation adapters, answers each ad request
// after a delay (on a worker thread), fails a request when the internet cannot
// be reached (platform/ads/connectivity.h) or the network has no inventory,
// shows full-screen ads as an overlay (platform/ads/ad_overlay.h) and banners
// as bars on screen. The ad objects are in full_screen_ads.h and banner_view.h.
//
// Threads. Requests are answered on the worker; every event (a load finished,
// an ad opened, a reward earned, a state change of the application) is raised
// on the main thread at the end of a frame, like the HTTP answers. The
// dispatcher runs game code on the main thread in the next animation step.
// With fixed frames (tests, headless runs) the end of each frame waits for the
// answers due by then, so a run is the same every time; otherwise answers are
// taken when they are there.
//
// Delays count on the engine's unscaled clock: a paused game still loads ads.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_types.h"
#include "platform/ads/main_thread_dispatcher.h"
#include "platform/engine.h"
#include "platform/object.h"

namespace rs::ads {

class AdOverlay;

namespace detail {
class AdWorker;
}

// The stand-in's behaviour. Read when a request is made, so a change applies
// to the requests made after it.
struct StandInSettings {
    double initSeconds = 0.5;
    double loadSeconds = 1.5;
    // How long each full-screen format plays before it counts as watched.
    float interstitialSeconds = 5;
    float rewardedSeconds = 15;
    float appOpenSeconds = 5;
    // Reported when the SDK has started; every one is "not ready" when the
    // internet cannot be reached at that moment.
    std::vector<AdapterStatus> adapters = {
        {"com.roadstop.ads.StandInNetwork", "Stand-in ad network", AdapterState::Ready},
        {"com.roadstop.ads.StandInMediation", "Stand-in mediation partner", AdapterState::Ready},
    };
    // What every app-open impression reports as paid.
    AdValue impressionValue{"USD", 1500};
};

class MobileAds : public EngineSystem {
  public:
    using InitializationCallback = std::function<void(const InitializationStatus&)>;
    using LoadAnswer = std::function<void(const std::optional<AdError>&)>;

    // The running engine's SDK (made on first use).
    static MobileAds& Current();

    MobileAds();
    ~MobileAds() override;

    // Starts the SDK; `onComplete` runs on the main thread once it has.
    void Initialize(InitializationCallback onComplete);
    bool initialized() const { return initialized_; }

    // The platform reports the application's state here (the window when it
    // is minimised or restored, tests); listeners hear each change at the end
    // of the frame. A report of the state already held is no change.
    AdEvent<AppState> OnAppStateChanged;
    void NotifyAppState(AppState state);
    AppState appState() const { return appState_; }

    MainThreadDispatcher& dispatcher() { return dispatcher_; }

    // --- the stand-in's controls ---
    StandInSettings& settings() { return settings_; }
    // With no inventory every load fails with "no fill".
    void SetInventory(bool available) { inventory_->store(available); }
    bool inventory() const { return inventory_->load(); }
    // Requests not answered yet (the start-up counts as one).
    int requestsInFlight() const { return inFlight_; }
    // Blocks until the worker has answered every request due by the clock of
    // the last frame; the next frame's end raises their events. Only needed
    // when frames are not fixed.
    void WaitForWorker();
    // Whether a full-screen ad is on screen.
    bool IsShowingFullScreenAd() const;

    // --- for the ad objects ---
    // Asks the network for an ad; `answer` runs on the main thread when the
    // request finished, with no error when an ad came.
    void RequestAd(const std::string& unitId, LoadAnswer answer);
    // Runs `event` on the main thread at the end of this frame.
    void Raise(std::function<void()> event);
    // The overlay of one showing, or null while another is up.
    AdOverlay* OpenOverlay(float seconds, std::function<void()> onWatched,
                           std::function<void()> onClosed);

    void Animate() override;
    void EndFrame() override;

  private:
    void Submit(double delay, std::function<void()> work, std::function<void()> deliver);

    StandInSettings settings_;
    std::shared_ptr<std::atomic<bool>> inventory_ = std::make_shared<std::atomic<bool>>(true);
    MainThreadDispatcher dispatcher_;
    std::vector<std::function<void()>> raised_;
    int inFlight_ = 0;
    bool initialized_ = false;
    AppState appState_ = AppState::Foreground;
    Ref<AdOverlay> overlay_;
    // Last, so it stops before anything its unrun answers point at goes.
    std::unique_ptr<detail::AdWorker> worker_;  // started by the first request
};

// Runs `action` on the main thread in the next animation step, through the running
// engine's SDK. Call it on the main thread; another thread hands its actions
// to MobileAds::dispatcher() of an SDK it got hold of there.
void ExecuteInUpdate(std::function<void()> action);

}  // namespace rs::ads
