#pragma once
// Which of the ad manager's two banners a placement shows, and the two
// requests every placement makes of it. Both do nothing without a manager.

#include "platform/ads/ad_types.h"

namespace rs {

enum class Bannertype { SmallBanner = 0, BigBanner = 1 };

// Shows the banner at `position`, loading it first if it is not there yet.
void ShowBanner(Bannertype bannerType, ads::AdPosition position);
// Hides the banner, if the manager has one of that kind.
void HideBanner(Bannertype bannerType);

}  // namespace rs
