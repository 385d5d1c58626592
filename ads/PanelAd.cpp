/*
 * Passes the panel's enable, disable and destroy callbacks on as banner requests.
 */
#include "ads/PanelAd.h"

namespace rs {

void PanelAd::OnEnable() {
    ShowBanner(bannerType, adPosition);
}

void PanelAd::OnDisable() {
    HideBanner(bannerType);
}

void PanelAd::OnDestroy() {
    HideBanner(bannerType);
}

}  // namespace rs
