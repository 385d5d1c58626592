/*
 * Preloads the game's ads, shows them on request and keeps the game stopped under the full-screen
 * ones. Awake picks the id set, Start asks the SDK to initialise, and OnInitialized creates the ad
 * objects and sends the first loads. Each object gets its listeners from a Bind method before it
 * loads. The interstitial, rewarded and small-banner events update the load states that the Load
 * methods check, mostly through OnMainThread. The interstitial, the rewarded video and the
 * app-open ad share one FreezeGame and ThawGame pair, and each reloads after it closes.
 */
#include "ads/AdmobAdsManager.h"

#include <exception>

#include "ads/AdmobGAEvents.h"
#include "ads/Constants.h"
#include "frame/instance_rules.h"
#include "platform/ads/connectivity.h"
#include "platform/log.h"
#include "platform/time.h"

namespace rs {
namespace {

using ads::AdError;
using ads::AdPosition;
using ads::AdSize;

void GA(AdmobGAEvents event) {
    AdmobGA_Helper::GA_Log(event);
}

// Just the exact text "0" stops loading. With "2", for example, banners are still loaded, but
// BannersMayShow keeps them off the screen.
bool LoadsSwitchedOff() {
    return Constants::adsRemoteConfigStatus == "0";
}

bool BannersMayShow() {
    return Constants::adsRemoteConfigStatus == "1";
}

}  // namespace

// ---- Start-up ----------------------------------------------------------------

void AdmobAdsManager::Awake() {
    // A later manager must leave here before the resets below: the load states and NotifyReward
    // are shared by all managers, so going on would wipe what the first one has loaded or
    // promised.
    if (!RegisterKeepFirstAndSurvive(Instance, *this))
        return;
    // A new run: nothing is loaded and no reward is pending.
    ResetLoadingStates();
    NotifyReward = nullptr;
    Constants::isAdPlaying = false;
    // The set is copied once, so the id fields and enableTestAds must be filled in before Awake. A
    // later change of the flag reaches only LoadAppOpenAd, which reads it at each load.
    ADMOB_ID = enableTestAds ? TestAdmob_ID : AndroidAdmob_ID;
    // The SDK's listener can outlive this manager, so it holds a Ref and tests it on each call
    // instead of using a bare `this`.
    Ref<AdmobAdsManager> self = this;
    ads::MobileAds::Current().OnAppStateChanged.AddListener([self](ads::AppState state) {
        if (self)
            self->OnAppStateChanged(state);
    });
}

void AdmobAdsManager::Start() {
    // A second manager has destroyed itself in Awake; it may still get here.
    if (Instance.get() != this)
        return;
    InitializeAds();
}

void AdmobAdsManager::InitializeAds() {
    GA(AdmobGAEvents::Initializing);
    Ref<AdmobAdsManager> self = this;
    ads::MobileAds::Current().Initialize([self](const ads::InitializationStatus& status) {
        if (self)
            self->OnInitialized(status);
    });
}

void AdmobAdsManager::OnInitialized(const ads::InitializationStatus& status) {
    GA(AdmobGAEvents::Initialized);
    // An adapter that is not ready is logged and reported but stops nothing: the ad objects below
    // are created and loaded all the same.
    for (const ads::AdapterStatus& adapter : status.adapters) {
        if (adapter.initializationState == ads::AdapterState::NotReady) {
            Log::Info("GG >> Adapter: " + adapter.description + " not ready.Name=" + adapter.name);
            GA(AdmobGAEvents::AdaptersNotInitialized);
        } else {
            AdapterConsent(adapter.name);
        }
    }
    // Must be set before the loads below, since LoadInterstitial and LoadRewardedVideo return at
    // once while it is false.
    isAdmobInitialized = true;

    interstitial = ads::InterstitialAd::Create(ADMOB_ID.ADMOB_INTERTITIAL_AD_ID);
    BindInterstitial();
    rewardBasedVideo = ads::RewardedAd::Create(ADMOB_ID.ADMOB_REWARDED_AD_ID);
    BindRewardedVideo();
    // LoadSmallBanner puts a standard-size view at the top in place of this one when its checks
    // pass. If loading is off or there is no network, this view stays.
    SmallBanner = ads::BannerView::Create(ADMOB_ID.ADMOB_BANNER_AD_ID, AdSize::FullWidthAdaptive(),
                                          AdPosition::Center);
    BindSmallBanner();
    MediumBanner = ads::BannerView::Create(ADMOB_ID.ADMOB_BIG_BANNER_AD_ID,
                                           AdSize::MediumRectangle(), AdPosition::TopLeft);
    BindMediumBanner();

    LoadInterstitial();
    LoadSmallBanner();
    LoadMediumBanner();
    LoadAppOpenAd();
    LoadRewardedVideo();
}

// What the mediation partners do with consent is theirs; the game only says it was sent.
void AdmobAdsManager::AdapterConsent(const std::string& adapterName) {
    // The network is matched as a part of the adapter's name. An empty text is found in every
    // string, so without the first test each ready adapter would log a consent line.
    if (!consentNetwork.empty() && adapterName.find(consentNetwork) != std::string::npos)
        Log::Info("GG >> " + consentNetwork + " consent sent");
}

// More than a query: a false answer also asks the SDK to initialise. The result comes later
// through OnInitialized, so the caller has to ask again.
bool AdmobAdsManager::CheckInitialization() {
    Log::Info("check init");
    if (isAdmobInitialized)
        return true;
    InitializeAds();
    return false;
}

bool AdmobAdsManager::IsInternetConnection() {
    isInternetAvailable = InternetReachability() != NetworkReachability::NotReachable;
    return isInternetAvailable;
}

// The test the Load methods use. It accepts the two named kinds of connection, where
// IsInternetConnection accepts everything but NotReachable and also stores its answer.
bool AdmobAdsManager::InternetReachable() {
    const NetworkReachability reachability = InternetReachability();
    return reachability == NetworkReachability::ReachableViaCarrierDataNetwork ||
           reachability == NetworkReachability::ReachableViaLocalAreaNetwork;
}

// Callers test their Ref when the event arrives, and the queued step tests it again here, because
// the manager may be destroyed between the event and the dispatcher's turn.
void AdmobAdsManager::OnMainThread(std::function<void(AdmobAdsManager&)> step) {
    Ref<AdmobAdsManager> self = this;
    ads::ExecuteInUpdate([self, step = std::move(step)] {
        if (self)
            step(*self);
    });
}

// ---- The game stands still under a full-screen ad -------------------------------

void AdmobAdsManager::FreezeGame() {
    // A second freeze must not save the scale again. With scale 1 the first call saves 1 and sets
    // 0; a repeat would save 0, and ThawGame would then leave the game stopped.
    if (frozen_)
        return;
    frozen_ = true;
    timeScaleBeforeAd_ = Time::timeScale();
    Time::setTimeScale(0);
}

void AdmobAdsManager::ThawGame() {
    if (!frozen_)
        return;
    frozen_ = false;
    // A scale other than 0 was set by something else during the ad and is kept: if the game chose
    // 0.5 meanwhile, it stays 0.5. A game already paused at 0 had 0 saved, so it stays paused.
    if (Time::timeScale() == 0)
        Time::setTimeScale(timeScaleBeforeAd_);
}

// ---- Interstitial ----------------------------------------------------------------

bool AdmobAdsManager::IsInterstitialAdReady() {
    return interstitial && interstitial->IsLoaded();
}

// Sends a request only when no ad is ready and none is on its way. NoInventory does not block, so
// after a failed load the next call tries again; the failure handler itself does not.
void AdmobAdsManager::LoadInterstitial() {
    if (!isAdmobInitialized || !interstitial || IsInterstitialAdReady() ||
        iAdStatus == AdLoadingStatus::Loading || LoadsSwitchedOff() || !InternetReachable()) {
        return;
    }
    GA(AdmobGAEvents::LoadInterstitialAd);
    interstitial->LoadAd({});
    // Setting this after LoadAd cannot overwrite a result, because the load events change the
    // state in a step that the dispatcher runs later.
    iAdStatus = AdLoadingStatus::Loading;
}

// Listeners belong to one ad object, so this has to run again for each object that replaces the
// interstitial, and before its LoadAd, or its events go unheard.
void AdmobAdsManager::BindInterstitial() {
    Ref<AdmobAdsManager> self = this;
    interstitial->OnAdLoaded.AddListener([self] {
        if (self) {
            self->OnMainThread([](AdmobAdsManager&) {
                iAdStatus = AdLoadingStatus::Loaded;
                GA(AdmobGAEvents::InterstitialAdLoaded);
            });
        }
    });
    interstitial->OnAdFailedToLoad.AddListener([self](AdError) {
        if (self) {
            self->OnMainThread([](AdmobAdsManager&) {
                iAdStatus = AdLoadingStatus::NoInventory;
                GA(AdmobGAEvents::InterstitialAdNoInventory);
            });
        }
    });
    interstitial->OnAdOpening.AddListener([self] {
        if (self) {
            self->OnMainThread([](AdmobAdsManager& manager) {
                iAdStatus = AdLoadingStatus::NotLoaded;
                Constants::isAdPlaying = true;
                GA(AdmobGAEvents::InterstitialAdDisplayed);
                manager.FreezeGame();
            });
        }
    });
    // A shown interstitial is spent: a fresh object takes its place at once.
    interstitial->OnAdClosed.AddListener([self] {
        if (!self)
            return;
        // The object is replaced during the event itself and the rest waits for the dispatcher. In
        // between, IsInterstitialAdReady already asks the fresh, unloaded object, so the spent ad
        // cannot be shown twice.
        self->interstitial->Destroy();
        self->interstitial = ads::InterstitialAd::Create(self->ADMOB_ID.ADMOB_INTERTITIAL_AD_ID);
        self->BindInterstitial();
        self->OnMainThread([](AdmobAdsManager& manager) {
            GA(AdmobGAEvents::InterstitialAdClosed);
            Constants::isAdPlaying = false;
            // Has to come before LoadInterstitial, which refuses to send a request while the state
            // is Loading.
            iAdStatus = AdLoadingStatus::NotLoaded;
            manager.ThawGame();
            manager.LoadInterstitial();
        });
    });
}

// The request is reported even when no ad is ready; the WillDisplay event marks the requests that
// go on to Show.
void AdmobAdsManager::ShowInterstitial() {
    GA(AdmobGAEvents::ShowInterstitialAd);
    if (!IsInterstitialAdReady())
        return;
    GA(AdmobGAEvents::InterstitialAdWillDisplay);
    interstitial->Show();
}

// ---- Rewarded video ----------------------------------------------------------------

bool AdmobAdsManager::IsRewardedAdReady() {
    return rewardBasedVideo && rewardBasedVideo->IsLoaded();
}

// Follows the same checks as LoadInterstitial, with its own state, so the two formats load
// independently of each other.
void AdmobAdsManager::LoadRewardedVideo() {
    if (!isAdmobInitialized || !rewardBasedVideo || IsRewardedAdReady() ||
        rAdStatus == AdLoadingStatus::Loading || LoadsSwitchedOff() || !InternetReachable()) {
        return;
    }
    Log::Info("GG >> Admob:rad:LoadRequest");
    GA(AdmobGAEvents::LoadRewardedAd);
    rewardBasedVideo->LoadAd({});
    rAdStatus = AdLoadingStatus::Loading;
}

void AdmobAdsManager::BindRewardedVideo() {
    Ref<AdmobAdsManager> self = this;
    // Wraps the Ref test and the hand-over to OnMainThread, so the handlers below hold just the
    // step to run. Each listener keeps its own copy of this wrapper, which is why capturing a
    // local is fine.
    auto later = [self](std::function<void(AdmobAdsManager&)> step) {
        if (self)
            self->OnMainThread(std::move(step));
    };
    rewardBasedVideo->OnAdLoaded.AddListener([later] {
        later([](AdmobAdsManager&) {
            rAdStatus = AdLoadingStatus::Loaded;
            GA(AdmobGAEvents::RewardedAdLoaded);
        });
    });
    rewardBasedVideo->OnAdFailedToLoad.AddListener([later](AdError) {
        later([](AdmobAdsManager&) {
            rAdStatus = AdLoadingStatus::NoInventory;
            GA(AdmobGAEvents::RewardedAdNoInventory);
        });
    });
    rewardBasedVideo->OnAdOpening.AddListener([later] {
        later([](AdmobAdsManager& manager) {
            rAdStatus = AdLoadingStatus::NotLoaded;
            GA(AdmobGAEvents::RewardedAdDisplayed);
            manager.FreezeGame();
        });
    });
    rewardBasedVideo->OnAdFailedToShow.AddListener([later](AdError) {
        later([](AdmobAdsManager&) { rAdStatus = AdLoadingStatus::NotLoaded; });
    });
    // Earning the reward and closing the ad are separate events. A viewer who closes early gets
    // the steps of OnAdClosed without this one, so the callback does not run.
    rewardBasedVideo->OnUserEarnedReward.AddListener([later](ads::Reward) {
        later([](AdmobAdsManager&) {
            // A copy: the reward may ask for the next video, which replaces the callback.
            RewardUserDelegate reward = NotifyReward;
            if (reward)
                reward();
            GA(AdmobGAEvents::RewardedAdReward);
        });
    });
    // Unlike the interstitial, the object is replaced inside the later step, not during its own
    // event. The new one is bound before LoadRewardedVideo so that its load result is heard.
    rewardBasedVideo->OnAdClosed.AddListener([later] {
        later([](AdmobAdsManager& manager) {
            rAdStatus = AdLoadingStatus::NotLoaded;
            GA(AdmobGAEvents::RewardedAdClosed);
            manager.rewardBasedVideo =
                ads::RewardedAd::Create(manager.ADMOB_ID.ADMOB_REWARDED_AD_ID);
            manager.BindRewardedVideo();
            manager.ThawGame();
            manager.LoadRewardedVideo();
        });
    });
}

void AdmobAdsManager::ShowRewardedVideo(RewardUserDelegate onReward) {
    Log::Info("GG >> Admob:rad:ShowCall");
    // Stored before the readiness test, so a request that finds no video still replaces the
    // earlier callback. The caller is not told that nothing was shown; IsRewardedAdReady answers
    // that beforehand.
    NotifyReward = std::move(onReward);
    GA(AdmobGAEvents::ShowRewardedAd);
    if (!IsRewardedAdReady())
        return;
    Log::Info("GG >> Admob:rad:WillDisplay");
    GA(AdmobGAEvents::RewardedAdWillDisplay);
    rewardBasedVideo->Show();
}

// ---- Banners -----------------------------------------------------------------------

void AdmobAdsManager::LoadSmallBanner() {
    // Does not ask whether the SDK is initialised, and a state of Loaded does not stop it: each
    // call that passes builds a new view in place of the current one.
    if (sbAdStatus == AdLoadingStatus::Loading || LoadsSwitchedOff() || !InternetReachable())
        return;
    GA(AdmobGAEvents::LoadSmallBanner);
    SmallBanner =
        ads::BannerView::Create(ADMOB_ID.ADMOB_BANNER_AD_ID, AdSize::Banner(), AdPosition::Top);
    BindSmallBanner();
    SmallBanner->LoadAd({});
    // Hidden straight after the request, so a preloaded banner stays off the screen until
    // ShowSmallBanner asks for it.
    SmallBanner->Hide();
    sbAdStatus = AdLoadingStatus::Loading;
}

void AdmobAdsManager::BindSmallBanner() {
    Ref<AdmobAdsManager> self = this;
    auto later = [self](std::function<void(AdmobAdsManager&)> step) {
        if (self)
            self->OnMainThread(std::move(step));
    };
    SmallBanner->OnAdLoaded.AddListener([later] {
        later([](AdmobAdsManager&) {
            sbAdStatus = AdLoadingStatus::Loaded;
            GA(AdmobGAEvents::SmallBannerLoaded);
        });
    });
    SmallBanner->OnAdFailedToLoad.AddListener([later](AdError) {
        later([](AdmobAdsManager&) {
            sbAdStatus = AdLoadingStatus::NoInventory;
            GA(AdmobGAEvents::SmallBannerNoInventory);
        });
    });
    SmallBanner->OnAdOpening.AddListener([later] {
        later([](AdmobAdsManager&) {
            sbAdStatus = AdLoadingStatus::NotLoaded;
            GA(AdmobGAEvents::SmallBannerDisplayed);
        });
    });
    // Runs directly, without the dispatcher, because it only reports and touches neither the
    // manager nor the load state.
    SmallBanner->OnAdClosed.AddListener([] { GA(AdmobGAEvents::SmallBannerClosed); });
}

void AdmobAdsManager::ShowSmallBanner(AdPosition position) {
    if (!isAdmobInitialized || !BannersMayShow())
        return;
    GA(AdmobGAEvents::ShowSmallBanner);
    // Without a view this call only starts a load, and LoadSmallBanner leaves the new view hidden.
    // The banner appears with a later call, and `position` is not remembered.
    if (!SmallBanner) {
        LoadSmallBanner();
        return;
    }
    SmallBanner->Hide();
    SmallBanner->Show();
    // Replaces the position given when the view was created, so each call decides anew where the
    // banner stands.
    SmallBanner->SetPosition(position);
}

// Hides the view but keeps it, so the next ShowSmallBanner needs no new load. Before
// initialisation there is no view and nothing happens.
void AdmobAdsManager::HideSmallBannerEvent() {
    if (SmallBanner)
        SmallBanner->Hide();
}

// The medium banner's state stays Loading after its first load, so it is
// loaded once a run; its events only report.
void AdmobAdsManager::LoadMediumBanner() {
    // A call refused here leaves the state as it was, so only a load that really went out uses up
    // the single one of the run.
    if (mbAdStatus == AdLoadingStatus::Loading || LoadsSwitchedOff() || !InternetReachable())
        return;
    GA(AdmobGAEvents::LoadMediumBanner);
    MediumBanner = ads::BannerView::Create(ADMOB_ID.ADMOB_BIG_BANNER_AD_ID,
                                           AdSize::MediumRectangle(), AdPosition::TopLeft);
    BindMediumBanner();
    MediumBanner->LoadAd({});
    MediumBanner->Hide();
    mbAdStatus = AdLoadingStatus::Loading;
}

void AdmobAdsManager::BindMediumBanner() {
    Ref<AdmobAdsManager> self = this;
    auto later = [self](std::function<void(AdmobAdsManager&)> step) {
        if (self)
            self->OnMainThread(std::move(step));
    };
    MediumBanner->OnAdLoaded.AddListener(
        [later] { later([](AdmobAdsManager&) { GA(AdmobGAEvents::MediumBannerLoaded); }); });
    MediumBanner->OnAdFailedToLoad.AddListener([later](AdError) {
        later([](AdmobAdsManager&) { GA(AdmobGAEvents::MediumBannerNoInventory); });
    });
    MediumBanner->OnAdOpening.AddListener(
        [later] { later([](AdmobAdsManager&) { GA(AdmobGAEvents::MediumBannerDisplayed); }); });
    MediumBanner->OnAdClosed.AddListener([] { GA(AdmobGAEvents::MediumBannerClosed); });
}

void AdmobAdsManager::ShowMediumBanner(AdPosition position) {
    if (!isAdmobInitialized || !BannersMayShow())
        return;
    GA(AdmobGAEvents::ShowMediumBanner);
    // A standard exception from the banner calls or from the load is logged and ends here, so a
    // banner problem does not reach the gameplay code that asked for it.
    try {
        if (MediumBanner) {
            MediumBanner->Hide();
            MediumBanner->Show();
            MediumBanner->SetPosition(position);
        } else {
            Log::Info("GG >> Admob:mediumBanner:AdNotLoaded");
            LoadMediumBanner();
        }
    } catch (const std::exception& error) {
        Log::Error(std::string("Error: ") + error.what());
    }
}

void AdmobAdsManager::HideMediumBannerEvent() {
    if (MediumBanner)
        MediumBanner->Hide();
}

// ---- App-open ad ---------------------------------------------------------------------

void AdmobAdsManager::LoadAppOpenAd() {
    // The old ad is dropped before the request, so ShowAdmobAppOpenAd does nothing until the new
    // one arrives. This load checks neither the remote switch nor the network nor a load state.
    openAdd = nullptr;
    const std::string& unit = enableTestAds ? testAppOpenUnit : admob_AppOpen;
    Ref<AdmobAdsManager> self = this;
    ads::AppOpenAd::Load(
        unit, ads::ScreenOrientation::LandscapeLeft, {},
        [self](std::shared_ptr<ads::AppOpenAd> ad, const std::optional<AdError>& error) {
            if (!self)
                return;
            // A failure leaves openAdd null and sends no new request from here, so later returns
            // to the foreground show nothing until LoadAppOpenAd is called again.
            if (error) {
                Log::Info("Failed to load the ad. (reason: " + error->message + ")");
                return;
            }
            self->openAdd = std::move(ad);
        });
}

void AdmobAdsManager::OnAppStateChanged(ads::AppState state) {
    Log::Info(std::string("App State changed to : ") + ads::AppStateName(state));
    if (state == ads::AppState::Foreground)
        ShowAdmobAppOpenAd();
}

void AdmobAdsManager::ShowAdmobAppOpenAd() {
    if (!isAdmobInitialized || !openAdd || isShowingAd)
        return;
    // The listeners have to be in place before Show, since OnAdPresented is what sets isShowingAd
    // and freezes the game.
    BindAppOpenAd();
    openAdd->Show();
}

void AdmobAdsManager::BindAppOpenAd() {
    // Bound once per ad: two returns to the game within one frame show it once.
    if (openAdd->OnAdDismissed.listenerCount() > 0)
        return;
    Ref<AdmobAdsManager> self = this;
    openAdd->OnAdPresented.AddListener([self] {
        if (!self)
            return;
        Log::Info("Displayed app open ad");
        self->isShowingAd = true;
        self->FreezeGame();
    });
    // These handlers act at once instead of going through OnMainThread. isShowingAd is cleared so
    // that the ad loaded here can be shown on a later return to the game.
    openAdd->OnAdDismissed.AddListener([self] {
        if (!self)
            return;
        Log::Info("Closed app open ad");
        self->openAdd = nullptr;
        self->isShowingAd = false;
        self->ThawGame();
        self->LoadAppOpenAd();
    });
    // The freeze and isShowingAd are set in OnAdPresented, so there is nothing to undo here; the
    // ad is dropped and another requested.
    openAdd->OnAdFailedToPresent.AddListener([self](AdError error) {
        if (!self)
            return;
        Log::Info("Failed to present the ad (reason: " + error.message + ")");
        self->openAdd = nullptr;
        self->LoadAppOpenAd();
    });
    openAdd->OnAdImpressionRecorded.AddListener([] { Log::Info("Recorded ad impression"); });
    openAdd->OnAdPaid.AddListener([](ads::AdValue value) {
        Log::Info("Received paid event. (currency: " + value.currencyCode +
                  ", value: " + std::to_string(value.value));
    });
}

}  // namespace rs
