/*
 * Turns the advertising settings file into an AdSettings value. LoadAdSettings reads the text, and
 * ParseAdSettings walks the top level and hands each id set to ReadIdSet. Problems leave as
 * exceptions, so a caller never receives half-filled settings.
 */
#include "ads/ad_settings.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/data_files.h"
#include "store/data_entry_reader.h"

namespace rs {
namespace {

using nlohmann::json;

AdmobId ReadIdSet(const DataEntryReader& entry) {
    // A new id needs its name in this list as well as a read below.
    entry.AllowOnly({"ADMOB_APP_ID", "ADMOB_INTERTITIAL_AD_ID", "ADMOB_BANNER_AD_ID",
                     "ADMOB_BIG_BANNER_AD_ID", "ADMOB_REWARDED_AD_ID"});
    AdmobId ids;
    ids.ADMOB_APP_ID = entry.String("ADMOB_APP_ID");
    ids.ADMOB_INTERTITIAL_AD_ID = entry.String("ADMOB_INTERTITIAL_AD_ID");
    ids.ADMOB_BANNER_AD_ID = entry.String("ADMOB_BANNER_AD_ID");
    ids.ADMOB_BIG_BANNER_AD_ID = entry.String("ADMOB_BIG_BANNER_AD_ID");
    ids.ADMOB_REWARDED_AD_ID = entry.String("ADMOB_REWARDED_AD_ID");
    return ids;
}

// `root` and `entry` must describe the same object: the entry words the errors, the raw JSON gives
// the type. Has comes first so that a missing field gets this file's message instead of the JSON
// library's. A 1 or "true" is refused.
bool ReadSwitch(const json& root, const DataEntryReader& entry, const char* field) {
    if (!entry.Has(field))
        entry.Fail(std::string("missing field \"") + field + "\"");
    const json& value = root.at(field);
    if (!value.is_boolean())
        entry.Fail(std::string("field \"") + field + "\" must be true or false");
    return value.get<bool>();
}

}  // namespace

AdSettings ParseAdSettings(std::string_view text, std::string_view fileName) {
    const std::string file(fileName);
    const json root = ParseDataFile(text, file);
    const DataEntryReader top(root, file, "top level");
    top.AllowOnly({"enableTestAds", "consentNetwork", "admob_AppOpen", "testAppOpen",
                   "AndroidAdmob_ID", "IosAndroid_ID", "TestAdmob_ID"});
    AdSettings settings;
    settings.enableTestAds = ReadSwitch(root, top, "enableTestAds");
    settings.consentNetwork = top.String("consentNetwork");
    settings.admob_AppOpen = top.String("admob_AppOpen");
    settings.testAppOpenUnit = top.String("testAppOpen");
    settings.AndroidAdmob_ID = ReadIdSet(top.Object("AndroidAdmob_ID"));
    settings.IosAndroid_ID = ReadIdSet(top.Object("IosAndroid_ID"));
    settings.TestAdmob_ID = ReadIdSet(top.Object("TestAdmob_ID"));
    return settings;
}

AdSettings LoadAdSettings() {
    // The full path goes along only to name the file in error messages.
    return ParseAdSettings(ReadDataFile(kAdSettingsFile), DataFile(kAdSettingsFile).string());
}

}  // namespace rs
