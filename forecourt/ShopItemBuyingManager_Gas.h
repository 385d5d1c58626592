#pragma once
// The forecourt shop's goods on the counter: shown for a sale, counted as the
// player scans them.

#include "platform/game_object.h"

namespace rs {

class ShopItemBuyingManager_Gas : public Behaviour {
  public:
    static inline Ref<ShopItemBuyingManager_Gas> insatnace;

    // Items scanned in the current sale.
    int itemsscan = 0;

    // Lays out the items of a new sale on the counter.
    void ShowItems() {}
    // Refreshes the shop shelf after the stock changed.
    void ActiveItems() {}
};

}  // namespace rs
