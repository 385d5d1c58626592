/*
 * Keeps a list of stocked slots free of duplicates, comparing entries by identity; AddProduct and
 * Forget can both be repeated without harm.
 */
#include "store/StockedShelfSlots.h"

#include <algorithm>

#include "platform/engine.h"
#include "store/ProductDisplay.h"

namespace rs {

// The scene is searched again on each call while nothing is found, or once the remembered object
// is gone.
StockedShelfSlots* StockedShelfSlots::Current() {
    static Ref<StockedShelfSlots> found;
    if (!found)
        found = FindObjectOfType<StockedShelfSlots>();
    return found.get();
}

void StockedShelfSlots::AddProduct(ProductDisplay& slot) {
    if (slot.itemsAvailable < 1)
        return;
    const bool listed =
        std::any_of(availableProducts.begin(), availableProducts.end(),
                    [&](const Ref<ProductDisplay>& entry) { return entry == &slot; });
    if (!listed)
        availableProducts.emplace_back(&slot);
}

// Forgetting a slot that is not listed still clears out destroyed entries.
void StockedShelfSlots::Forget(ProductDisplay& slot) {
    std::erase_if(availableProducts,
                  [&](const Ref<ProductDisplay>& entry) { return !entry || entry == &slot; });
}

}  // namespace rs
