/*
 * Finds a record by address in a linear scan, so a copy with equal contents gives -1.
 */
#include "store/Products_SO.h"

namespace rs {

int Products_SO::IndexOf(const Product* product) const {
    if (!product)
        return -1;
    for (size_t i = 0; i < products.size(); ++i) {
        if (products[i].get() == product)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace rs
