#pragma once
// The keys the store's physical contents are saved under, one entry per
// object: a placed piece of furniture "C" + its index, a shelf slot its
// furniture's index, "/" and its own index, a delivery box "Box" + its index.
// A field name follows the prefix directly: "C0PosX", "0/3itemsAvailable",
// "Box2Type". This is the only place such keys are put together.

#include <string>
#include <string_view>

namespace rs::StoreSaveKeys {

// Field names after a prefix.
inline constexpr std::string_view P = "P";
inline constexpr std::string_view L = "L";
inline constexpr std::string_view ItemsAvailable = "itemsAvailable";
inline constexpr std::string_view PosX = "PosX";
inline constexpr std::string_view PosY = "PosY";
inline constexpr std::string_view PosZ = "PosZ";
inline constexpr std::string_view XAngle = "xAngle";
inline constexpr std::string_view YAngle = "yAngle";
inline constexpr std::string_view ZAngle = "zAngle";
inline constexpr std::string_view Type = "Type";

// "C0", "C1"…: also the Name a saved piece of furniture carries.
std::string ContainerPrefix(int container);
// "0/0", "2/5"…: slot `slot` of furniture `container`.
std::string SlotPrefix(int container, int slot);
// "Box0", "Box1"…
std::string BoxPrefix(int box);

inline std::string Field(std::string_view prefix, std::string_view field) {
    return std::string(prefix).append(field);
}

}  // namespace rs::StoreSaveKeys
