#pragma once
// Reads and checks the store's catalogue file. A broken file is refused with
// a std::runtime_error naming the file, the entry and the problem, e.g.
//   catalogue.json: licence 1 "Frozen Goods", good 2 "Frozen Peas": field "price" must be a number,
//   not text
// Entries are counted from 0, the way saved games count them.
//
// Besides the shape of every field, the file must keep these promises:
// - every good's totalUnitsInShelf equals the units of its slot layout (the
//   child count of its slot template), and its units do not overlap;
// - furniture comes one to a box (totalUnitsInShelf 1);
// - every good has furniture of its container type in Placeables, and its
//   units fit into a slot of every such piece;
// - licence titles are unique and are not keys the game already stores (a
//   title is the key of the licence's purchase flag); good names and
//   furniture names are unique.

#include <string_view>

#include "store/catalogue_data.h"

namespace rs {

inline constexpr std::string_view kCatalogueFile = "catalogue.json";

// Parses catalogue text; `fileName` is only used in messages.
CatalogueData ParseCatalogue(std::string_view text, std::string_view fileName);
// Reads the named file from the game's data folder and parses it.
CatalogueData LoadCatalogueFile(std::string_view fileName = kCatalogueFile);

}  // namespace rs
