#pragma once
// The store's catalogue as authored in data/catalogue.json, as plain data:
// the goods of every product licence and the furniture the store can order,
// with the shapes their models are built from. The records the game uses
// (Product, with templates) are made from this by store_catalogue.h.

#include <optional>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/graphics/primitive_mesh.h"
#include "platform/math.h"
#include "store/ContainerType.h"

namespace rs {

// One unit of a good: a primitive of this size (metres: width x, height y,
// depth z) and colour, standing upright.
struct UnitModel {
    PrimitiveType shape = PrimitiveType::Box;
    Vec3 size{0.1f, 0.1f, 0.1f};
    Color colour = Color::White();
};

// How the units of a good stand in one shelf slot: columns along x, rows
// from the front (+z) to the back, levels stacked up; `spacing` is the
// distance between neighbouring unit centres on each axis.
struct UnitLayout {
    int rows = 1;
    int columns = 1;
    int levels = 1;
    Vec3 spacing{0, 0, 0};

    int count() const { return rows * columns * levels; }
    // The room the units take: from the first unit's far side to the last one's.
    Vec3 extent(const Vec3& unitSize) const;
};

struct GoodEntry {
    std::string Name;
    float price = 0;
    float profit = 0;
    std::string Description;
    ContainerType requriedContainerType = ContainerType::None;
    UnitModel unit;
    UnitLayout slots;
    int totalUnitsInShelf = 0;
};

struct LicenceEntry {
    // Also the store key of the licence's purchase flag.
    std::string title;
    int price = 0;
    int requiredLicensesNum = 0;
    std::vector<GoodEntry> goods;
};

// The shelf slots of a piece of furniture: a grid of equal compartments,
// `columns` wide and `levels` high, each `slotSize` inside (width, clear
// height, depth).
struct ShelfGrid {
    int columns = 1;
    int levels = 1;
    Vec3 slotSize{0.5f, 0.3f, 0.4f};

    int count() const { return columns * levels; }
};

struct FurnitureEntry {
    std::string Name;
    float price = 0;
    std::string Description;
    ContainerType requriedContainerType = ContainerType::Shelf;
    Color colour = Color::White();
    // A see-through front (a freezer's or a vending machine's), if any.
    std::optional<Color> glass;
    ShelfGrid slots;
    // One piece of furniture comes to a box.
    int totalUnitsInShelf = 1;
};

struct CatalogueData {
    // In order; entry 0 is the licence every store starts with.
    std::vector<LicenceEntry> licences;
    // In order; entry 0 is the furniture a new store stands on its floor.
    std::vector<FurnitureEntry> Placeables;
};

}  // namespace rs
