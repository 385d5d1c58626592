/*
 * Reads the game's addresses from one JSON file in two ways. CheckGameSettings goes through the
 * whole file and throws at the first problem, while TextSetting reads and parses the file anew on
 * each call, logs a problem and returns empty text. OpenSettingAddress hands TextSetting's result
 * to OpenAddress, empty text included.
 */
#include "frame/game_settings.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/application/browser.h"
#include "platform/data_files.h"
#include "platform/log.h"

namespace rs {

std::string TextSetting(const std::string& key, const std::string& withoutIt) {
    const std::string file = DataFile(kSettingsFile).string();
    // Returns the empty text itself, so each failure below can log and leave in one statement.
    auto refuse = [&](const std::string& problem) {
        Log::Error("the data file " + file + " " + problem + "; " + withoutIt);
        return std::string();
    };
    std::string text;
    try {
        text = ReadDataFile(kSettingsFile);
    } catch (const std::exception&) {
        return refuse("cannot be read");
    }
    nlohmann::json settings;
    try {
        settings = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {  // bad syntax, or a number out of range
        return refuse(std::string("is not valid JSON (") + error.what() + ")");
    }
    // The order matters: on a non-const json, [] adds a null entry for a missing key and throws on
    // an array or a number, so both tests must come before it.
    if (!settings.is_object() || !settings.contains(key) || !settings[key].is_string())
        return refuse("has no text \"" + key + "\"");
    return settings[key].get<std::string>();
}

void CheckGameSettings() {
    const std::string file = DataFile(kSettingsFile).string();
    auto broken = [&](const std::string& problem) {
        return std::runtime_error("the data file " + file + " " + problem);
    };
    const std::string text = ReadDataFile(kSettingsFile);
    // Caught before parsing, so a blank file is reported as empty rather than as a syntax error.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        throw broken("is empty");
    nlohmann::json settings;
    try {
        settings = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {  // bad syntax, or a number out of range
        throw broken(std::string("is not valid JSON (") + error.what() + ")");
    }
    if (!settings.is_object())
        throw broken("is not an object of settings");
    for (const char* key :
         {Settings_Keys::DateService, Settings_Keys::PrivacyPolicy, Settings_Keys::StorePage,
          Settings_Keys::MakerPage, Settings_Keys::MoreApps}) {
        if (!settings.contains(key))
            throw broken("has no entry \"" + std::string(key) +
                         "\" (an empty text switches it off)");
        // dump() writes the value back as JSON, so a 5 is reported as 5 and a missing address
        // written as null as null.
        if (!settings[key].is_string()) {
            throw broken("has \"" + std::string(key) + "\" as " + settings[key].dump() +
                         ", not a text");
        }
        // Only such addresses are asked or opened; any other would be refused
        // in play, long after the file was written.
        const std::string address = settings[key].get<std::string>();
        if (!address.empty() && !IsWebAddress(address)) {
            throw broken("has \"" + std::string(key) + "\" as \"" + address +
                         "\", not an http or https address (an empty text switches it off)");
        }
    }
}

void OpenSettingAddress(const char* key, const char* what) {
    OpenAddress(TextSetting(key, "the " + std::string(what) + " cannot be opened"));
}

}  // namespace rs
