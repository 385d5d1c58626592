#pragma once
// The game's settings file, data/settings.json: the addresses the game asks
// or opens (the date service, the privacy policy, the store pages). Each
// value is a text; a missing file, a broken one or a missing entry is logged
// as an error naming the file, the problem and `withoutIt` (what the game
// does without the value), and reads as empty.

#include <string>

namespace rs {

inline constexpr const char* kSettingsFile = "settings.json";

std::string TextSetting(const std::string& key, const std::string& withoutIt);

// Checks the whole file when the game starts: it reads, is a JSON object and
// holds each of the settings below as an http or https address, or as an
// empty text, which switches it off. Throws
// std::runtime_error naming the file and the entry, so the game stops with it.
void CheckGameSettings();

// Opens the address a setting holds in the browser; `what` names the page
// in the message when the setting is missing.
void OpenSettingAddress(const char* key, const char* what);

// The addresses of the scene flow's buttons.
namespace Settings_Keys {
inline constexpr const char* DateService = "dateServiceUrl";
inline constexpr const char* PrivacyPolicy = "privacyPolicyUrl";
inline constexpr const char* StorePage = "storePageUrl";
inline constexpr const char* MakerPage = "makerPageUrl";
inline constexpr const char* MoreApps = "moreAppsUrl";
}  // namespace Settings_Keys

}  // namespace rs
