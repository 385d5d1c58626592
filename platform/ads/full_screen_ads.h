#pragma once
// The full-screen formats: interstitial, rewarded and app-open ads. Each
// loaded ad can be shown once; showing puts the stand-in's overlay up
// (platform/ads/ad_overlay.h), and only one full-screen ad is on screen at a
// time. Events are raised on the main thread at the end of the frame.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/ad_object.h"

namespace rs::ads {

class FullScreenAd : public AdObject {
  public:
    // On screen now.
    bool showing() const { return showing_; }

  protected:
    using AdObject::AdObject;

    // Puts the overlay up for `seconds`; the error says why it could not.
    std::optional<AdError> Present(float seconds);
    virtual void Watched() {}
    virtual void Closed() = 0;

  private:
    bool showing_ = false;
};

class InterstitialAd final : public FullScreenAd {
  public:
    static std::shared_ptr<InterstitialAd> Create(std::string unitId);

    void LoadAd(const AdRequest& request);
    // Shows the loaded ad; without one it only says so in the log.
    void Show();

    AdEvent<> OnAdLoaded;
    AdEvent<AdError> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;

  private:
    using FullScreenAd::FullScreenAd;
    void LoadFinished(const std::optional<AdError>& error) override;
    void Closed() override;
};

// Grants its reward (OnUserEarnedReward) once it has been watched to the end;
// closed before that, it grants nothing.
class RewardedAd final : public FullScreenAd {
  public:
    static std::shared_ptr<RewardedAd> Create(std::string unitId);

    void LoadAd(const AdRequest& request);
    // Shows the loaded ad; without one, OnAdFailedToShow.
    void Show();

    AdEvent<> OnAdLoaded;
    AdEvent<AdError> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<AdError> OnAdFailedToShow;
    AdEvent<Reward> OnUserEarnedReward;
    AdEvent<> OnAdClosed;

  private:
    using FullScreenAd::FullScreenAd;
    void LoadFinished(const std::optional<AdError>& error) override;
    void Watched() override;
    void Closed() override;
};

// Made by Load, which answers with the loaded ad or with why none came.
class AppOpenAd final : public FullScreenAd {
  public:
    using LoadCallback =
        std::function<void(std::shared_ptr<AppOpenAd> ad, const std::optional<AdError>& error)>;

    static void Load(std::string unitId, ScreenOrientation orientation, const AdRequest& request,
                     LoadCallback onLoaded);

    // Shows the ad; one shown already, or another full-screen ad on screen,
    // makes it OnAdFailedToPresent.
    void Show();

    AdEvent<> OnAdPresented;
    AdEvent<> OnAdImpressionRecorded;
    AdEvent<AdValue> OnAdPaid;
    AdEvent<AdError> OnAdFailedToPresent;
    AdEvent<> OnAdDismissed;

  private:
    using FullScreenAd::FullScreenAd;
    void LoadFinished(const std::optional<AdError>& error) override;
    void Closed() override;

    LoadCallback onLoaded_;
};

}  // namespace rs::ads
