#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/ad_overlay.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/connectivity.h"
#include "platform/ads/full_screen_ads.h"
#include "platform/ads/mobile_ads.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/engine_test.h"
#include "support/log_capture.h"

namespace rs::ads {
namespace {

using testing::EngineTest;

// The tests step about 0.1 s to either side of these delays, so a shorter delay needs a look at
// those margins too.
constexpr double kLoadSeconds = 1.0;
constexpr float kInterstitialSeconds = 2;
constexpr float kRewardedSeconds = 3;

class AdsSdkTest : public EngineTest {
  protected:
    // The base class is constructed first and brings up the engine, so the settings can be reached
    // here, before a test asks for its first ad.
    AdsSdkTest() { Configure(); }

    // Short delays; a test that makes a new engine configures it again.
    void Configure() {
        StandInSettings& settings = MobileAds::Current().settings();
        settings.initSeconds = 0.5;
        settings.loadSeconds = kLoadSeconds;
        settings.interstitialSeconds = kInterstitialSeconds;
        settings.rewardedSeconds = kRewardedSeconds;
        settings.appOpenSeconds = 1;
    }
    MobileAds& sdk() { return MobileAds::Current(); }

    // Null when no full-screen ad is up, which the tests use to check that it has gone.
    AdOverlay* overlay() { return FindObjectOfType<AdOverlay>(); }
    // A finger on the centre of a widget, as the player taps it.
    void tap(const GameObject& widget) {
        TapAt(engine().input(), widget.GetComponent<RectTransform>()->screenRect().center());
        runFrames(2);  // down in one frame, up in the next
    }
    void closeOverlay() {
        // A fatal assertion leaves only this helper, not the test that called it, so the test runs
        // on after a failure here.
        ASSERT_NE(overlay(), nullptr);
        tap(overlay()->closeButton->gameObject());
    }

    // Moves the clock on by 1.1 s, which also counts for anything else under way in the test. The
    // check is an EXPECT because a fatal assertion cannot be used in a function that returns a
    // value.
    std::shared_ptr<InterstitialAd> loadedInterstitial() {
        auto ad = InterstitialAd::Create("interstitial-unit");
        ad->LoadAd({});
        runFor(kLoadSeconds + 0.1);
        EXPECT_TRUE(ad->IsLoaded());
        return ad;
    }
    std::shared_ptr<RewardedAd> loadedRewarded() {
        auto ad = RewardedAd::Create("rewarded-unit");
        ad->LoadAd({});
        runFor(kLoadSeconds + 0.1);
        EXPECT_TRUE(ad->IsLoaded());
        return ad;
    }
};

// ---- Loading, every format alike ---------------------------------------------

// One format behind a common face: how to ask for an ad and what came back.
struct Probe {
    // The void pointer can hold an ad of any format and still destroys it as its real type.
    std::shared_ptr<void> ad;  // kept alive for the test
    std::function<bool()> loaded;
    int loads = 0;
    int failures = 0;
    // Holds the latest failure only. It is empty until one comes, so the tests assert the count of
    // failures before they read it.
    std::optional<AdError> error;
};

struct Format {
    const char* name;
    std::function<void(Probe&)> load;
    // GoogleTest finds this by its name and uses it to show the format's name in messages.
    friend void PrintTo(const Format& format, std::ostream* out) { *out << format.name; }
};

// The listeners keep a reference to the probe, so it must stay in place for as long as the ad can
// raise events.
void CountOn(Probe& probe, AdEvent<>& loaded, AdEvent<AdError>& failed) {
    loaded.AddListener([&probe] { ++probe.loads; });
    failed.AddListener([&probe](AdError error) {
        ++probe.failures;
        probe.error = error;
    });
}

// The first three formats hand out an object at once and report through its events. AppOpen hands
// out an ad only in its callback, so it needs its own way of counting.
const Format kFormats[] = {
    {"Interstitial",
     [](Probe& probe) {
         auto ad = InterstitialAd::Create("interstitial-unit");
         // Listeners go on before the request, so no answer can be missed.
         CountOn(probe, ad->OnAdLoaded, ad->OnAdFailedToLoad);
         probe.loaded = [ad] { return ad->IsLoaded(); };
         ad->LoadAd({});
         probe.ad = ad;
     }},
    {"Rewarded",
     [](Probe& probe) {
         auto ad = RewardedAd::Create("rewarded-unit");
         CountOn(probe, ad->OnAdLoaded, ad->OnAdFailedToLoad);
         probe.loaded = [ad] { return ad->IsLoaded(); };
         ad->LoadAd({});
         probe.ad = ad;
     }},
    {"Banner",
     [](Probe& probe) {
         auto ad = BannerView::Create("banner-unit", AdSize::Banner(), AdPosition::Top);
         CountOn(probe, ad->OnAdLoaded, ad->OnAdFailedToLoad);
         probe.loaded = [ad] { return ad->IsLoaded(); };
         ad->LoadAd({});
         probe.ad = ad;
     }},
    {"AppOpen",
     [](Probe& probe) {
         // A shared box for an ad that does not exist yet. The callback fills it, and until then
         // loaded() finds it empty and answers false instead of reading through null.
         auto held = std::make_shared<std::shared_ptr<AppOpenAd>>();
         probe.loaded = [held] { return *held && (*held)->IsLoaded(); };
         probe.ad = held;
         AppOpenAd::Load(
             "app-open-unit", ScreenOrientation::LandscapeLeft, {},
             [&probe, held](std::shared_ptr<AppOpenAd> ad, const std::optional<AdError>& error) {
                 *held = std::move(ad);
                 // The callback serves both outcomes, and the presence of an error decides which
                 // counter goes up, so one answer is never counted as both.
                 if (error) {
                     ++probe.failures;
                     probe.error = error;
                 } else {
                     ++probe.loads;
                 }
             });
     }},
};

class AdLoadTest : public AdsSdkTest, public ::testing::WithParamInterface<Format> {};

TEST_P(AdLoadTest, should_load_once_its_delay_has_passed) {
    Probe probe;
    GetParam().load(probe);
    // At 0.9 s of the 1.0 s delay nothing may have come. The next 0.2 s take the clock to 1.1 s,
    // and the answer must have arrived exactly once.
    runFor(kLoadSeconds - 0.1);
    EXPECT_FALSE(probe.loaded());
    EXPECT_EQ(probe.loads, 0);
    runFor(0.2);
    EXPECT_TRUE(probe.loaded());
    EXPECT_EQ(probe.loads, 1);
    EXPECT_EQ(probe.failures, 0);
    // An answered request must also leave the count of open ones.
    EXPECT_EQ(sdk().requestsInFlight(), 0);
}

TEST_P(AdLoadTest, should_fail_with_a_network_error_when_offline) {
    SetInternetReachability(NetworkReachability::NotReachable);
    Probe probe;
    GetParam().load(probe);
    runFor(kLoadSeconds + 0.1);
    EXPECT_FALSE(probe.loaded());
    EXPECT_EQ(probe.loads, 0);
    // Fatal, because the next line reads through the optional error, which is empty if no failure
    // came.
    ASSERT_EQ(probe.failures, 1);
    EXPECT_EQ(probe.error->code, AdError::kNetworkError);
}

TEST_P(AdLoadTest, should_fail_with_no_fill_when_the_network_has_no_inventory) {
    // The network stays reachable here, so the error must be no fill and not the network error of
    // the test above.
    sdk().SetInventory(false);
    Probe probe;
    GetParam().load(probe);
    runFor(kLoadSeconds + 0.1);
    EXPECT_FALSE(probe.loaded());
    ASSERT_EQ(probe.failures, 1);
    EXPECT_EQ(probe.error->code, AdError::kNoFill);
}

// The answer is made when the delay is over, not when the request was sent.
TEST_P(AdLoadTest, should_fail_when_the_network_goes_down_during_the_load) {
    Probe probe;
    GetParam().load(probe);
    runFor(kLoadSeconds / 2);
    // The request was sent online and is cut off at 0.5 s. The clock then runs to 1.5 s, past the
    // moment of the answer.
    SetInternetReachability(NetworkReachability::NotReachable);
    runFor(kLoadSeconds);
    EXPECT_FALSE(probe.loaded());
    ASSERT_EQ(probe.failures, 1);
    EXPECT_EQ(probe.error->code, AdError::kNetworkError);
}

// The format's name becomes part of the test's name, where GoogleTest takes letters and digits
// only, so a new entry in the table must keep to them.
INSTANTIATE_TEST_SUITE_P(EveryFormat, AdLoadTest, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers both ways to let go: the first ad loses its last owner at the end of the block, the
// second is destroyed while the test still holds it.
TEST_F(AdsSdkTest, should_drop_the_answer_for_an_ad_let_go_of_during_its_load) {
    int loads = 0;
    {
        auto ad = InterstitialAd::Create("interstitial-unit");
        ad->OnAdLoaded.AddListener([&] { ++loads; });
        ad->LoadAd({});
    }
    auto destroyed = RewardedAd::Create("rewarded-unit");
    destroyed->OnAdLoaded.AddListener([&] { ++loads; });
    destroyed->LoadAd({});
    destroyed->Destroy();
    runFor(kLoadSeconds + 0.1);
    EXPECT_EQ(loads, 0);
    EXPECT_FALSE(destroyed->IsLoaded());
}

// ---- Start-up and application state ------------------------------------------

TEST_F(AdsSdkTest, should_report_its_adapters_when_started_and_none_ready_offline) {
    // The optional also tells whether the callback has run: still empty at 0.4 s, filled by 0.6 s,
    // around the 0.5 s start-up delay.
    std::optional<InitializationStatus> online;
    sdk().Initialize([&](const InitializationStatus& status) { online = status; });
    runFor(0.4);
    EXPECT_FALSE(online);
    EXPECT_FALSE(sdk().initialized());
    runFor(0.2);
    ASSERT_TRUE(online);
    EXPECT_TRUE(sdk().initialized());
    ASSERT_EQ(online->adapters.size(), sdk().settings().adapters.size());
    for (const AdapterStatus& adapter : online->adapters)
        EXPECT_EQ(adapter.initializationState, AdapterState::Ready) << adapter.name;

    SetInternetReachability(NetworkReachability::NotReachable);
    std::optional<InitializationStatus> offline;
    // Starting again after the first success must ask anew and report the adapters as they are
    // now, not repeat the earlier answer.
    sdk().Initialize([&](const InitializationStatus& status) { offline = status; });
    runFor(0.6);
    ASSERT_TRUE(offline);
    for (const AdapterStatus& adapter : offline->adapters)
        EXPECT_EQ(adapter.initializationState, AdapterState::NotReady) << adapter.name;
}

TEST_F(AdsSdkTest, should_tell_listeners_of_each_change_of_the_application_state) {
    std::vector<AppState> heard;
    sdk().OnAppStateChanged.AddListener([&](AppState state) { heard.push_back(state); });
    sdk().NotifyAppState(AppState::Background);
    EXPECT_TRUE(heard.empty()) << "listeners hear it at the end of the frame";
    runFrames(1);
    sdk().NotifyAppState(AppState::Background);  // no change
    sdk().NotifyAppState(AppState::Foreground);
    runFrames(1);
    // Three notices give two entries: the repeated Background is dropped, and the other two keep
    // their order.
    EXPECT_EQ(heard, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
    EXPECT_STREQ(AppStateName(AppState::Foreground), "Foreground");
}

// ---- Threads -------------------------------------------------------------------

// With real frame times the worker answers whenever it is done; the events
// still come on the thread that runs the frames.
TEST_F(AdsSdkTest, should_raise_every_event_on_the_main_thread_with_real_frame_times) {
    // The old engine goes before the new one is made. The assignment below would otherwise build
    // the second while the first still lives.
    engine_.reset();
    EngineOptions realTime = testing::TestEngineOptions();
    realTime.fixedFrameTime = false;
    engine_ = std::make_unique<Engine>(realTime);
    Configure();
    // Both delays are shorter than the 0.1 s frame that follows, so one frame is enough to make
    // them due.
    sdk().settings().loadSeconds = 0.05;
    sdk().settings().initSeconds = 0.05;

    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::thread::id> threads;
    sdk().Initialize(
        [&](const InitializationStatus&) { threads.push_back(std::this_thread::get_id()); });
    auto ad = InterstitialAd::Create("interstitial-unit");
    ad->OnAdLoaded.AddListener([&] { threads.push_back(std::this_thread::get_id()); });
    ad->LoadAd({});
    std::optional<std::thread::id> dispatched;
    ExecuteInUpdate([&] { dispatched = std::this_thread::get_id(); });

    engine().Frame(0.1);  // the clock passes both delays
    // In real time the worker may still be busy when the first frame ends. Waiting here makes the
    // result of the second frame certain.
    sdk().WaitForWorker();
    engine().Frame(0.1);  // whatever the worker finished is handed over by now
    // One entry from the start-up and one from the load. A missing event would otherwise let the
    // loop below pass with nothing to check.
    ASSERT_EQ(threads.size(), 2u);
    for (std::thread::id thread : threads)
        EXPECT_EQ(thread, main);
    EXPECT_EQ(dispatched, main);
    EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(AdsSdkTest, should_run_dispatched_actions_in_the_next_frame_in_order) {
    std::vector<int> ran;
    ExecuteInUpdate([&] {
        ran.push_back(1);
        // Queued while the queue is being run. It must wait for the next frame, or an action that
        // queues itself again would never let the frame end.
        ExecuteInUpdate([&] { ran.push_back(3); });  // waits for the frame after
    });
    ExecuteInUpdate([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    runFrames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    runFrames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

// The engine goes with loads far from answered and an ad on screen: the
// worker stops at once and nothing is called back into the dead engine.
TEST_F(AdsSdkTest, should_be_safe_to_destroy_the_engine_during_a_load) {
    // An hour, so no answer can fall due within the three frames, and a shutdown that sat out the
    // delay would hang the test.
    sdk().settings().loadSeconds = 3600;
    sdk().settings().initSeconds = 3600;
    bool called = false;
    sdk().Initialize([&](const InitializationStatus&) { called = true; });
    auto interstitial = InterstitialAd::Create("interstitial-unit");
    interstitial->OnAdLoaded.AddListener([&] { called = true; });
    interstitial->OnAdFailedToLoad.AddListener([&](AdError) { called = true; });
    interstitial->LoadAd({});
    AppOpenAd::Load(
        "app-open-unit", ScreenOrientation::LandscapeLeft, {},
        [&](std::shared_ptr<AppOpenAd>, const std::optional<AdError>&) { called = true; });
    runFrames(3);
    // The start-up counts as a request too: it, the interstitial and the app open ad make three.
    EXPECT_EQ(sdk().requestsInFlight(), 3);

    engine_.reset();
    EXPECT_FALSE(called);
    interstitial.reset();  // outlives its engine without harm
}

TEST_F(AdsSdkTest, should_be_safe_to_destroy_the_engine_with_an_ad_on_screen) {
    auto ad = loadedRewarded();
    bool closed = false;
    ad->OnAdClosed.AddListener([&] { closed = true; });
    ad->Show();
    // Gets the overlay on screen before the engine goes. Its removal in the shutdown must not pass
    // for the viewer closing it.
    runFrames(2);
    ASSERT_NE(overlay(), nullptr);
    engine_.reset();
    EXPECT_FALSE(closed) << "no event runs once the engine is going";
}

// ---- Full-screen ads -----------------------------------------------------------

TEST_F(AdsSdkTest, should_show_a_full_screen_advertisement_with_a_countdown_and_a_close_button) {
    auto ad = loadedInterstitial();
    int opened = 0, closed = 0;
    ad->OnAdOpening.AddListener([&] { ++opened; });
    ad->OnAdClosed.AddListener([&] { ++closed; });
    ad->Show();
    // Checked before any frame runs: Show() uses up the content at once, not when the overlay
    // appears.
    EXPECT_FALSE(ad->IsLoaded()) << "a loaded ad is shown once";
    runFrames(1);
    EXPECT_EQ(opened, 1);

    AdOverlay* shown = overlay();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->gameObject().name(), AdOverlay::kName);
    EXPECT_GT(shown->GetComponent<Canvas>()->sortingOrder, 1000);
    EXPECT_EQ(GameObject::Find("AdTitle")->GetComponent<Text>()->text(), "Advertisement");
    // The seconds left are rounded up: the 2 s ad starts at "2", and after 1.5 s the remaining
    // half second still reads "1".
    EXPECT_EQ(shown->countdown->text(), "2");
    runFor(1.5);
    EXPECT_EQ(shown->countdown->text(), "1");
    EXPECT_TRUE(sdk().IsShowingFullScreenAd());

    // Closed while the countdown still runs, so the viewer of an interstitial need not wait for
    // its end.
    closeOverlay();
    runFrames(1);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(sdk().IsShowingFullScreenAd());

    // Made only now, so the count below covers the second Show() alone.
    testing::LogCapture log;
    ad->Show();  // shown already: nothing to show
    runFrames(1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Info, {"interstitial-unit", "not shown"}), 1);
}

TEST_F(AdsSdkTest, should_take_every_tap_while_a_full_screen_ad_is_up) {
    GameObject& screen = CreateUiObject("GameScreen");
    screen.AddComponent<Canvas>();
    GameObject& whole = CreateUiObject("PauseBtn", &screen.transform());
    // The button fills the screen, so its centre lies under the overlay and a tap there would
    // reach it if the overlay let taps through.
    whole.GetComponent<RectTransform>()->Fill();
    whole.AddComponent<Image>();
    int clicks = 0;
    whole.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });

    auto ad = loadedInterstitial();
    ad->Show();
    runFrames(1);
    tap(whole);
    EXPECT_EQ(clicks, 0);
    closeOverlay();
    runFrames(1);
    // The same tap works once the ad is gone, which proves that the overlay had stopped it and the
    // button was sound all along.
    tap(whole);
    EXPECT_EQ(clicks, 1);
}

// The overlay counts on unscaled time: a paused game still sees the video through.
TEST_F(AdsSdkTest, should_grant_the_reward_once_when_watched_to_the_end) {
    auto ad = loadedRewarded();
    int rewards = 0, closed = 0;
    ad->OnUserEarnedReward.AddListener([&](Reward) { ++rewards; });
    ad->OnAdClosed.AddListener([&] { ++closed; });
    Time::setTimeScale(0);
    ad->Show();
    // At 2.8 s of 3 s no reward is due, and 0.4 s later, at 3.2 s, it is. The game's time stands
    // still throughout.
    runFor(kRewardedSeconds - 0.2);
    EXPECT_EQ(rewards, 0);
    runFor(0.4);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(overlay()->countdown->text(), "");
    EXPECT_TRUE(sdk().IsShowingFullScreenAd()) << "the viewer closes it";
    // Two more seconds on the finished ad, and then closing it, must not bring a second reward.
    runFor(2);
    closeOverlay();
    runFrames(1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Time::timeScale(), 0) << "the overlay pauses and resumes nothing";
}

TEST_F(AdsSdkTest, should_grant_nothing_when_closed_before_the_end) {
    auto ad = loadedRewarded();
    int rewards = 0, closed = 0;
    ad->OnUserEarnedReward.AddListener([&](Reward) { ++rewards; });
    ad->OnAdClosed.AddListener([&] { ++closed; });
    ad->Show();
    runFor(kRewardedSeconds / 2);
    closeOverlay();
    // Runs on past the moment when the reward would have come, so a timer left over from the
    // closed ad would show itself.
    runFor(kRewardedSeconds);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closed, 1);
}

TEST_F(AdsSdkTest, should_refuse_a_second_full_screen_ad_while_one_is_up) {
    auto interstitial = loadedInterstitial();
    // Both ads are loaded before either is shown, so the refusal below can only come from the
    // overlay that is already up.
    auto rewarded = loadedRewarded();
    std::vector<int> failures;
    rewarded->OnAdFailedToShow.AddListener([&](AdError error) { failures.push_back(error.code); });
    interstitial->Show();
    rewarded->Show();
    runFrames(1);
    EXPECT_EQ(failures, std::vector<int>{AdError::kAlreadyShowing});
    EXPECT_TRUE(rewarded->IsLoaded()) << "a refused ad keeps its content";
    EXPECT_EQ(FindObjectsOfType<AdOverlay>().size(), 1u);

    closeOverlay();
    // No extra frame is needed: the two frames of the tap in closeOverlay() are enough to free the
    // screen for the next ad.
    rewarded->Show();
    runFrames(1);
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_TRUE(rewarded->showing());

    rewarded->Show();  // shown already
    runFrames(1);
    // The second refusal is kNotReady although an overlay is up: the ad's content is spent, and
    // that is looked at before the question of who holds the screen.
    EXPECT_EQ(failures, (std::vector<int>{AdError::kAlreadyShowing, AdError::kNotReady}));
}

TEST_F(AdsSdkTest, should_report_an_app_open_impression_and_present_it_once) {
    std::shared_ptr<AppOpenAd> ad;
    AppOpenAd::Load("app-open-unit", ScreenOrientation::LandscapeLeft, {},
                    [&](std::shared_ptr<AppOpenAd> loaded, const std::optional<AdError>&) {
                        ad = std::move(loaded);
                    });
    // The ad arrives through the callback during this wait. Its listeners can be added only
    // afterwards, which is early enough because they concern showing.
    runFor(kLoadSeconds + 0.1);
    ASSERT_NE(ad, nullptr);
    // One list for all the events, so their order across the listeners is checked and not only
    // their number.
    std::vector<std::string> events;
    ad->OnAdPresented.AddListener([&] { events.push_back("presented"); });
    ad->OnAdImpressionRecorded.AddListener([&] { events.push_back("impression"); });
    ad->OnAdPaid.AddListener([&](AdValue value) {
        events.push_back("paid " + value.currencyCode + " " + std::to_string(value.value));
    });
    ad->OnAdFailedToPresent.AddListener([&](AdError) { events.push_back("failed"); });
    ad->OnAdDismissed.AddListener([&] { events.push_back("dismissed"); });
    ad->Show();
    runFrames(1);
    // Shown again while already up: this must report a failure and neither present nor count an
    // impression a second time.
    ad->Show();
    runFrames(1);
    closeOverlay();
    runFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"presented", "impression", "paid USD 1500",
                                                "failed", "dismissed"}));
}

// ---- Banners -------------------------------------------------------------------

TEST_F(AdsSdkTest, should_show_a_banner_only_while_loaded_and_not_hidden) {
    auto banner = BannerView::Create("banner-unit", AdSize::Banner(), AdPosition::Top);
    banner->LoadAd({});
    EXPECT_EQ(banner->shownWidget(), nullptr) << "nothing to show before the ad comes";
    // Hidden while the load is still under way. The wish must be remembered, so the ad that
    // arrives stays off the screen until Show().
    banner->Hide();
    runFor(kLoadSeconds + 0.1);
    ASSERT_TRUE(banner->IsLoaded());
    EXPECT_EQ(banner->shownWidget(), nullptr);

    banner->Show();
    GameObject* widget = banner->shownWidget();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->name(), "BannerAd320x50");
    EXPECT_EQ(widget->GetComponentInChildren<Text>()->text(), "Advertisement");
    banner->Hide();
    EXPECT_EQ(banner->shownWidget(), nullptr);

    // Shown again first, so that there is a widget on the screen for the release to take away.
    banner->Show();
    // The banner's last owner goes here. The search by name comes a frame later, when the widget
    // has been removed.
    banner.reset();  // letting go takes it off the screen
    runFrames(1);
    EXPECT_EQ(GameObject::Find("BannerAd320x50"), nullptr);
}

TEST_F(AdsSdkTest, should_open_and_close_a_banner_when_it_is_tapped) {
    auto banner = BannerView::Create("banner-unit", AdSize::MediumRectangle(), AdPosition::Center);
    std::vector<std::string> events;
    banner->OnAdOpening.AddListener([&] { events.push_back("opening"); });
    banner->OnAdClosed.AddListener([&] { events.push_back("closed"); });
    banner->LoadAd({});
    runFor(kLoadSeconds + 0.1);
    ASSERT_NE(banner->shownWidget(), nullptr);
    // The banner's own rectangle is the first child of the shown widget, so the tap aims at that
    // and not at the centre of the root.
    tap(banner->shownWidget()->transform().GetChild(0)->gameObject());
    runFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "closed"}));
}

struct Placement {
    AdPosition position;
    // In fractions from the bottom left, so {1, 1} is the top right corner of both screen and
    // banner.
    Vec2 anchor;  // the point of the screen the banner's own matching point sits on
    friend void PrintTo(const Placement& place, std::ostream* out) {
        *out << "anchor " << place.anchor.x << "," << place.anchor.y;
    }
};

class BannerPlacementTest : public AdsSdkTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(BannerPlacementTest, should_put_the_banner_at_its_screen_position) {
    const Placement& place = GetParam();
    for (AdSize size : {AdSize::Banner(), AdSize::MediumRectangle(), AdSize::FullWidthAdaptive()}) {
        // Made anew for each size and let go at the end of the pass, so no two banners are up
        // together.
        auto banner = BannerView::Create("banner-unit", size, AdPosition::Center);
        banner->LoadAd({});
        runFor(kLoadSeconds + 0.1);
        // Moved from the centre after it has loaded, so this checks that a banner already on show
        // follows a new position.
        banner->SetPosition(place.position);
        ASSERT_NE(banner->shownWidget(), nullptr);
        const Rect rect = banner->shownWidget()
                              ->transform()
                              .GetChild(0)
                              ->gameObject()
                              .GetComponent<RectTransform>()
                              ->screenRect();
        const Rect screen{0, 0, 1280, 720};
        const Vec2 expected = screen.At(place.anchor);
        // A banner of fixed size is compared at its matching point: for TopRight its own top right
        // corner must lie at (1280, 720). A full-width one spans the screen whatever the side, so
        // its middle is compared with x = 640 and only the height of the anchor counts.
        const Vec2 actual = rect.At(size.fullWidth ? Vec2(0.5f, place.anchor.y) : place.anchor);
        EXPECT_NEAR(actual.x, size.fullWidth ? 640 : expected.x, 0.01f);
        EXPECT_NEAR(actual.y, expected.y, 0.01f);
        if (size.fullWidth) {
            EXPECT_FLOAT_EQ(rect.width, 1280);
            // 15% of 720 is 108, so the upper limit of 90 decides here.
            EXPECT_FLOAT_EQ(rect.height, 90) << "15% of 720, at most 90";
        } else {
            EXPECT_FLOAT_EQ(rect.width, static_cast<float>(size.width));
            EXPECT_FLOAT_EQ(rect.height, static_cast<float>(size.height));
        }
    }
}

// Seven positions, each tried with the three sizes in the loop above.
INSTANTIATE_TEST_SUITE_P(EveryPosition, BannerPlacementTest,
                         ::testing::Values(Placement{AdPosition::Top, {0.5f, 1}},
                                           Placement{AdPosition::Bottom, {0.5f, 0}},
                                           Placement{AdPosition::TopLeft, {0, 1}},
                                           Placement{AdPosition::TopRight, {1, 1}},
                                           Placement{AdPosition::BottomLeft, {0, 0}},
                                           Placement{AdPosition::BottomRight, {1, 0}},
                                           Placement{AdPosition::Center, {0.5f, 0.5f}}));

}  // namespace
}  // namespace rs::ads
