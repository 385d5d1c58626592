/*
 * Turns catalogue text into CatalogueData, or throws at the first problem found. ParseCatalogue
 * parses the JSON and wraps each object in a DataEntryReader, which carries the file name and
 * entry label into messages. The Read functions then work downwards, from licence to good to unit
 * and slot layout, and check each entry as they go. Name maps filled on the way catch duplicates
 * across entries. The check that goods fit the furniture runs last, because it needs both lists
 * complete.
 */
#include "store/catalogue_loader.h"

#include <map>
#include <stdexcept>
#include <string>

#include "frame/pref_keys.h"
#include "platform/data_files.h"
#include "platform/format.h"
#include "store/data_entry_reader.h"

namespace rs {
namespace {

using nlohmann::json;

// A slot's rows, columns and levels of units, and a piece of furniture's
// columns and levels of slots, each up to this: every unit and slot is an
// object in the scene, and their product must stay a count the game can hold.
constexpr int kMostAlongAnAxis = 32;

// Room for rounding in the authored sizes: a unit exactly as wide as a slot fits.
constexpr float kFitTolerance = 1e-4f;

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string Size(const Vec3& size) {
    return ShortestFloat(size.x) + " x " + ShortestFloat(size.y) + " x " + ShortestFloat(size.z);
}

ContainerType ReadContainerType(const DataEntryReader& entry) {
    const std::string name = entry.String("requriedContainerType");
    if (auto type = ContainerTypeFromName(name))
        return *type;
    std::string known;
    for (ContainerType type : kContainerTypes)
        known += (known.empty() ? "" : ", ") + std::string(ContainerTypeName(type));
    // Fail throws, so no return has to follow. The list of known types is built only here, on the
    // failing path.
    entry.Fail("unknown container type " + Quoted(name) +
               " in field \"requriedContainerType\" (known types: " + known + ")");
}

UnitModel ReadUnit(const DataEntryReader& entry) {
    entry.AllowOnly({"shape", "size", "colour"});
    UnitModel unit;
    const std::string shape = entry.String("shape");
    bool known = false;
    // The name must match exactly, capitals included. The message below spells out the same four
    // shapes by hand, so a shape added here has to be added there too.
    for (PrimitiveType type : {PrimitiveType::Box, PrimitiveType::Cylinder, PrimitiveType::Sphere,
                               PrimitiveType::Capsule}) {
        if (PrimitiveName(type) == shape) {
            unit.shape = type;
            known = true;
        }
    }
    if (!known) {
        entry.Fail("unknown shape " + Quoted(shape) +
                   " in field \"shape\" (known shapes: Box, Cylinder, Sphere, Capsule)");
    }
    unit.size = entry.Vector("size", true);
    unit.colour = entry.Colour("colour");
    return unit;
}

// Takes the unit already read, because the spacing can only be judged against the unit's size.
UnitLayout ReadLayout(const DataEntryReader& entry, const UnitModel& unit) {
    entry.AllowOnly({"rows", "columns", "levels", "spacing"});
    UnitLayout layout;
    // With all three axes at the limit, a slot holds 32 x 32 x 32 = 32768 units, which fits the
    // int that count() returns.
    layout.rows = entry.Integer("rows", 1, kMostAlongAnAxis);
    layout.columns = entry.Integer("columns", 1, kMostAlongAnAxis);
    layout.levels = entry.Integer("levels", 1, kMostAlongAnAxis);
    layout.spacing = entry.Vector("spacing", false);
    struct Axis {
        int count;
        float spacing, size;
        const char* lines;
        const char* measure;
    };
    // Pairs each count with its axis as UnitLayout defines them: columns along x, levels along y,
    // rows along z. A wrong pairing would compare a spacing with the wrong side of the unit.
    const Axis axes[] = {
        {layout.columns, layout.spacing.x, unit.size.x, "columns", "wide"},
        {layout.levels, layout.spacing.y, unit.size.y, "levels", "high"},
        {layout.rows, layout.spacing.z, unit.size.z, "rows", "deep"},
    };
    for (const Axis& axis : axes) {
        // A single unit on an axis has no neighbour, so its spacing is ignored and may be 0.
        // Otherwise units may touch but not overlap: for a unit 0.1 wide, a spacing of 0.1 passes,
        // while 0.08 fails because 0.0801 is still below 0.1.
        if (axis.count > 1 && axis.spacing + kFitTolerance < axis.size) {
            entry.Fail(std::string("units overlap: ") + axis.lines + " are " +
                       ShortestFloat(axis.spacing) + " apart but a unit is " +
                       ShortestFloat(axis.size) + " " + axis.measure);
        }
    }
    return layout;
}

GoodEntry ReadGood(const DataEntryReader& entry) {
    entry.AllowOnly({"Name", "price", "profit", "Description", "requriedContainerType", "unit",
                     "slots", "totalUnitsInShelf"});
    GoodEntry good;
    good.Name = entry.String("Name");
    good.price = entry.Number("price", 0);
    good.profit = entry.Number("profit", 0);
    good.Description = entry.String("Description", true);
    good.requriedContainerType = ReadContainerType(entry);
    good.unit = ReadUnit(entry.Object("unit"));
    good.slots = ReadLayout(entry.Object("slots"), good.unit);
    good.totalUnitsInShelf = entry.Integer("totalUnitsInShelf", 1);
    const UnitLayout& slots = good.slots;
    // The total is authored separately from the layout and must agree with it: 2 rows, 3 columns
    // and 2 levels demand a total of exactly 12.
    if (good.totalUnitsInShelf != slots.count()) {
        entry.Fail("totalUnitsInShelf is " + std::to_string(good.totalUnitsInShelf) +
                   " but the slot layout holds " + std::to_string(slots.count()) + " units (" +
                   std::to_string(slots.rows) + " rows x " + std::to_string(slots.columns) +
                   " columns x " + std::to_string(slots.levels) + " levels)");
    }
    return good;
}

// Names already used, each with the entry that used it first.
using NamesSeen = std::map<std::string, std::string>;

void RequireNewName(const DataEntryReader& entry, const std::string& name, std::string_view what,
                    NamesSeen& seen) {
    // When the name is already there, emplace changes nothing and returns the existing element, so
    // the message can point to the entry that used the name first.
    auto [first, added] = seen.emplace(name, entry.entry());
    if (!added) {
        entry.Fail(std::string(what) + " " + Quoted(name) + " is already the name of " +
                   first->second);
    }
}

LicenceEntry ReadLicence(const DataEntryReader& entry, std::string_view file, int licenceCount,
                         NamesSeen& goodNames) {
    entry.AllowOnly({"title", "price", "requiredLicensesNum", "goods"});
    LicenceEntry licence;
    licence.title = entry.String("title");
    // A title equal to another saved key would make the purchase flag and that other value share
    // one stored entry.
    if (GameKeyType(licence.title)) {
        entry.Fail("title " + Quoted(licence.title) +
                   " is already a key of the saved game; a licence's title is the key of its "
                   "purchase flag, so choose another");
    }
    licence.price = entry.Integer("price", 0);
    // The count of licences held never passes the catalogue's, so a need
    // beyond it is one no player can meet.
    licence.requiredLicensesNum = entry.Integer("requiredLicensesNum", 0, licenceCount);
    const json& goods = entry.List("goods");
    for (size_t j = 0; j < goods.size(); ++j) {
        // The good's label begins with the licence's own, so a message leads the editor from the
        // licence down to the good.
        DataEntryReader good(
            goods[j], std::string(file),
            entry.entry() + ", " + EntryLabel("good " + std::to_string(j), goods[j], "Name"));
        licence.goods.push_back(ReadGood(good));
        // The map is shared by all licences, so a good's name must be unique in the whole
        // catalogue and not just within its licence.
        RequireNewName(good, licence.goods.back().Name, "the good's name", goodNames);
    }
    return licence;
}

FurnitureEntry ReadFurniture(const DataEntryReader& entry) {
    entry.AllowOnly({"Name", "price", "Description", "requriedContainerType", "totalUnitsInShelf",
                     "colour", "glass", "slots"});
    FurnitureEntry furniture;
    furniture.Name = entry.String("Name");
    furniture.price = entry.Number("price", 0);
    furniture.Description = entry.String("Description", true);
    furniture.requriedContainerType = ReadContainerType(entry);
    furniture.totalUnitsInShelf = entry.Integer("totalUnitsInShelf", 1);
    // Integer has already refused 0 and below. A total of 2 or more gets this message instead,
    // which gives the reason for the rule.
    if (furniture.totalUnitsInShelf != 1) {
        entry.Fail("furniture comes one to a box, so totalUnitsInShelf must be 1, not " +
                   std::to_string(furniture.totalUnitsInShelf));
    }
    furniture.colour = entry.Colour("colour");
    // A piece without the field keeps an empty optional, meaning no see-through front. Once the
    // field is present it must be a valid colour; even null is refused.
    if (entry.Has("glass"))
        furniture.glass = entry.Colour("glass");
    // The nested object gets its own reader, so its fields are checked against their own list and
    // its messages name "slots".
    const DataEntryReader slots = entry.Object("slots");
    slots.AllowOnly({"columns", "levels", "size"});
    furniture.slots.columns = slots.Integer("columns", 1, kMostAlongAnAxis);
    furniture.slots.levels = slots.Integer("levels", 1, kMostAlongAnAxis);
    furniture.slots.slotSize = slots.Vector("size", true);
    return furniture;
}

// Every good needs furniture of its kind, and must fit into each such piece's slots.
void CheckGoodsHaveRoom(const CatalogueData& data, std::string_view file) {
    for (size_t i = 0; i < data.licences.size(); ++i) {
        const LicenceEntry& licence = data.licences[i];
        for (size_t j = 0; j < licence.goods.size(); ++j) {
            const GoodEntry& good = licence.goods[j];
            // No reader is at hand here, so the location is put together in the same "file: entry:
            // problem" form that Fail writes.
            const std::string where = std::string(file) + ": licence " + std::to_string(i) + " " +
                                      Quoted(licence.title) + ", good " + std::to_string(j) + " " +
                                      Quoted(good.Name) + ": ";
            bool housed = false;
            // The loop does not stop at the first matching piece, because the units must fit the
            // slots of each piece of that container type.
            for (size_t k = 0; k < data.Placeables.size(); ++k) {
                const FurnitureEntry& furniture = data.Placeables[k];
                if (furniture.requriedContainerType != good.requriedContainerType)
                    continue;
                housed = true;
                const Vec3 need = good.slots.extent(good.unit.size);
                const Vec3 room = furniture.slots.slotSize;
                // The axes are compared one by one, and exceeding a single one is enough to
                // refuse. In a slot 0.5 wide, units taking 0.5 pass and units taking 0.51 fail,
                // however much height and depth are left over.
                if (glm::any(glm::greaterThan(need, room + Vec3(kFitTolerance)))) {
                    throw std::runtime_error(
                        where + "its units take " + Size(need) +
                        " m (width x height x depth) but a slot of Placeables entry " +
                        std::to_string(k) + " " + Quoted(furniture.Name) + " is " + Size(room) +
                        " m");
                }
            }
            // Reached after all the furniture was looked at: no piece had this container type, so
            // the good could not be put on any shelf.
            if (!housed) {
                throw std::runtime_error(
                    where + "no furniture in Placeables holds goods of container type " +
                    Quoted(ContainerTypeName(good.requriedContainerType)));
            }
        }
    }
}

}  // namespace

CatalogueData ParseCatalogue(std::string_view text, std::string_view fileName) {
    const std::string file(fileName);
    const json root = ParseDataFile(text, file);
    // The reader's constructor also refuses a root that is not an object, such as a bare list.
    const DataEntryReader top(root, file, "top level");
    top.AllowOnly({"licences", "Placeables"});

    CatalogueData data;
    // List refuses an empty list, so data.licences and data.Placeables both have an entry 0 when
    // parsing succeeds.
    const json& licences = top.List("licences");
    // The maps are separate, so a good may have the same name as a piece of furniture or a
    // licence, but not as another good.
    NamesSeen titles, goodNames, furnitureNames;
    for (size_t i = 0; i < licences.size(); ++i) {
        DataEntryReader entry(licences[i], file,
                              EntryLabel("licence " + std::to_string(i), licences[i], "title"));
        // The full length of the list is passed, not the number read so far, so an early licence
        // may ask for as many licences as the file holds.
        data.licences.push_back(
            ReadLicence(entry, file, static_cast<int>(licences.size()), goodNames));
        // Checked after the entry was read, when the title is known to be a text that is not
        // empty. Faults inside the entry are therefore reported before a duplicate title.
        RequireNewName(entry, data.licences.back().title, "the title", titles);
    }
    const json& placeables = top.List("Placeables");
    for (size_t k = 0; k < placeables.size(); ++k) {
        DataEntryReader entry(
            placeables[k], file,
            EntryLabel("Placeables entry " + std::to_string(k), placeables[k], "Name"));
        data.Placeables.push_back(ReadFurniture(entry));
        RequireNewName(entry, data.Placeables.back().Name, "the furniture's name", furnitureNames);
    }
    // Must stay after both loops: run earlier, it would find no furniture and refuse the first
    // good.
    CheckGoodsHaveRoom(data, file);
    return data;
}

// The name both finds the file and labels the messages. Exceptions from reading or parsing pass
// through to the caller.
CatalogueData LoadCatalogueFile(std::string_view fileName) {
    return ParseCatalogue(ReadDataFile(fileName), fileName);
}

}  // namespace rs
