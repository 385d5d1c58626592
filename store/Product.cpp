/*
 * Counts a record's unit positions by briefly making its slot template, hidden, and counting its
 * direct children.
 */
#include "store/Product.h"

namespace rs {

int UnitPositionsIn(const Product& product) {
    if (!product.DisplayPoints)
        return 0;
    GameObject& probe = Instantiate(product.DisplayPoints);
    probe.SetActive(false);
    const int count = static_cast<int>(probe.transform().childCount());
    Destroy(probe);
    return count;
}

}  // namespace rs
