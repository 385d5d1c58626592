#pragma once
// A banner: a bar or a rectangle at a screen position, shown while it has a
// loaded ad and is not hidden. A new banner is not hidden; loading it again
// keeps what it shows until the new ad comes. Tapping it opens the ad and
// (the stand-in has no landing page) closes it again: OnAdOpening, then
// OnAdClosed. Letting go of the banner (or Destroy) takes it off the screen.

#include <memory>
#include <optional>
#include <string>

#include "platform/ads/ad_object.h"
#include "platform/game_object.h"

namespace rs::ads {

class BannerView final : public AdObject {
  public:
    static std::shared_ptr<BannerView> Create(std::string unitId, AdSize size, AdPosition position);
    ~BannerView() override;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void SetPosition(AdPosition position);
    void Destroy() override;

    const AdSize& size() const { return size_; }
    AdPosition position() const { return position_; }
    bool hidden() const { return hidden_; }
    // The banner on screen; null while hidden or with nothing loaded.
    GameObject* shownWidget() const;

    AdEvent<> OnAdLoaded;
    AdEvent<AdError> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;

  private:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    void LoadFinished(const std::optional<AdError>& error) override;
    void Refresh();
    void Tapped();
    void RemoveWidget();

    AdSize size_;
    AdPosition position_;
    bool hidden_ = false;
    Ref<GameObject> widget_;
};

}  // namespace rs::ads
