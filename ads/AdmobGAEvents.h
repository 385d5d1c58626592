#pragma once
// The advertising events the ad manager reports, and the hook it reports them
// through. The hook keeps nothing and sends nothing: it is where an analytics
// service would be plugged in.

namespace rs {

enum class AdmobGAEvents {
    Initializing,
    Initialized,
    LoadInterstitialAd,
    LoadVideoAd,
    LoadRewardedAd,
    InterstitialAdLoaded,
    VideoAdLoaded,
    RewardedAdLoaded,
    ShowInterstitialAd,
    ShowVideoAd,
    ShowRewardedAd,
    InterstitialAdWillDisplay,
    VideoAdWillDisplay,
    RewardedAdWillDisplay,
    InterstitialAdDisplayed,
    VideoAdDisplayed,
    RewardedAdDisplayed,
    InterstitialAdNoInventory,
    VideoAdNoInventory,
    RewardedAdNoInventory,
    RewardedAdStarted,
    RewardedAdReward,
    InterstitialAdClicked,
    VideoAdClicked,
    RewardedAdClicked,
    InterstitialAdClosed,
    VideoAdClosed,
    RewardedAdClosed,
    AdaptersInitialized,
    AdaptersNotInitialized,
    RewardedAdFailedToShow,
    LoadSmallBanner,
    LoadMediumBanner,
    ShowSmallBanner,
    ShowMediumBanner,
    SmallBannerLoaded,
    MediumBannerLoaded,
    SmallBannerNoInventory,
    MediumBannerNoInventory,
    SmallBannerDisplayed,
    MediumBannerDisplayed,
    SmallBannerClicked,
    MediumBannerClicked,
    SmallBannerClosed,
    MediumBannerClosed,
};

class AdmobGA_Helper {
  public:
    static void GA_Log(AdmobGAEvents) {}
};

}  // namespace rs
