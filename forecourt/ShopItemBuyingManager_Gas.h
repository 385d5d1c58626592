#pragma once
// The forecourt shop's goods on the counter: shown for a sale, counted as the
// player scans them.

#include <vector>

#include "platform/game_object.h"

namespace rs {

class ShopItemBuyingManager_Gas : public Behaviour {
  public:
    static inline Ref<ShopItemBuyingManager_Gas> insatnace;

    // Items scanned in the current sale.
    int itemsscan = 0;

    // Lays out the items of a new sale on the counter.
    void ShowItems() {}
    // The shelf displays; each stands for two units of the shop's stock.
    std::vector<Ref<GameObject>> ShopItems;

    void Awake() override;
    void Start() override;
    // Shows a display for every two units of stock (a last odd unit shows one too).
    void ActiveItems();
};

}  // namespace rs
