#pragma once
// An ordered catalogue of records: the goods of one product licence, or the
// furniture the store can order. Saved games name a record by its place in
// its catalogue, so the order is part of the save format. Copies of a
// catalogue share its records, so identity survives a copy.

#include <memory>
#include <vector>

#include "store/Product.h"
#include "store/ProductType.h"

namespace rs {

class Products_SO {
  public:
    using ProductType = rs::ProductType;

    std::vector<std::shared_ptr<const Product>> products;

    // The place of this very record in the catalogue, or -1.
    int IndexOf(const Product* product) const;
    bool Contains(const Product* product) const { return IndexOf(product) >= 0; }
};

}  // namespace rs
