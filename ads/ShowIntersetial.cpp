/*
 * Forwards each enabling of its object to the manager's interstitial request.
 */
#include "ads/ShowIntersetial.h"

#include "ads/AdmobAdsManager.h"

namespace rs {

void ShowIntersetial::OnEnable() {
    if (AdmobAdsManager* manager = AdmobAdsManager::Instance.get())
        manager->ShowInterstitial();
}

}  // namespace rs
