#include "store/stored_value.h"

#include <cmath>
#include <string>

namespace rs {

// A key of another type reads as the default asked for, so two reads with
// different defaults tell the stored type.
std::optional<PrefValue> StoredValue(std::string_view key) {
    if (!Prefs::HasKey(key))
        return std::nullopt;
    const int whole = Prefs::GetInt(key, 0);
    if (whole == Prefs::GetInt(key, 1))
        return PrefValue(whole);
    const float number = Prefs::GetFloat(key, 0);
    const float other = Prefs::GetFloat(key, 1);
    if (number == other || (std::isnan(number) && std::isnan(other)))
        return PrefValue(number);
    return PrefValue(Prefs::GetString(key));
}

void StoreValue(std::string_view key, const PrefValue& value) {
    switch (PrefTypeOf(value)) {
        case PrefType::Int:
            Prefs::SetInt(key, std::get<int32_t>(value));
            break;
        case PrefType::Float:
            Prefs::SetFloat(key, std::get<float>(value));
            break;
        case PrefType::Text:
            Prefs::SetString(key, std::get<std::string>(value));
            break;
    }
}

}  // namespace rs
