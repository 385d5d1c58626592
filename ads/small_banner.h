#pragma once
// A banner shown once, when the screen that carries it starts, and kept: the
// object survives scene changes, and the banner stays up through that
// screen's panels and its loading bar.
//
// It is taken down when a scene of another name takes over (the station from
// the main menu): there every strip of the screen is a control the player
// needs, the look and move areas included, and a banner the player did not
// open there would sit on one of them. Each return to the screen that
// carries it brings it back. A run that starts on that screen starts the
// SDK with it; the banner is asked for as soon as the SDK has started.

#include <string>

#include "ads/Bannertype.h"
#include "platform/behaviour.h"

namespace rs {

class small_banner : public Behaviour {
  public:
    using Bannertype = rs::Bannertype;

    Bannertype bannerType = Bannertype::SmallBanner;
    ads::AdPosition adPosition = ads::AdPosition::Top;

    void Start() override;
    void Update() override;

  private:
    std::string homeScene_;
    bool shown_ = false;
};

}  // namespace rs
