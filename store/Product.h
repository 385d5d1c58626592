#pragma once
// One catalogue record: a good the store sells, or a piece of furniture that
// holds goods. Records are authored data and never change while the game
// runs; the game tells them apart by identity (their address), so hold them by
// pointer or reference into their catalogue, never by copy.

#include <string>

#include "platform/engine.h"
#include "platform/texture.h"
#include "store/ContainerType.h"
#include "store/ProductType.h"

namespace rs {

struct Product {
    // Shown on order cards, counter cards and licence rows.
    std::string Name;
    // What the store pays for one unit; an ordered box costs price x totalUnitsInShelf.
    float price = 0;
    // What a shopper pays for one unit: the shelf price tag and the counter total.
    float profit = 0;
    std::string Description;
    // The furniture kind whose shelf slots may hold this good; furniture names its own kind.
    ContainerType requriedContainerType = ContainerType::None;
    ProductType productType = ProductType::Product;
    TexturePtr Icon;
    // One unit of the good (what the counter shows and a shopper carries; it has
    // a collision box); for furniture, the furniture itself with its ProductContainer.
    Template Mesh;
    // The slot template: its direct children are the unit models, each at its
    // pose on the shelf. Their number is a slot's capacity and a box's content.
    Template DisplayPoints;
    // Units charged for one ordered box; the catalogue keeps it equal to the
    // number of children DisplayPoints makes.
    int totalUnitsInShelf = 0;
};

// The unit positions of a record's slot template: what one delivered box of it holds.
int UnitPositionsIn(const Product& product);

}  // namespace rs
