#pragma once
// The advertising settings: the ad unit ids of each id set, the app-open
// units, whether the test set is used and the mediation network whose consent
// the manager reports. They live in data/ads.json; a broken file is refused
// whole, with a message naming the file, the entry and the problem:
//   ads.json: top level, TestAdmob_ID: missing field "ADMOB_REWARDED_AD_ID"

#include <string>
#include <string_view>

#include "ads/AdmobId.h"

namespace rs {

inline constexpr const char* kAdSettingsFile = "ads.json";

struct AdSettings {
    bool enableTestAds = false;
    AdmobId AndroidAdmob_ID;
    AdmobId IosAndroid_ID;
    AdmobId TestAdmob_ID;
    std::string admob_AppOpen;    // the production app-open unit
    std::string testAppOpenUnit;  // the app-open unit of test runs
    std::string consentNetwork;   // the mediation network whose consent is sent
};

// Throws std::runtime_error "<file>: <entry>: <problem>".
AdSettings ParseAdSettings(std::string_view text, std::string_view fileName);
// The shipped file (or the one under ROADSTOP_DATA_DIR); throws as above,
// also when the file cannot be read.
AdSettings LoadAdSettings();

}  // namespace rs
