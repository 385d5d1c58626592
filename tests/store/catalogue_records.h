#pragma once
// Records of the game's own catalogue, by their place in it.

#include "store/Product.h"
#include "store/store_catalogue.h"

namespace rs::testing {

// Good `index` of licence `licence`.
inline const Product& Good(int licence, int index) {
    return *GameCatalogue().licenses.at(licence).products.products.at(index);
}

// Entry `index` of the furniture catalogue (Placeables).
inline const Product& Furniture(int index) {
    return *GameCatalogue().Placeables.products.at(index);
}

}  // namespace rs::testing
