#include "frame/pref_keys.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <array>
#include <cctype>
#include <utility>

namespace rs {
namespace {

struct KnownKey {
    const char* key;
    PrefType type;
};

constexpr std::array kFixedKeys = {
    KnownKey{Keys::Coins, PrefType::Int},
    KnownKey{Keys::Rp, PrefType::Int},
    KnownKey{Keys::Level, PrefType::Int},
    KnownKey{Keys::Petrol, PrefType::Int},
    KnownKey{Keys::ShopStock, PrefType::Int},
    KnownKey{Keys::CurrentStock, PrefType::Int},
    KnownKey{Keys::Trash, PrefType::Int},
    KnownKey{Keys::FirstTimeCoin, PrefType::Int},
    KnownKey{Keys::Cash, PrefType::Float},
    KnownKey{Keys::StartCash, PrefType::Int},
    KnownKey{Keys::ShopXP, PrefType::Float},
    KnownKey{Keys::ShopLevel, PrefType::Int},
    KnownKey{Keys::FirstAnimation, PrefType::Int},
    KnownKey{Keys::BasketOrder, PrefType::Int},
    KnownKey{Keys::FirstTask, PrefType::Int},
    KnownKey{Keys::BarCodeOrder, PrefType::Int},
    KnownKey{Keys::SecondTask, PrefType::Int},
    KnownKey{Keys::ThirdTask, PrefType::Int},
    KnownKey{Keys::AllTask, PrefType::Int},
    KnownKey{Keys::Handle, PrefType::Int},
    KnownKey{Keys::FirstTimePole, PrefType::Int},
    KnownKey{Keys::FirstTimeCar, PrefType::Int},
    KnownKey{Keys::FirstTimeVendingMachine, PrefType::Int},
    KnownKey{Keys::WaterModeUnlock, PrefType::Int},
    KnownKey{Keys::PaintSelected, PrefType::Int},
    KnownKey{Keys::SavedColor, PrefType::Text},
    KnownKey{Keys::TutorialShown, PrefType::Int},
    KnownKey{Keys::FirstTimeBuy, PrefType::Int},
    KnownKey{Keys::Agree, PrefType::Int},
    KnownKey{Keys::SoundsSetting, PrefType::Text},
    KnownKey{Keys::MusicVolume, PrefType::Float},
    KnownKey{Keys::SoundVolume, PrefType::Float},
    KnownKey{Keys::LookSensitivity, PrefType::Float},
    KnownKey{Keys::InvertLook, PrefType::Int},
    KnownKey{Keys::FieldOfView, PrefType::Float},
    KnownKey{Keys::HudTextScale, PrefType::Float},
    KnownKey{Keys::CrosshairShape, PrefType::Int},
    KnownKey{Keys::CrosshairColours, PrefType::Int},
    KnownKey{Keys::TapToFill, PrefType::Int},
    KnownKey{Keys::TotalContainers, PrefType::Int},
    KnownKey{Keys::TotalBoxes, PrefType::Int},
    KnownKey{Keys::LicensesNumber, PrefType::Int},
    KnownKey{Keys::SectionHandler, PrefType::Int},
    KnownKey{Keys::PendingOrder, PrefType::Text},
    KnownKey{Keys::PendingOrderTime, PrefType::Float},
};

// Keys made of a prefix and a number, all int.
constexpr std::array kIndexedPrefixes = {
    Keys::VendingMachineUnlockPrefix, Keys::VendingMachineCoinsPrefix, Keys::PictureUnlockPrefix,
    Keys::PaintWatchedPrefix,         Keys::PaintPackPrefix,           Keys::KeyBindingPrefix,
};

bool IsNumber(std::string_view text) {
    if (text.empty())
        return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

// Store-save keys: "C3PosX", "Box2Type", "0/4itemsAvailable", ...
std::optional<PrefType> StoreSaveKeyType(std::string_view key) {
    auto afterNumber = [](std::string_view text, size_t from) {
        size_t end = from;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        return end == from ? std::string_view::npos : end;
    };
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
            if (field == "P" || field == "PosX" || field == "PosY" || field == "PosZ" ||
                field == "yAngle") {
                return fieldType(field, false);
            }
        }
    }
    size_t slash = afterNumber(key, 0);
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

std::string KeyWithIndex(std::string_view prefix, int index) {
    return std::string(prefix) + std::to_string(index);
}

std::optional<PrefType> GameKeyType(std::string_view key) {
    for (const KnownKey& known : kFixedKeys) {
        if (key == known.key)
            return known.type;
    }
    for (std::string_view prefix : kIndexedPrefixes) {
        if (key.starts_with(prefix) && IsNumber(key.substr(prefix.size())))
            return PrefType::Int;
    }
    return StoreSaveKeyType(key);
}

FirstTimeBuyState ReadFirstTimeBuy() {
    if (!Prefs::HasKey(Keys::FirstTimeBuy))
        return FirstTimeBuyState::NotDelivered;
    return Prefs::GetInt(Keys::FirstTimeBuy) == 1 ? FirstTimeBuyState::Shelved
                                                  : FirstTimeBuyState::Delivered;
}

void AddToSavedInt(std::string_view key, int amount) {
    const int64_t sum = static_cast<int64_t>(Prefs::GetInt(key)) + amount;
    Prefs::SetInt(key, static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(),
                                                            std::numeric_limits<int>::max())));
}

}  // namespace rs
