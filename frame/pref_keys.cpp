/*
 * Tells from a preference key's text which type its saved value has and, for many numeric keys,
 * the range it may hold. GameKeyType tries the fixed keys, then prefix-and-number keys, then
 * painted walls, then the store-save patterns; GameKeyRange looks at the first two alone. The
 * tables are constant, so the answers depend on the key text and nothing else.
 */
#include "frame/pref_keys.h"
#include "frame/saved_value.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <array>
#include <cctype>
#include <utility>

namespace rs {
namespace {

// One exactly spelled key. The range of a Text row is a filler that GameKeyRange does not hand
// out.
struct KnownKey {
    const char* key;
    PrefType type;
    SavedRange range;
};

// A double holds each 32-bit int exactly, so these limits lose nothing and can share SavedRange
// with the float settings.
constexpr double kIntLeast = std::numeric_limits<int>::min();
constexpr double kIntMost = std::numeric_limits<int>::max();
// Any whole number: the progress rule brings coins and points below 0, and
// points of 100 or more, back into line itself, a frame after a change.
constexpr SavedRange kAnyWhole{kIntLeast, kIntMost};
constexpr SavedRange kCount{0, kIntMost};
// Far beyond what a store earns, and far from where a float stops counting cents.
constexpr SavedRange kMoney{0, 1e9};
// The lower end is minus max() because min() of a float is its smallest positive normal value, not
// its most negative one.
constexpr SavedRange kAnyNumber{-std::numeric_limits<float>::max(),
                                std::numeric_limits<float>::max()};
constexpr SavedRange kAnyText{0, 0};

constexpr std::array kFixedKeys = {
    KnownKey{Keys::Coins, PrefType::Int, kAnyWhole},
    KnownKey{Keys::Rp, PrefType::Int, kAnyWhole},
    KnownKey{Keys::Level, PrefType::Int, kCount},
    // The orders stop at the tank's and the shop's room, but a rewarded refill
    // adds on top of whatever is there.
    KnownKey{Keys::Petrol, PrefType::Int, kCount},
    KnownKey{Keys::ShopStock, PrefType::Int, kCount},
    KnownKey{Keys::CurrentStock, PrefType::Int, kAnyWhole},
    KnownKey{Keys::Trash, PrefType::Int, {0, kMostTrash}},
    KnownKey{Keys::FirstTimeCoin, PrefType::Int, kSavedFlag},
    KnownKey{Keys::Cash, PrefType::Float, kMoney},
    KnownKey{Keys::StartCash, PrefType::Int, kSavedFlag},
    KnownKey{Keys::ShopXP, PrefType::Float, kMoney},
    KnownKey{Keys::ShopLevel, PrefType::Int, kCount},
    KnownKey{Keys::FirstAnimation, PrefType::Int, kSavedFlag},
    KnownKey{Keys::BasketOrder, PrefType::Int, kSavedFlag},
    KnownKey{Keys::FirstTask, PrefType::Int, kSavedFlag},
    KnownKey{Keys::BarCodeOrder, PrefType::Int, kSavedFlag},
    KnownKey{Keys::SecondTask, PrefType::Int, kSavedFlag},
    KnownKey{Keys::ThirdTask, PrefType::Int, kSavedFlag},
    KnownKey{Keys::AllTask, PrefType::Int, kSavedFlag},
    KnownKey{Keys::Handle, PrefType::Int, kSavedFlag},
    KnownKey{Keys::FirstTimePole, PrefType::Int, kSavedFlag},
    KnownKey{Keys::FirstTimeCar, PrefType::Int, kSavedFlag},
    KnownKey{Keys::FirstTimeVendingMachine, PrefType::Int, kSavedFlag},
    KnownKey{Keys::WaterModeUnlock, PrefType::Int, kSavedFlag},
    KnownKey{Keys::PaintSelected, PrefType::Int, kCount},
    KnownKey{Keys::SavedColor, PrefType::Text, kAnyText},
    KnownKey{Keys::TutorialShown, PrefType::Int, kSavedFlag},
    KnownKey{Keys::FirstTimeBuy, PrefType::Int, kSavedFlag},
    KnownKey{Keys::Agree, PrefType::Int, kSavedFlag},
    KnownKey{Keys::SoundsSetting, PrefType::Text, kAnyText},
    // The comfort settings whose ranges live with the panel take them from it.
    KnownKey{Keys::MusicVolume, PrefType::Float, {0, 1}},
    KnownKey{Keys::SoundVolume, PrefType::Float, {0, 1}},
    KnownKey{Keys::LookSensitivity, PrefType::Float, kAnyNumber},
    KnownKey{Keys::InvertLook, PrefType::Int, kSavedFlag},
    KnownKey{Keys::FieldOfView, PrefType::Float, kAnyNumber},
    KnownKey{Keys::HudTextScale, PrefType::Float, kAnyNumber},
    KnownKey{Keys::CrosshairShape, PrefType::Int, kCount},
    KnownKey{Keys::CrosshairColours, PrefType::Int, kCount},
    KnownKey{Keys::TapToFill, PrefType::Int, kSavedFlag},
    KnownKey{Keys::TotalContainers, PrefType::Int, kCount},
    KnownKey{Keys::TotalBoxes, PrefType::Int, kCount},
    KnownKey{Keys::LicensesNumber, PrefType::Int, kCount},
    KnownKey{Keys::SectionHandler, PrefType::Int, kCount},
    KnownKey{Keys::PendingOrder, PrefType::Text, kAnyText},
    KnownKey{Keys::PendingOrderTime, PrefType::Float, {0, kAnyNumber.most}},
};

// Keys made of a prefix and a number, all int.
struct IndexedKey {
    const char* prefix;
    SavedRange range;
};
// A row matches when only digits follow its prefix. GameKeyType answers Int for each row without
// looking further, so a prefix with another type needs its own test there, as painted walls have.
constexpr std::array kIndexedPrefixes = {
    IndexedKey{Keys::VendingMachineUnlockPrefix, kSavedFlag},
    IndexedKey{Keys::VendingMachineCoinsPrefix, kCount},
    IndexedKey{Keys::PictureUnlockPrefix, kSavedFlag},
    IndexedKey{Keys::PaintWatchedPrefix, kCount},
    IndexedKey{Keys::PaintPackPrefix, kSavedFlag},
    IndexedKey{Keys::KeyBindingPrefix, kCount},
};

// Refuses empty text, so a bare prefix is not a key. Signs are refused too, while leading zeros
// and any length pass. The cast is needed because isdigit is undefined for negative char values.
bool IsNumber(std::string_view text) {
    if (text.empty())
        return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

const IndexedKey* FindIndexed(std::string_view key) {
    for (const IndexedKey& indexed : kIndexedPrefixes) {
        const std::string_view prefix = indexed.prefix;
        if (key.starts_with(prefix) && IsNumber(key.substr(prefix.size())))
            return &indexed;
    }
    return nullptr;
}

// Store-save keys: "C3PosX", "Box2Type", "0/4itemsAvailable", ...
std::optional<PrefType> StoreSaveKeyType(std::string_view key) {
    // Gives the position just past the digits that start at `from`, or npos if there are none: for
    // "Box2Type" from 3 it gives 4, leaving "Type" as the field.
    auto afterNumber = [](std::string_view text, size_t from) {
        size_t end = from;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        return end == from ? std::string_view::npos : end;
    };
    // The `box` flag admits two more angles and the text field "Type"; without it those names are
    // unknown.
    auto fieldType = [](std::string_view field, bool box) -> std::optional<PrefType> {
        if (field == "P" || field == "L" || field == "itemsAvailable")
            return PrefType::Int;
        if (field == "PosX" || field == "PosY" || field == "PosZ" || field == "yAngle") {
            return PrefType::Float;
        }
        if (box && (field == "xAngle" || field == "zAngle"))
            return PrefType::Float;
        if (box && field == "Type")
            return PrefType::Text;
        return std::nullopt;
    };
    if (key.starts_with("Box")) {
        size_t end = afterNumber(key, 3);
        if (end != std::string_view::npos)
            return fieldType(key.substr(end), true);
    }
    if (key.starts_with("C")) {
        size_t end = afterNumber(key, 1);
        if (end != std::string_view::npos) {
            std::string_view field = key.substr(end);
            // Narrower than fieldType, which would also accept "L" and "itemsAvailable": "C3PosX"
            // is a Float, but "C3L" is no key.
            if (field == "P" || field == "PosX" || field == "PosY" || field == "PosZ" ||
                field == "yAngle") {
                return fieldType(field, false);
            }
        }
    }
    size_t slash = afterNumber(key, 0);
    // The size test covers a key of digits alone, where the position found is the end of the text.
    // In "0/4itemsAvailable" the slash is at 1 and the second number ends at 3, so the field is
    // "itemsAvailable", an Int.
    if (slash != std::string_view::npos && slash < key.size() && key[slash] == '/') {
        size_t end = afterNumber(key, slash + 1);
        if (end != std::string_view::npos) {
            std::string_view field = key.substr(end);
            if (field == "P" || field == "L" || field == "itemsAvailable")
                return PrefType::Int;
        }
    }
    return std::nullopt;
}

}  // namespace

// Builds the form FindIndexed recognises as long as `index` is not negative; -1 would add a "-",
// which IsNumber refuses.
std::string KeyWithIndex(std::string_view prefix, int index) {
    return std::string(prefix) + std::to_string(index);
}

std::optional<PrefType> GameKeyType(std::string_view key) {
    for (const KnownKey& known : kFixedKeys) {
        if (key == known.key)
            return known.type;
    }
    if (FindIndexed(key))
        return PrefType::Int;
    // Kept apart from kIndexedPrefixes because these values are text and have no range.
    if (key.starts_with(Keys::PaintedWallPrefix) &&
        IsNumber(key.substr(std::string_view(Keys::PaintedWallPrefix).size())))
        return PrefType::Text;
    return StoreSaveKeyType(key);
}

// An empty answer does not mean an unknown key: text keys, painted walls and store-save keys such
// as "C3PosX" have a type but no range here. Use GameKeyType to tell whether a key is known.
std::optional<SavedRange> GameKeyRange(std::string_view key) {
    for (const KnownKey& known : kFixedKeys) {
        if (key == known.key && known.type != PrefType::Text)
            return known.range;
        if (key == known.key)
            return std::nullopt;
    }
    if (const IndexedKey* indexed = FindIndexed(key))
        return indexed->range;
    return std::nullopt;
}

// Three states live in one saved int, with the key's absence as the first. The HasKey test must
// therefore come first, or a missing key would read as one of the other two. Once the key exists,
// 1 means Shelved and any other value Delivered.
FirstTimeBuyState ReadFirstTimeBuy() {
    if (!Prefs::HasKey(Keys::FirstTimeBuy))
        return FirstTimeBuyState::NotDelivered;
    return SavedInt(Keys::FirstTimeBuy) == 1 ? FirstTimeBuyState::Shelved
                                             : FirstTimeBuyState::Delivered;
}

}  // namespace rs
