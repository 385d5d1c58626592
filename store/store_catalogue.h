#pragma once
// The store's catalogue as the game uses it: Product records with their
// templates, grouped the way saved games count them (licence, then good;
// furniture by its place in Placeables). Records live as long as the
// catalogue, and the game's catalogue lives for the whole run.

#include <string>
#include <vector>

#include "store/Products_SO.h"
#include "store/catalogue_data.h"

namespace rs {

// The goods one product licence unlocks, with what the licence costs.
struct LicenceCatalogue {
    std::string title;
    int price = 0;
    int requiredLicensesNum = 0;
    Products_SO products;
};

struct StoreCatalogue {
    // What the records were made from.
    CatalogueData data;
    std::vector<LicenceCatalogue> licenses;
    // The furniture, every record a Displayer whose Mesh is the piece itself.
    Products_SO Placeables;
};

// The record of one good or piece of furniture, templates included.
Product MakeGoodRecord(const GoodEntry& good);
Product MakeFurnitureRecord(const FurnitureEntry& furniture);
StoreCatalogue BuildStoreCatalogue(CatalogueData data);

// The game's catalogue, read from data/catalogue.json and checked on first
// use. A broken file throws std::runtime_error (see catalogue_loader.h) and
// is read again on the next call. Main thread only.
const StoreCatalogue& GameCatalogue();

}  // namespace rs
