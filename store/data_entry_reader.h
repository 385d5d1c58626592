#pragma once
// Reads the fields of one entry of an authored JSON file and stops at the
// first problem with a message that names the file, the entry and the field:
//   catalogue.json: licence 1 "Frozen Goods", good 3 "Frozen Peas": missing field "price"
// so whoever edits the data knows exactly what to fix.

#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/color.h"
#include "platform/math.h"

namespace rs {

class DataEntryReader {
  public:
    // `value` must be a JSON object; anything else is reported as the problem.
    DataEntryReader(const nlohmann::json& value, std::string file, std::string entry);

    const std::string& entry() const { return entry_; }
    // Throws std::runtime_error "<file>: <entry>: <problem>".
    [[noreturn]] void Fail(const std::string& problem) const;

    // Rejects fields not in the list, which catches misspelt field names.
    void AllowOnly(std::initializer_list<std::string_view> fields) const;
    bool Has(std::string_view field) const;

    std::string String(std::string_view field, bool allowEmpty = false) const;
    float Number(std::string_view field, float atLeast) const;
    int Integer(std::string_view field, int atLeast,
                int atMost = std::numeric_limits<int>::max()) const;
    // Three numbers; each above zero when `positive`, else zero or more.
    Vec3 Vector(std::string_view field, bool positive) const;
    // "#RRGGBB" or "#RRGGBBAA".
    Color Colour(std::string_view field) const;
    // A non-empty array.
    const nlohmann::json& List(std::string_view field) const;
    // A nested object, reported as "<entry>, <field>".
    DataEntryReader Object(std::string_view field) const;

  private:
    const nlohmann::json& Field(std::string_view field) const;
    [[noreturn]] void WrongType(std::string_view field, std::string_view expected) const;

    const nlohmann::json& value_;
    std::string file_;
    std::string entry_;
};

// The whole file's JSON; throws std::runtime_error "<file>: is empty" or
// "<file>: not valid JSON: <reason>" when it is not.
nlohmann::json ParseDataFile(std::string_view text, const std::string& file);

// "<base> \"<name>\"" when `value` is an object whose `nameField` is a
// non-empty text, else just `base`: entries are named by their name as soon
// as they have one.
std::string EntryLabel(std::string base, const nlohmann::json& value, std::string_view nameField);

}  // namespace rs
