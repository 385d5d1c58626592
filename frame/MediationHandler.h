#pragma once
// The advertising operations gameplay calls, and where each format stands in
// its load cycle. The ad manager (ads/AdmobAdsManager.h) is the one handler
// the game has; behaviours that offer a reward find it by searching the scene
// for a MediationHandler. Every operation here does nothing (and no ad is
// ready) unless a handler provides it, so a request that cannot be served
// does nothing and never grants its reward.

#include <functional>

#include "ads/AdLoadingStatus.h"
#include "platform/game_object.h"

namespace rs {

class MediationHandler : public Behaviour {
  public:
    // Grants a reward; given with a rewarded-video request.
    using RewardUserDelegate = std::function<void()>;

    static inline AdLoadingStatus iAdStatus = AdLoadingStatus::NotLoaded;   // interstitial
    static inline AdLoadingStatus vAdStatus = AdLoadingStatus::NotLoaded;   // plain video
    static inline AdLoadingStatus rAdStatus = AdLoadingStatus::NotLoaded;   // rewarded video
    static inline AdLoadingStatus sbAdStatus = AdLoadingStatus::NotLoaded;  // small banner
    static inline AdLoadingStatus mbAdStatus = AdLoadingStatus::NotLoaded;  // medium banner

    virtual bool IsRewardedAdReady() { return false; }
    virtual bool IsInterstitialAdReady() { return false; }
    virtual void LoadInterstitial() {}
    virtual void LoadVideo() {}
    virtual void LoadAd() {}
    virtual void ShowAd() {}
    virtual void LoadRewardedVideo() {}
    virtual void ShowInterstitial() {}
    virtual void ShowVideo() {}
    // Runs `onReward` once, when the viewer has watched the video to the end.
    virtual void ShowRewardedVideo(RewardUserDelegate onReward) { (void)onReward; }

  protected:
    // Only a handler that provides the operations is made.
    MediationHandler() = default;

    // Every state back to NotLoaded, as at the start of a run.
    static void ResetLoadingStates() {
        iAdStatus = vAdStatus = rAdStatus = sbAdStatus = mbAdStatus = AdLoadingStatus::NotLoaded;
    }
};

}  // namespace rs
