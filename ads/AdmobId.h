#pragma once
// One set of ad unit ids (settings, from data/ads.json).

#include <string>

namespace rs {

struct AdmobId {
    // The application's id with the ad network; the manager does not read it.
    std::string ADMOB_APP_ID;
    std::string ADMOB_INTERTITIAL_AD_ID;
    std::string ADMOB_BANNER_AD_ID;      // the small banner
    std::string ADMOB_BIG_BANNER_AD_ID;  // the medium banner
    std::string ADMOB_REWARDED_AD_ID;
};

}  // namespace rs
