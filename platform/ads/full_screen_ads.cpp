/*
 * Takes an ad from loading through one showing to its close, for three formats that differ mainly
 * in the events they raise. A finished load sets loaded_; Show passes the format's duration to
 * Present, which spends loaded_, opens the overlay and hands it two callbacks. Those come back as
 * Watched and Closed, which the formats turn into events. The ad has to be owned by a shared_ptr,
 * because the callbacks reach it through a weak reference.
 */
#include "platform/ads/full_screen_ads.h"

#include "platform/ads/ad_overlay.h"
#include "platform/log.h"

namespace rs::ads {

std::optional<AdError> FullScreenAd::Present(float seconds) {
    if (!IsLoaded())
        return AdError{AdError::kNotReady, "The ad is not ready to be shown"};
    MobileAds& sdk = MobileAds::Current();
    // Checked before loaded_ is cleared, so an ad refused because another one is up stays loaded
    // and can be shown later.
    if (sdk.IsShowingFullScreenAd())
        return AdError{AdError::kAlreadyShowing, "Another full-screen ad is on screen"};
    loaded_ = false;  // a loaded ad is shown once
    // Held weakly: an open overlay does not keep the ad alive, and once its last owner lets go the
    // callbacks do nothing.
    std::weak_ptr<AdObject> weak = weak_from_this();
    auto as = [weak] { return std::static_pointer_cast<FullScreenAd>(weak.lock()); };
    sdk.OpenOverlay(
        seconds,
        [as] {
            if (auto ad = as())
                ad->Watched();
        },
        [as] {
            if (auto ad = as()) {
                // Cleared first, so showing() is already false when the close is reported.
                ad->showing_ = false;
                ad->Closed();
            }
        });
    showing_ = true;
    return std::nullopt;
}

// ---- Interstitial ----------------------------------------------------------

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string unitId) {
    return std::shared_ptr<InterstitialAd>(new InterstitialAd(std::move(unitId)));
}

void InterstitialAd::LoadAd(const AdRequest&) {
    RequestLoad();
}

void InterstitialAd::LoadFinished(const std::optional<AdError>& error) {
    // Set before the event is raised, so an OnAdLoaded handler can call Show. A failed load also
    // clears an earlier success.
    loaded_ = !error;
    if (error)
        Raise(&InterstitialAd::OnAdFailedToLoad, *error);
    else
        Raise(&InterstitialAd::OnAdLoaded);
}

void InterstitialAd::Show() {
    if (std::optional<AdError> why = Present(MobileAds::Current().settings().interstitialSeconds)) {
        Log::Info("the interstitial ad " + unitId() + " is not shown: " + why->message);
        return;
    }
    Raise(&InterstitialAd::OnAdOpening);
}

void InterstitialAd::Closed() {
    Raise(&InterstitialAd::OnAdClosed);
}

// ---- Rewarded --------------------------------------------------------------

std::shared_ptr<RewardedAd> RewardedAd::Create(std::string unitId) {
    return std::shared_ptr<RewardedAd>(new RewardedAd(std::move(unitId)));
}

void RewardedAd::LoadAd(const AdRequest&) {
    RequestLoad();
}

void RewardedAd::LoadFinished(const std::optional<AdError>& error) {
    loaded_ = !error;
    if (error)
        Raise(&RewardedAd::OnAdFailedToLoad, *error);
    else
        Raise(&RewardedAd::OnAdLoaded);
}

void RewardedAd::Show() {
    if (std::optional<AdError> why = Present(MobileAds::Current().settings().rewardedSeconds)) {
        Raise(&RewardedAd::OnAdFailedToShow, *why);
        return;
    }
    Raise(&RewardedAd::OnAdOpening);
}

void RewardedAd::Watched() {
    Raise(&RewardedAd::OnUserEarnedReward, Reward{});
}

void RewardedAd::Closed() {
    Raise(&RewardedAd::OnAdClosed);
}

// ---- App open --------------------------------------------------------------

void AppOpenAd::Load(std::string unitId, ScreenOrientation, const AdRequest&,
                     LoadCallback onLoaded) {
    std::shared_ptr<AppOpenAd> ad(new AppOpenAd(std::move(unitId)));
    ad->onLoaded_ = std::move(onLoaded);
    // Nobody holds the ad until it is handed over, so the request does.
    ad->RequestLoad(true);
}

void AppOpenAd::LoadFinished(const std::optional<AdError>& error) {
    LoadCallback answer = std::move(onLoaded_);
    // A moved-from std::function may still hold a target; clearing it makes sure the callback
    // answers one load only.
    onLoaded_ = nullptr;
    loaded_ = !error;
    if (!answer)
        return;
    if (error)
        answer(nullptr, error);
    else
        answer(std::static_pointer_cast<AppOpenAd>(shared_from_this()), std::nullopt);
}

// The impression and its payment are reported together with the presentation, without waiting for
// the overlay to close.
void AppOpenAd::Show() {
    MobileAds& sdk = MobileAds::Current();
    if (std::optional<AdError> why = Present(sdk.settings().appOpenSeconds)) {
        Raise(&AppOpenAd::OnAdFailedToPresent, *why);
        return;
    }
    Raise(&AppOpenAd::OnAdPresented);
    Raise(&AppOpenAd::OnAdImpressionRecorded);
    Raise(&AppOpenAd::OnAdPaid, sdk.settings().impressionValue);
}

void AppOpenAd::Closed() {
    Raise(&AppOpenAd::OnAdDismissed);
}

}  // namespace rs::ads
