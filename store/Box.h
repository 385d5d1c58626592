#pragma once
// A delivery box lying in the store: the goods (or the one piece of
// furniture) it carries and the units left in it. These are the parts the
// store saver writes and restores. Picking the box up, carrying, throwing
// and shelving its units are the box's own behaviour, still to come in this
// class. The player uses a box by looking at it.

#include "store/Product.h"
#include "store/ProductType.h"
#include "store/StoreLookTarget.h"

namespace rs {

class Box : public StoreLookTarget {
  public:
    using ProductType = rs::ProductType;

    Kind lookKind() const override { return Kind::DeliveryBox; }

    // Sale units, or one piece of furniture.
    ProductType productTypeInHand = ProductType::Product;
    // What the box carries; a record of the store's catalogue.
    const Product* productInHand = nullptr;
    // Units left in the box.
    int itemsAvailable = 0;

    // The piece of furniture this box carried now stands in the store and is
    // saved: the box leaves the save and the scene.
    void FurniturePlaced();
};

}  // namespace rs
