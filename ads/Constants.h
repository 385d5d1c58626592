#pragma once
// Switches the ad manager reads. Nothing changes them while the game runs,
// except `isAdPlaying`, which is set while an interstitial is on screen.

#include <string>

namespace rs {

class Constants {
  public:
    // "1": everything loads and shows. "0": interstitials, rewarded videos and
    // banners are not loaded. Anything but "1": banners are not shown.
    static inline std::string adsRemoteConfigStatus = "1";
    static inline bool isGamePaused = false;
    static inline bool isAdPlaying = false;
    static inline bool showInterstitial = true;
};

}  // namespace rs
