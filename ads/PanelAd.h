#pragma once
// A banner that comes and goes with its panel: shown each time the panel
// opens, hidden each time it closes (and when it is destroyed with its scene).

#include "ads/Bannertype.h"
#include "platform/behaviour.h"

namespace rs {

class PanelAd : public Behaviour {
  public:
    using Bannertype = rs::Bannertype;

    Bannertype bannerType = Bannertype::SmallBanner;
    ads::AdPosition adPosition = ads::AdPosition::Top;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace rs
