/*
 * Lists the furniture's shelf slots as the object wakes, clearing the list first so that repeated
 * calls add no duplicates.
 */
#include "store/ProductContainer.h"

namespace rs {

void ProductContainer::Awake() {
    FindProductDisplays();
}

void ProductContainer::FindProductDisplays() {
    productDisplays.clear();
    for (ProductDisplay* slot : gameObject().GetComponentsInChildren<ProductDisplay>())
        productDisplays.emplace_back(slot);
}

}  // namespace rs
