#pragma once
// The forecourt shop's barcode scanner: on the shop counter or in the player's hand.

#include "platform/game_object.h"

namespace rs {

class BarCodeScannerManager_Gas : public Behaviour {
  public:
    static inline Ref<BarCodeScannerManager_Gas> instance;

    // The scanner lying on the shop counter, shown once it was ordered.
    Ref<GameObject> ShopBarCode;

    void Awake() override;
};

}  // namespace rs
