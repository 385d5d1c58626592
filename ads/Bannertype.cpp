/*
 * Passes a placement's banner requests on to the one ad manager, looking the manager up afresh
 * each time.
 */
#include "ads/Bannertype.h"

#include "ads/AdmobAdsManager.h"

namespace rs {

void ShowBanner(Bannertype bannerType, ads::AdPosition position) {
    AdmobAdsManager* manager = AdmobAdsManager::Instance.get();
    if (!manager)
        return;
    // A value other than BigBanner, not just SmallBanner, ends up at the small banner.
    if (bannerType == Bannertype::BigBanner)
        manager->ShowMediumBanner(position);
    else
        manager->ShowSmallBanner(position);
}

void HideBanner(Bannertype bannerType) {
    AdmobAdsManager* manager = AdmobAdsManager::Instance.get();
    if (!manager)
        return;
    const auto& banner =
        bannerType == Bannertype::BigBanner ? manager->MediumBanner : manager->SmallBanner;
    if (banner)
        banner->Hide();
}

}  // namespace rs
