/*
 * Splits a KEY=VALUE text, settles the type of the key and writes the entry to the saved game. The
 * type comes from the game's own list of keys, or from the look of the value if the key is not
 * listed there. On an error nothing is written.
 */
#include "app/store_settings.h"

#include <charconv>
#include <cmath>

#include "frame/pref_keys.h"
#include "platform/prefs.h"

namespace rs {
namespace {

bool ReadInt(const std::string& text, int& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// "inf" and "nan" are numbers to from_chars but are refused here, so under an unlisted key they
// are stored as text.
bool ReadFloat(const std::string& text, float& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() &&
           std::isfinite(out);
}

}  // namespace

std::string ApplyStoreSetting(const std::string& assignment) {
    // Only the first = separates, so the value may contain more of them.
    size_t equals = assignment.find('=');
    if (equals == std::string::npos || equals == 0) {
        return "--set takes KEY=VALUE, not '" + assignment + "'";
    }
    std::string key = assignment.substr(0, equals);
    std::string value = assignment.substr(equals + 1);
    int asInt = 0;
    float asFloat = 0;
    std::optional<PrefType> type = GameKeyType(key);
    if (!type) {
        // Int is tried first because a whole number also reads as a float: "5" becomes Int, "5.0"
        // Float and "5a" Text. 3000000000 does not fit an int and becomes Float.
        type = ReadInt(value, asInt)       ? PrefType::Int
               : ReadFloat(value, asFloat) ? PrefType::Float
                                           : PrefType::Text;
    }
    switch (*type) {
        case PrefType::Int:
            if (!ReadInt(value, asInt)) {
                return "--set " + assignment + ": " + key + " holds a whole number";
            }
            Prefs::SetInt(key, asInt);
            break;
        case PrefType::Float:
            if (!ReadFloat(value, asFloat)) {
                return "--set " + assignment + ": " + key + " holds a number";
            }
            Prefs::SetFloat(key, asFloat);
            break;
        case PrefType::Text:
            Prefs::SetString(key, value);
            break;
    }
    return {};
}

}  // namespace rs
