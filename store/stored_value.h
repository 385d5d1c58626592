#pragma once
// A key's value as the store holds it, whatever its type: for the store save,
// which must tell a count written as a float from one written as a whole
// number, and carry an entry it cannot read to another key unchanged.

#include <optional>
#include <string_view>

#include "platform/prefs.h"

namespace rs {

// Empty when the key does not exist.
std::optional<PrefValue> StoredValue(std::string_view key);
// Writes the value under its own type.
void StoreValue(std::string_view key, const PrefValue& value);

}  // namespace rs
