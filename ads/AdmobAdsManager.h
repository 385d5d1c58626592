#pragma once
// The one ad manager of the game. It lives from the first scene to the end
// of the run (keep first and survive): it starts the advertising SDK, preloads
// an interstitial, a rewarded video, a small and a medium banner and an
// app-open ad, shows them when gameplay asks, reloads each full-screen format
// after it has been closed, and shows the app-open ad whenever the game comes
// back to the foreground.
//
// While a full-screen ad is on screen the game stands still (time scale 0),
// as it does on a phone when the ad covers it; the time scale it had comes
// back when the ad closes, unless something else changed it meanwhile.
//
// The SDK reports on the main thread at the end of a frame; the manager hands
// what it does about a report (loading states, reward callbacks, reloads) to
// the SDK's dispatcher, so it runs in the next frame's animation step.

#include <memory>
#include <string>

#include "ads/AdmobId.h"
#include "frame/MediationHandler.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/full_screen_ads.h"
#include "platform/ads/mobile_ads.h"

namespace rs {

class AdmobAdsManager : public MediationHandler {
  public:
    static inline Ref<AdmobAdsManager> Instance;
    bool enableTestAds = false;
    // The callback of the latest rewarded-video request; it stays after it ran.
    static inline RewardUserDelegate NotifyReward;
    AdmobId AndroidAdmob_ID;
    AdmobId IosAndroid_ID;  // not used
    AdmobId TestAdmob_ID;
    std::shared_ptr<ads::AppOpenAd> openAdd;
    std::string admob_AppOpen;
    // The set in use: TestAdmob_ID with enableTestAds, else AndroidAdmob_ID.
    AdmobId ADMOB_ID;
    std::shared_ptr<ads::InterstitialAd> interstitial;
    std::shared_ptr<ads::RewardedAd> rewardBasedVideo;
    std::shared_ptr<ads::BannerView> SmallBanner;
    std::shared_ptr<ads::BannerView> MediumBanner;
    bool isInternetAvailable = false;
    bool isAdmobInitialized = false;
    bool isShowingAd = false;
    // Settings besides the id sets.
    std::string testAppOpenUnit;
    std::string consentNetwork;

    void Awake() override;
    void Start() override;

    // --- gameplay ---
    bool IsRewardedAdReady() override;
    bool IsInterstitialAdReady() override;
    void LoadInterstitial() override;
    void LoadVideo() override {}
    void LoadRewardedVideo() override;
    // Shows the interstitial if one is loaded; otherwise nothing happens.
    void ShowInterstitial() override;
    void ShowVideo() override {}
    // Keeps the callback and shows the rewarded video if one is loaded; the
    // callback runs once the viewer has watched it to the end.
    void ShowRewardedVideo(RewardUserDelegate onReward) override;
    void LoadSmallBanner();
    void LoadMediumBanner();
    void ShowSmallBanner(ads::AdPosition position);
    void ShowMediumBanner(ads::AdPosition position);
    void HideSmallBannerEvent();
    void HideMediumBannerEvent();
    void LoadAppOpenAd();
    void ShowAdmobAppOpenAd();
    bool CheckInitialization();
    bool IsInternetConnection();

  private:
    void InitializeAds();
    void OnInitialized(const ads::InitializationStatus& status);
    void AdapterConsent(const std::string& adapterName);
    void OnAppStateChanged(ads::AppState state);
    void BindInterstitial();
    void BindRewardedVideo();
    void BindSmallBanner();
    void BindMediumBanner();
    void BindAppOpenAd();
    // Whether the internet test lets a load go ahead.
    static bool InternetReachable();
    // `step` on the main thread through the SDK's dispatcher, if the manager is still there.
    void OnMainThread(std::function<void(AdmobAdsManager&)> step);
    void FreezeGame();
    void ThawGame();

    float timeScaleBeforeAd_ = 1;
    bool frozen_ = false;
};

}  // namespace rs
