#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "ads/AdmobAdsManager.h"
#include "ads/Constants.h"
#include "ads/ad_settings.h"
#include "forecourt/GasStationManager_Gas.h"
#include "frame/PauseHandler.h"
#include "frame/UIHANDLER_Gas.h"
#include "frame/pref_keys.h"
#include "platform/ads/ad_overlay.h"
#include "platform/ads/connectivity.h"
#include "platform/data_files.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "scenes/ad_manager_setup.h"
#include "support/data_folder.h"
#include "support/engine_test.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace rs {
namespace {

using testing::DataFolderOverride;

using ads::AdOverlay;
using ads::AdPosition;
using testing::EngineTest;
using testing::LogCapture;
using testing::TempDir;

// Simulated seconds, not wall-clock time. Loading begins only when initialisation has finished, so
// a full start takes 0.5 + 1.0 = 1.5 seconds.
constexpr double kInitSeconds = 0.5;
constexpr double kLoadSeconds = 1.0;
// How long each kind of ad plays. The rewarded length decides the reward tests: 3.2 seconds of
// watching earns the reward, 1.5 seconds does not.
constexpr float kInterstitialSeconds = 2;
constexpr float kRewardedSeconds = 3;
constexpr float kAppOpenSeconds = 1;

class AdManagerTest : public EngineTest {
  protected:
    // The settings are taken by reference, so these assignments change the SDK itself. They run
    // before a test can create a manager, so its first requests already use these delays.
    AdManagerTest() {
        ads::StandInSettings& sdk = ads::MobileAds::Current().settings();
        sdk.initSeconds = kInitSeconds;
        sdk.loadSeconds = kLoadSeconds;
        sdk.interstitialSeconds = kInterstitialSeconds;
        sdk.rewardedSeconds = kRewardedSeconds;
        sdk.appOpenSeconds = kAppOpenSeconds;
    }

    // The manager from the shipped settings, started and (unless the test
    // took the network away) with every format loaded.
    AdmobAdsManager& start() {
        AddAdManager();
        runFrames(1);  // it starts the SDK when it starts
        // Runs to 1.7 seconds, 0.2 past the end of loading, so that the frame in which the last
        // load completes is surely included.
        runFor(kInitSeconds + kLoadSeconds + 0.2);
        return manager();
    }
    // Needs a manager to exist. Tests in which the settings are refused must check Instance
    // itself, because there is nothing to dereference.
    AdmobAdsManager& manager() { return *AdmobAdsManager::Instance; }

    // Null when no full-screen ad is open. The overlay is looked up anew on each call, so a result
    // should not be kept across frames that may close it.
    AdOverlay* overlay() { return FindObjectOfType<AdOverlay>(); }
    // A count is needed besides overlay(), which returns a single object and so cannot reveal a
    // second ad stacked on the first.
    int overlays() { return static_cast<int>(FindObjectsOfType<AdOverlay>().size()); }
    // Closes the ad as a player would, by a tap in the middle of the close button, so the input
    // path is exercised as well. The ASSERT leaves only this helper when no ad is open; the
    // calling test carries on.
    void closeOverlay() {
        ASSERT_NE(overlay(), nullptr);
        const GameObject& close = overlay()->closeButton->gameObject();
        TapAt(engine().input(), close.GetComponent<RectTransform>()->screenRect().center());
        runFrames(2);
    }
    // What the manager makes of an SDK event comes a frame after it.
    void settle() { runFrames(2); }

    // Created with the fixture, before any manager, so the counts in a test cover everything
    // logged since its beginning, start-up included.
    LogCapture log;
};

// ---- Loading -----------------------------------------------------------------

TEST_F(AdManagerTest, should_preload_every_format_once_the_sdk_has_started) {
    // start() is not used here because it would run past the states in between, which this test
    // has to see.
    AddAdManager();
    runFrames(1);
    AdmobAdsManager& ads = manager();
    EXPECT_EQ(ads.gameObject().name(), "AdmobAdsManager");
    EXPECT_FALSE(ads.isAdmobInitialized);
    EXPECT_EQ(ads.ADMOB_ID.ADMOB_INTERTITIAL_AD_ID, ads.AndroidAdmob_ID.ADMOB_INTERTITIAL_AD_ID)
        << "the production set unless test ads are asked for";

    // At about 0.55 seconds the SDK is up but no load can have finished, since the earliest ends
    // at 1.5. This is the window in which the formats read Loading.
    runFor(kInitSeconds + 0.05);
    ASSERT_TRUE(ads.isAdmobInitialized);
    EXPECT_EQ(MediationHandler::iAdStatus, AdLoadingStatus::Loading);
    EXPECT_EQ(MediationHandler::rAdStatus, AdLoadingStatus::Loading);
    EXPECT_EQ(MediationHandler::sbAdStatus, AdLoadingStatus::Loading);
    EXPECT_EQ(MediationHandler::mbAdStatus, AdLoadingStatus::Loading);
    ASSERT_TRUE(ads.SmallBanner && ads.MediumBanner);
    EXPECT_EQ(ads.SmallBanner->size(), ads::AdSize::Banner());
    EXPECT_EQ(ads.SmallBanner->position(), AdPosition::Top);
    EXPECT_TRUE(ads.SmallBanner->hidden());
    EXPECT_EQ(ads.MediumBanner->size(), ads::AdSize::MediumRectangle());
    EXPECT_EQ(ads.MediumBanner->position(), AdPosition::TopLeft);
    EXPECT_TRUE(ads.MediumBanner->hidden());
    EXPECT_EQ(log.Count(LogLevel::Info, {"GG >> StandInMediation consent sent"}), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, {"GG >> Admob:rad:LoadRequest"}), 1);

    // Brings the total to about 1.65 seconds, just past the end of the loads that began at 0.5.
    runFor(kLoadSeconds + 0.1);
    EXPECT_EQ(MediationHandler::iAdStatus, AdLoadingStatus::Loaded);
    EXPECT_EQ(MediationHandler::rAdStatus, AdLoadingStatus::Loaded);
    EXPECT_EQ(MediationHandler::sbAdStatus, AdLoadingStatus::Loaded);
    EXPECT_EQ(MediationHandler::mbAdStatus, AdLoadingStatus::Loading)
        << "the medium banner is loaded once a run";
    EXPECT_EQ(MediationHandler::vAdStatus, AdLoadingStatus::NotLoaded);
    EXPECT_TRUE(ads.IsInterstitialAdReady());
    EXPECT_TRUE(ads.IsRewardedAdReady());
    EXPECT_NE(ads.openAdd, nullptr);
    EXPECT_EQ(ads.SmallBanner->shownWidget(), nullptr) << "loaded hidden";
}

TEST_F(AdManagerTest, should_keep_the_first_manager_when_a_later_scene_makes_another) {
    AdmobAdsManager& first = start();
    GameObject& copy = GameObject::Create("AdmobAdsManager");
    copy.AddComponent<AdmobAdsManager>();
    // Gives the second manager time to start, notice the first one and be removed before the count
    // is taken.
    runFrames(2);
    EXPECT_EQ(AdmobAdsManager::Instance.get(), &first);
    EXPECT_EQ(FindObjectsOfType<AdmobAdsManager>().size(), 1u);
    EXPECT_EQ(MediationHandler::iAdStatus, AdLoadingStatus::Loaded) << "nothing started over";

    // The new scene's builder is empty, so nothing in it could create a manager. An Instance found
    // after the load can only be the one that survived.
    engine().scenes().Register(50, "NextScene", [](Scene&) {});
    engine().scenes().LoadScene("NextScene");
    runFrames(2);
    EXPECT_EQ(AdmobAdsManager::Instance.get(), &first) << "it lives through scene loads";
}

TEST_F(AdManagerTest, should_load_nothing_and_show_nothing_when_started_without_internet) {
    // Has to come before start(), because the state of the network while the SDK initialises
    // decides whether anything is loaded.
    SetInternetReachability(NetworkReachability::NotReachable);
    AdmobAdsManager& ads = start();
    ASSERT_TRUE(ads.isAdmobInitialized);
    EXPECT_EQ(log.Count(LogLevel::Info, {"GG >> Adapter: ", "not ready.Name="}), 2);
    EXPECT_EQ(MediationHandler::iAdStatus, AdLoadingStatus::NotLoaded);
    EXPECT_EQ(MediationHandler::rAdStatus, AdLoadingStatus::NotLoaded);
    EXPECT_FALSE(ads.IsInternetConnection());

    // The network coming back later changes nothing for this run.
    SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    // Two seconds is twice the load time, so a request triggered by the returning network would
    // have been answered by now.
    runFor(kLoadSeconds * 2);
    bool rewarded = false;
    ads.ShowInterstitial();
    ads.ShowRewardedVideo([&] { rewarded = true; });
    ads.ShowSmallBanner(AdPosition::Bottom);
    // Four seconds outlasts a complete rewarded video, so a callback that was going to fire would
    // have done so before the check.
    runFor(kRewardedSeconds + 1);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_FALSE(rewarded);
    ASSERT_NE(ads.SmallBanner, nullptr) << "the view made at start-up stays";
    EXPECT_TRUE(ads.SmallBanner->size().fullWidth);
    EXPECT_EQ(ads.SmallBanner->shownWidget(), nullptr) << "shown, but empty";
    EXPECT_TRUE(ads.IsInternetConnection());
}

TEST_F(AdManagerTest, should_mark_a_format_without_inventory_and_not_ask_again) {
    // Set before start() so that the very first requests are answered with no fill.
    ads::MobileAds::Current().SetInventory(false);
    AdmobAdsManager& ads = start();
    EXPECT_EQ(MediationHandler::iAdStatus, AdLoadingStatus::NoInventory);
    EXPECT_EQ(MediationHandler::rAdStatus, AdLoadingStatus::NoInventory);
    EXPECT_EQ(MediationHandler::sbAdStatus, AdLoadingStatus::NoInventory);
    EXPECT_EQ(ads.openAdd, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Info, {"Failed to load the ad. (reason: No fill"}), 1);

    // Ads are available again, but a format marked NoInventory is not retried: after two seconds
    // no request is in flight and the interstitial is still not ready.
    ads::MobileAds::Current().SetInventory(true);
    runFor(kLoadSeconds * 2);
    EXPECT_EQ(ads::MobileAds::Current().requestsInFlight(), 0);
    EXPECT_FALSE(ads.IsInterstitialAdReady());
}

// ---- Interstitial --------------------------------------------------------------

TEST_F(AdManagerTest, should_show_the_interstitial_with_the_game_still_and_load_the_next) {
    AdmobAdsManager& ads = start();
    // Kept only to compare addresses after the ad is closed. The manager replaces its interstitial
    // then, so this pointer must not be dereferenced.
    const ads::InterstitialAd* shown = ads.interstitial.get();
    ads.ShowInterstitial();
    settle();
    ASSERT_EQ(overlays(), 1);
    EXPECT_TRUE(Constants::isAdPlaying);
    // Showing an ad uses it up. The status stays NotLoaded while it is on screen, and the next
    // load starts only when it is closed.
    EXPECT_EQ(MediationHandler::iAdStatus, AdLoadingStatus::NotLoaded);
    EXPECT_FALSE(ads.IsInterstitialAdReady());
    EXPECT_EQ(Time::timeScale(), 0) << "the game stands still under the ad";

    ads.ShowInterstitial();  // nothing loaded: nothing happens
    runFrames(1);
    EXPECT_EQ(overlays(), 1);

    closeOverlay();
    settle();
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_FALSE(Constants::isAdPlaying);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_NE(ads.interstitial.get(), shown) << "a fresh interstitial object";
    EXPECT_EQ(MediationHandler::iAdStatus, AdLoadingStatus::Loading);
    // The new load began at the close, so 1.1 seconds covers its full second.
    runFor(kLoadSeconds + 0.1);
    EXPECT_EQ(MediationHandler::iAdStatus, AdLoadingStatus::Loaded);
    ads.ShowInterstitial();
    settle();
    EXPECT_EQ(overlays(), 1) << "the next one shows";
}

// The places in the game that ask for an interstitial: the game is paused
// there, and stays paused once the ad has gone.
struct Moment {
    // Also becomes the suffix of the generated test name, so it must be unique and consist of
    // letters, digits and underscores.
    const char* name;
    // Brings the game to the moment that asks for the ad. It runs after start(), when an
    // interstitial is already loaded.
    std::function<void(EngineTest&)> reach;
    // GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
    // instead of the raw bytes of the struct.
    friend void PrintTo(const Moment& moment, std::ostream* out) { *out << moment.name; }
};

class InterstitialMomentTest : public AdManagerTest,
                               public ::testing::WithParamInterface<Moment> {};

TEST_P(InterstitialMomentTest, should_show_an_interstitial_and_leave_the_game_paused) {
    // An interstitial must be loaded before the moment is reached, since a request with nothing
    // loaded is dropped and no overlay would appear.
    start();
    GetParam().reach(*this);
    settle();
    EXPECT_EQ(overlays(), 1);
    EXPECT_EQ(Time::timeScale(), 0);
    closeOverlay();
    settle();
    EXPECT_EQ(overlay(), nullptr);
    // The time scale after closing depends on what came before the ad: it returns to 1 in a
    // running game, as in the plain interstitial test, but must remain 0 when the game was paused.
    EXPECT_EQ(Time::timeScale(), 0) << "the pause screen is still open";
}

INSTANTIATE_TEST_SUITE_P(
    PauseScreens, InterstitialMomentTest,
    ::testing::Values(Moment{"PauseHandler",
                             [](EngineTest&) {
                                 GameObject& pause = GameObject::Create("PauseHandler");
                                 pause.AddComponent<PauseHandler>().Pause();
                             }},
                      Moment{"HudPauseButton",
                             [](EngineTest&) {
                                 GameObject& hud = GameObject::Create("UIHANDLER_Gas");
                                 auto& handler = hud.AddComponent<UIHANDLER_Gas>();
                                 // Disabling the component stops its per-frame work, while the
                                 // direct call to the click handler below still runs.
                                 handler.setEnabled(false);  // no gauges to drive here
                                 handler.onPausebtnClick();
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Rewarded video -------------------------------------------------------------

TEST_F(AdManagerTest, should_run_only_the_latest_reward_callback_once_watched_to_the_end) {
    AdmobAdsManager& ads = start();
    // Counters rather than flags, so that a reward granted twice is noticed. The callbacks hold
    // references to them, so both must live until the last frame is run.
    int first = 0, second = 0;
    ads.ShowRewardedVideo([&] { ++first; });
    settle();
    ASSERT_EQ(overlays(), 1);
    EXPECT_EQ(MediationHandler::rAdStatus, AdLoadingStatus::NotLoaded);
    // Although no second video opens, the request still replaces the stored callback, and the
    // video already playing then rewards the second caller instead of the first.
    ads.ShowRewardedVideo([&] { ++second; });  // the video is on screen: nothing to show
    // The reward arrives at the end of the video while the overlay is still open. Closing it
    // afterwards must not pay a second time.
    runFor(kRewardedSeconds + 0.2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(overlays(), 1);

    closeOverlay();
    settle();
    EXPECT_EQ(second, 1) << "once per video";
    EXPECT_TRUE(AdmobAdsManager::NotifyReward) << "kept until the next request";
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(MediationHandler::rAdStatus, AdLoadingStatus::Loading);
    runFor(kLoadSeconds + 0.1);
    EXPECT_TRUE(ads.IsRewardedAdReady()) << "the next video is loaded";
}

TEST_F(AdManagerTest, should_grant_nothing_for_a_video_closed_before_the_end) {
    AdmobAdsManager& ads = start();
    bool rewarded = false;
    ads.ShowRewardedVideo([&] { rewarded = true; });
    // Stops at 1.5 of the 3 seconds.
    runFor(kRewardedSeconds / 2);
    closeOverlay();
    // Runs well past the moment at which the whole video would have ended, so a reward that was
    // merely delayed would show up.
    runFor(kRewardedSeconds);
    EXPECT_FALSE(rewarded);
    EXPECT_EQ(Time::timeScale(), 1);
}

// The pump's offer of fuel for a video goes through the manager it finds in the scene.
TEST_F(AdManagerTest, should_give_the_pump_its_fuel_when_the_video_is_watched) {
    // The manager must exist before the pump's first frame, in which the pump looks for it.
    start();
    Prefs::SetInt(Keys::Petrol, 3);
    GameObject& offer = make("PetrolRewardVideoPannel");
    GameObject& station = make("GasStationManager");
    auto& pump = station.AddComponent<GasStationManager_Gas>();
    pump.RewardVideoPannel = &offer;
    runFrames(1);  // the pump looks for the ad handler when it starts

    pump.WatchAd();
    // One second into a three-second video, so the fuel must still be 3 and the offer still open.
    runFor(1);
    EXPECT_EQ(Prefs::GetInt(Keys::Petrol), 3) << "not before the end of the video";
    EXPECT_TRUE(offer.activeSelf());
    // Four seconds in total, past the end of the video. The pump adds 10 units, from 3 to 13,
    // without waiting for the overlay to be closed.
    runFor(kRewardedSeconds);
    EXPECT_EQ(Prefs::GetInt(Keys::Petrol), 13);
    EXPECT_FALSE(offer.activeSelf());
}

// ---- Banners -------------------------------------------------------------------

TEST_F(AdManagerTest, should_load_a_missing_small_banner_hidden_and_show_it_on_the_next_call) {
    AdmobAdsManager& ads = start();
    // Puts the manager in the state of having no small banner view. The next call then creates one
    // and starts its load, but does not show it.
    ads.SmallBanner.reset();
    ads.ShowSmallBanner(AdPosition::BottomLeft);
    ASSERT_NE(ads.SmallBanner, nullptr);
    EXPECT_EQ(MediationHandler::sbAdStatus, AdLoadingStatus::Loading);
    runFor(kLoadSeconds + 0.1);
    EXPECT_EQ(MediationHandler::sbAdStatus, AdLoadingStatus::Loaded);
    EXPECT_EQ(ads.SmallBanner->shownWidget(), nullptr);

    // The second call finds a loaded view and makes it visible at the requested position.
    ads.ShowSmallBanner(AdPosition::BottomLeft);
    ASSERT_NE(ads.SmallBanner->shownWidget(), nullptr);
    EXPECT_EQ(ads.SmallBanner->position(), AdPosition::BottomLeft);
    ads.HideSmallBannerEvent();
    EXPECT_EQ(ads.SmallBanner->shownWidget(), nullptr);

    // The medium banner's status still reads Loading after start(), yet its view has its ad, so a
    // single call is enough to show it.
    ads.ShowMediumBanner(AdPosition::Center);
    ASSERT_NE(ads.MediumBanner->shownWidget(), nullptr);
    EXPECT_EQ(ads.MediumBanner->position(), AdPosition::Center);
    ads.HideMediumBannerEvent();
    EXPECT_EQ(ads.MediumBanner->shownWidget(), nullptr);
}

TEST_F(AdManagerTest, should_show_no_banner_unless_the_remote_switch_allows_it) {
    AdmobAdsManager& ads = start();
    Constants::adsRemoteConfigStatus = "2";
    ads.ShowSmallBanner(AdPosition::Top);
    ads.ShowMediumBanner(AdPosition::Top);
    // The switch is shared and outlives the fixture, so it is put back straight after the two
    // calls; a leftover "2" could keep banners away in later tests. Both stay hidden because the
    // switch is read when a banner is requested.
    Constants::adsRemoteConfigStatus = "1";
    EXPECT_EQ(ads.SmallBanner->shownWidget(), nullptr);
    EXPECT_EQ(ads.MediumBanner->shownWidget(), nullptr);
}

// ---- App-open ad -----------------------------------------------------------------

TEST_F(AdManagerTest, should_show_the_app_open_ad_on_coming_back_but_never_two_at_once) {
    AdmobAdsManager& ads = start();
    ads::MobileAds& sdk = ads::MobileAds::Current();
    // Leaving the app shows nothing by itself; the return to the foreground triggers the ad.
    sdk.NotifyAppState(ads::AppState::Background);
    runFrames(1);
    EXPECT_EQ(overlay(), nullptr);
    sdk.NotifyAppState(ads::AppState::Foreground);
    runFrames(1);
    ASSERT_EQ(overlays(), 1);
    EXPECT_TRUE(ads.isShowingAd);
    EXPECT_EQ(Time::timeScale(), 0);

    // Leaves and returns while the ad is still open. The log shows that the second return was
    // received, two state changes, but led to no second display.
    sdk.NotifyAppState(ads::AppState::Background);
    runFrames(1);
    sdk.NotifyAppState(ads::AppState::Foreground);
    runFrames(2);
    EXPECT_EQ(overlays(), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, {"Displayed app open ad"}), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, {"App State changed to : Foreground"}), 2);

    closeOverlay();
    EXPECT_FALSE(ads.isShowingAd);
    EXPECT_EQ(ads.openAdd, nullptr);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, {"Closed app open ad"}), 1);
    // Closing the ad clears openAdd and requests another, which is there after the one-second
    // load.
    runFor(kLoadSeconds + 0.1);
    ASSERT_NE(ads.openAdd, nullptr) << "the next one is loaded";

    sdk.NotifyAppState(ads::AppState::Background);
    runFrames(1);
    sdk.NotifyAppState(ads::AppState::Foreground);
    runFrames(1);
    EXPECT_EQ(overlays(), 1);
}

TEST_F(AdManagerTest, should_not_show_the_app_open_ad_over_another_full_screen_ad) {
    AdmobAdsManager& ads = start();
    // The interstitial occupies the screen when the app returns. The app-open ad is still
    // attempted, the SDK refuses it, and the manager drops that ad and loads a new one instead of
    // keeping it for later.
    ads.ShowInterstitial();
    settle();
    ads::MobileAds::Current().NotifyAppState(ads::AppState::Background);
    runFrames(1);
    ads::MobileAds::Current().NotifyAppState(ads::AppState::Foreground);
    settle();
    EXPECT_EQ(overlays(), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, {"Failed to present the ad (reason: "}), 1);
    EXPECT_EQ(ads.openAdd, nullptr);
    runFor(kLoadSeconds + 0.1);
    EXPECT_NE(ads.openAdd, nullptr) << "asked for again";
}

// ---- Settings ----------------------------------------------------------------------

TEST(AdSettingsTest, should_read_every_id_set_of_the_shipped_file) {
    // A plain test without the engine fixture, since loading the settings needs only the data
    // file.
    const AdSettings settings = LoadAdSettings();
    EXPECT_FALSE(settings.TestAdmob_ID.ADMOB_REWARDED_AD_ID.empty());
    EXPECT_NE(settings.TestAdmob_ID.ADMOB_REWARDED_AD_ID,
              settings.AndroidAdmob_ID.ADMOB_REWARDED_AD_ID);
    EXPECT_FALSE(settings.admob_AppOpen.empty());
    EXPECT_FALSE(settings.testAppOpenUnit.empty());
}

struct BrokenSettings {
    const char* name;
    // A JSON merge patch applied to the shipped settings. An empty text stands for a file that is
    // not JSON at all.
    std::string edit;     // the shipped file with this change
    std::string problem;  // what the message says after the file's name
    friend void PrintTo(const BrokenSettings& broken, std::ostream* out) { *out << broken.name; }
};

class BrokenAdSettingsTest : public AdManagerTest,
                             public ::testing::WithParamInterface<BrokenSettings> {};

// A merge patch touches only the fields it names: null removes a field, other values replace or
// add one. Patching ADMOB_BANNER_AD_ID inside AndroidAdmob_ID therefore leaves the other ids of
// that set alone. Call this before overriding the data folder, because it reads the shipped file
// through the same lookup.
std::string ShippedWith(const std::string& edit) {
    nlohmann::json shipped = nlohmann::json::parse(ReadDataFile(kAdSettingsFile));
    if (edit.empty())
        return "{ not json";
    shipped.merge_patch(nlohmann::json::parse(edit));
    return shipped.dump();
}

TEST_P(BrokenAdSettingsTest, should_name_the_file_and_the_problem_and_run_without_ads) {
    const BrokenSettings& broken = GetParam();
    const std::string text = ShippedWith(broken.edit);
    TempDir folder{"ads"};
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before the manager reads it.
    std::ofstream(folder / kAdSettingsFile) << text;
    // Declared after the folder and so destroyed before it, which keeps the override from
    // outliving the directory it points to.
    DataFolderOverride data(folder.path().string());

    AddAdManager();
    runFrames(2);
    EXPECT_FALSE(AdmobAdsManager::Instance);
    // Expects exactly one error that gives the full path, the problem and the consequence. On
    // failure the last captured line is printed, with a guard because back() on an empty list is
    // undefined.
    EXPECT_EQ(log.Count(LogLevel::Error, {(folder / kAdSettingsFile).string(), broken.problem,
                                          "the game runs without advertisements"}),
              1)
        << (log.lines.empty() ? "" : log.lines.back().second);
}

// Each case spoils the file in one way. For missing_id the null deletes the field, which is why
// the message speaks of a missing field and not of a wrong type.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenAdSettingsTest,
    ::testing::Values(
        BrokenSettings{"not_json", "", "not valid JSON"},
        BrokenSettings{"missing_id", R"({"TestAdmob_ID": {"ADMOB_REWARDED_AD_ID": null}})",
                       "top level, TestAdmob_ID: missing field \"ADMOB_REWARDED_AD_ID\""},
        BrokenSettings{"empty_id", R"({"AndroidAdmob_ID": {"ADMOB_BANNER_AD_ID": ""}})",
                       "field \"ADMOB_BANNER_AD_ID\" must not be empty"},
        BrokenSettings{"switch_not_bool", R"({"enableTestAds": "yes"})",
                       "field \"enableTestAds\" must be true or false"},
        BrokenSettings{"misspelt_field", R"({"admob_AppOpn": "x"})",
                       "unknown field \"admob_AppOpn\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdManagerTest, should_run_without_ads_when_the_settings_file_is_missing) {
    TempDir folder{"ads"};
    DataFolderOverride data(folder.path().string());
    AddAdManager();
    // No frame has run yet: the settings are read, and the failure reported, within AddAdManager
    // itself.
    EXPECT_FALSE(AdmobAdsManager::Instance);
    EXPECT_EQ(log.Count(LogLevel::Error, {"cannot read the data file", kAdSettingsFile}), 1);
}

TEST_F(AdManagerTest, should_use_the_test_ids_when_test_ads_are_asked_for) {
    TempDir folder{"ads"};
    std::ofstream(folder / kAdSettingsFile) << ShippedWith(R"({"enableTestAds": true})");
    DataFolderOverride data(folder.path().string());
    AdmobAdsManager& ads = start();
    EXPECT_EQ(ads.ADMOB_ID.ADMOB_REWARDED_AD_ID, ads.TestAdmob_ID.ADMOB_REWARDED_AD_ID);
    // Checks the id inside the ad object, not just the manager's copy, so the chosen set is known
    // to reach the requests.
    EXPECT_EQ(ads.rewardBasedVideo->unitId(), ads.TestAdmob_ID.ADMOB_REWARDED_AD_ID);
}

}  // namespace
}  // namespace rs
