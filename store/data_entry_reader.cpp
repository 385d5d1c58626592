/*
 * Gives checked access to the fields of one JSON object and throws a std::runtime_error at the
 * first problem. The typed getters fetch a value through Field, which reports a missing one, and
 * test its type before converting it. Problems go through Fail, which puts the file and entry
 * label in front. Object returns a reader for a nested object with a longer label. ParseDataFile
 * supplies the document, and EntryLabel makes the labels for list entries.
 */
#include "store/data_entry_reader.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/format.h"

namespace rs {
namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// What a JSON value is, in the words of the messages.
std::string Described(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::string:
            return "a text";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::boolean:
            return "true or false";
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::number_float:
            return "the number " + value.dump();
        // Whole numbers, signed or unsigned, arrive here and are shown with their value. "that" is
        // left for the library's remaining kinds, which have no plain name.
        default:
            return value.is_number() ? "the number " + value.dump() : "that";
    }
}

std::string ShortNumber(double value) {
    return ShortestNumber(value);
}

}  // namespace

DataEntryReader::DataEntryReader(const nlohmann::json& value, std::string file, std::string entry)
    : value_(value), file_(std::move(file)), entry_(std::move(entry)) {
    // Checked once here, so the other methods can look up fields without asking again. The file
    // and entry are already set at this point, and Fail needs both.
    if (!value_.is_object())
        Fail("must be an object, not " + Described(value_));
}

// Never returns. Callers depend on this: the code after a failed check goes on as if the check had
// passed.
void DataEntryReader::Fail(const std::string& problem) const {
    throw std::runtime_error(file_ + ": " + entry_ + ": " + problem);
}

// Catches misspelt names. A required field would show up as missing anyway, but a misspelt
// optional one such as "glass" would otherwise be ignored without a word.
void DataEntryReader::AllowOnly(std::initializer_list<std::string_view> fields) const {
    for (const auto& [key, unused] : value_.items()) {
        bool known = false;
        for (std::string_view field : fields)
            known = known || key == field;
        if (!known)
            Fail("unknown field " + Quoted(key));
    }
}

// Asks only whether the field is there; a field set to null counts as present.
bool DataEntryReader::Has(std::string_view field) const {
    return value_.contains(field);
}

const nlohmann::json& DataEntryReader::Field(std::string_view field) const {
    auto found = value_.find(field);
    if (found == value_.end())
        Fail("missing field " + Quoted(field));
    return *found;
}

// Looks the field up again to describe what it holds, so it is meant for fields that Field has
// already found.
void DataEntryReader::WrongType(std::string_view field, std::string_view expected) const {
    Fail("field " + Quoted(field) + " must be " + std::string(expected) + ", not " +
         Described(Field(field)));
}

std::string DataEntryReader::String(std::string_view field, bool allowEmpty) const {
    const nlohmann::json& value = Field(field);
    if (!value.is_string())
        WrongType(field, "a text");
    std::string text = value.get<std::string>();
    if (text.empty() && !allowEmpty)
        Fail("field " + Quoted(field) + " must not be empty");
    return text;
}

float DataEntryReader::Number(std::string_view field, float atLeast) const {
    const nlohmann::json& value = Field(field);
    if (!value.is_number())
        WrongType(field, "a number");
    const double number = value.get<double>();
    // A number can fit a double and still be too large for a float: 1e39 turns into infinity in
    // the cast and is refused here.
    if (!std::isfinite(static_cast<float>(number)))
        Fail("field " + Quoted(field) + " is too large");
    if (number < atLeast) {
        Fail("field " + Quoted(field) + " must be at least " + ShortNumber(atLeast) + ", not " +
             ShortNumber(number));
    }
    return static_cast<float>(number);
}

int DataEntryReader::Integer(std::string_view field, int atLeast, int atMost) const {
    const nlohmann::json& value = Field(field);
    // The library keeps 3.0 as a floating-point number, so it is refused although its value is
    // whole; the file has to say 3.
    if (!value.is_number_integer())
        WrongType(field, "a whole number");
    // Must come before the conversion to long long. The library stores whole numbers without a
    // minus sign as unsigned, and 18446744073709551615 would turn into -1 and be reported as too
    // small.
    if (value.is_number_unsigned() &&
        value.get<unsigned long long>() >
            static_cast<unsigned long long>(std::numeric_limits<int>::max())) {
        Fail("field " + Quoted(field) + " is too large");
    }
    const long long number = value.get<long long>();
    if (number > std::numeric_limits<int>::max())
        Fail("field " + Quoted(field) + " is too large");
    // Tested on the wide type, before the final cast: -3000000000 does not fit an int and would
    // change its value there.
    if (number < std::numeric_limits<int>::min())
        Fail("field " + Quoted(field) + " is too small");
    if (number < atLeast) {
        Fail("field " + Quoted(field) + " must be at least " + std::to_string(atLeast) + ", not " +
             std::to_string(number));
    }
    // Both limits are inclusive: with a range of 1 to 32, both 1 and 32 are accepted and 33 is
    // refused.
    if (number > atMost) {
        Fail("field " + Quoted(field) + " must be at most " + std::to_string(atMost) + ", not " +
             std::to_string(number));
    }
    return static_cast<int>(number);
}

Vec3 DataEntryReader::Vector(std::string_view field, bool positive) const {
    const nlohmann::json& value = Field(field);
    const char* expected =
        positive ? "a list of three numbers above 0" : "a list of three numbers of 0 or more";
    if (!value.is_array() || value.size() != 3)
        WrongType(field, expected);
    Vec3 result;
    for (int axis = 0; axis < 3; ++axis) {
        const nlohmann::json& number = value[axis];
        if (!number.is_number())
            WrongType(field, expected);
        const double v = number.get<double>();
        // With `positive` set, [0.1, 0, 0.1] is refused; without it, the zero is accepted. The
        // message shows the whole list, so the editor can see which number is meant.
        if (!std::isfinite(static_cast<float>(v)) || (positive ? v <= 0 : v < 0))
            Fail("field " + Quoted(field) + " must be " + expected + ", not " + value.dump());
        result[axis] = static_cast<float>(v);
    }
    return result;
}

Color DataEntryReader::Colour(std::string_view field) const {
    const std::string text = String(field);
    // The # is required and is cut off before the digits are converted, so "#FF8000" is passed on
    // as "FF8000". A text without it ends in the same message as bad digits.
    const std::optional<Color> colour =
        text.starts_with('#') ? ColorFromHex(std::string_view(text).substr(1)) : std::nullopt;
    if (!colour) {
        Fail("field " + Quoted(field) + " must be a colour written #RRGGBB or #RRGGBBAA, not " +
             Quoted(text));
    }
    return *colour;
}

const nlohmann::json& DataEntryReader::List(std::string_view field) const {
    const nlohmann::json& value = Field(field);
    if (!value.is_array())
        WrongType(field, "a list");
    // Refusing an empty list lets callers count on a first entry.
    if (value.empty())
        Fail("field " + Quoted(field) + " must not be an empty list");
    return value;
}

DataEntryReader DataEntryReader::Object(std::string_view field) const {
    const nlohmann::json& value = Field(field);
    if (!value.is_object())
        WrongType(field, "an object");
    // The field name is added to the label, so a fault in a good's unit is reported under that
    // good's label followed by ", unit".
    return DataEntryReader(value, file_, entry_ + ", " + std::string(field));
}

std::string EntryLabel(std::string base, const nlohmann::json& value, std::string_view nameField) {
    // Labels are made before a reader has checked the value, so it may be of any type here. If the
    // name is missing, empty or not a text, the plain base is returned and the reader reports the
    // fault afterwards.
    if (value.is_object()) {
        auto name = value.find(nameField);
        if (name != value.end() && name->is_string() && !name->get<std::string>().empty())
            return base + " " + Quoted(name->get<std::string>());
    }
    return base;
}

nlohmann::json ParseDataFile(std::string_view text, const std::string& file) {
    // Text of nothing but blanks gets a plain message of its own instead of the parser's syntax
    // error.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        throw std::runtime_error(file + ": is empty");
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        // A syntax error or a number too large for any type. The library's
        // "[json.exception.parse_error.101] " prefix says nothing to an editor.
        std::string reason = error.what();
        // Cuts just after the first "] ", and only if the text starts with a bracket, so a message
        // without the prefix stays whole.
        if (auto bracket = reason.find("] "); reason.starts_with("[") && bracket != reason.npos)
            reason = reason.substr(bracket + 2);
        throw std::runtime_error(file + ": not valid JSON: " + reason);
    }
}

}  // namespace rs
