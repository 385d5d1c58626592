/*
 * Turns checked catalogue entries into the Product records the game works with. GameCatalogue
 * loads the file and hands the data to BuildStoreCatalogue, which makes the records in file order,
 * the order that saved indices rely on. Goods and furniture use the same fields differently: a
 * good's Mesh is one unit and its DisplayPoints the slot layout, while furniture has the whole
 * piece as Mesh and the small box model as DisplayPoints.
 */
#include "store/store_catalogue.h"

#include <memory>
#include <optional>
#include <utility>

#include "store/catalogue_loader.h"
#include "store/furniture_template.h"
#include "store/unit_templates.h"

namespace rs {
namespace {

// The order card's picture: a swatch of the good's colour.
TexturePtr Swatch(const std::string& name, Color colour) {
    // Full alpha keeps the swatch solid even for a translucent colour.
    return Texture::Solid(name + " Icon", 16, 16, colour.WithAlpha(1));
}

}  // namespace

Product MakeGoodRecord(const GoodEntry& good) {
    Product record;
    record.Name = good.Name;
    record.price = good.price;
    record.profit = good.profit;
    record.Description = good.Description;
    record.requriedContainerType = good.requriedContainerType;
    record.productType = ProductType::Product;
    record.Icon = Swatch(good.Name, good.unit.colour);
    record.Mesh = UnitTemplate(good.Name, good.unit);
    record.DisplayPoints = SlotTemplate(good.Name, good.unit, good.slots);
    record.totalUnitsInShelf = good.totalUnitsInShelf;
    return record;
}

Product MakeFurnitureRecord(const FurnitureEntry& furniture) {
    Product record;
    record.Name = furniture.Name;
    record.price = furniture.price;
    record.profit = 0;
    record.Description = furniture.Description;
    record.requriedContainerType = furniture.requriedContainerType;
    record.productType = ProductType::Displayer;
    record.Icon = Swatch(furniture.Name, furniture.colour);
    record.Mesh = FurnitureTemplate(furniture);
    record.DisplayPoints = FurnitureBoxContent(furniture);
    record.totalUnitsInShelf = furniture.totalUnitsInShelf;
    return record;
}

StoreCatalogue BuildStoreCatalogue(CatalogueData data) {
    StoreCatalogue catalogue;
    for (const LicenceEntry& entry : data.licences) {
        // This reference holds only until the next emplace_back, which may move the elements, so
        // each licence is filled completely within its own pass.
        LicenceCatalogue& licence = catalogue.licenses.emplace_back();
        licence.title = entry.title;
        licence.price = entry.price;
        licence.requiredLicensesNum = entry.requiredLicensesNum;
        for (const GoodEntry& good : entry.goods)
            licence.products.products.push_back(
                std::make_shared<const Product>(MakeGoodRecord(good)));
    }
    for (const FurnitureEntry& furniture : data.Placeables) {
        catalogue.Placeables.products.push_back(
            std::make_shared<const Product>(MakeFurnitureRecord(furniture)));
    }
    // Moved last, because both loops above still read from `data`.
    catalogue.data = std::move(data);
    return catalogue;
}

const StoreCatalogue& GameCatalogue() {
    static std::optional<StoreCatalogue> loaded;
    // If loading throws, `loaded` stays empty. Once filled it is never replaced, so returned
    // references stay valid.
    if (!loaded)
        loaded = BuildStoreCatalogue(LoadCatalogueFile(kCatalogueFile));
    return *loaded;
}

}  // namespace rs
