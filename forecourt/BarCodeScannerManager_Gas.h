#pragma once
// The forecourt shop's barcode scanner: on the shop counter or in the player's hand.

#include "platform/game_object.h"

namespace rs {

class BarCodeScannerManager_Gas : public Behaviour {
  public:
    static inline Ref<BarCodeScannerManager_Gas> instance;

    // The scanner lying on the shop counter, shown once it was ordered.
    Ref<GameObject> ShopBarCode;
    // The scanner in the player's hand, under the player's camera.
    Ref<GameObject> HandBarCode;
    // The scanner is in the player's hand.
    bool barcodepick = false;

    static constexpr int kPrice = 5;

    void Awake() override;
    // The office computer's scanner order: bought once, for the second task.
    void BarCode();
    // Moves the scanner between the counter and the hand (the HUD's scanner
    // button); a carried trash bag is released on the way.
    void BarcodescannerFun();
};

}  // namespace rs
