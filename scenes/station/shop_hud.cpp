// The HUD's scanner button: shown while the player stands in the counter
// area once the scanner is bought; each tap moves the scanner between the
// counter and the player's hand.

#include "scenes/station/shop_hud.h"

#include "forecourt/BarCodeScannerManager_Gas.h"
#include "platform/log.h"
#include "platform/ui/button.h"

namespace rs::station {

void WireShopCounter(const StationParts& parts) {
    BuildHandScanner();
    Button* button =
        parts.hud.barCodeScannerBtn ? parts.hud.barCodeScannerBtn->GetComponent<Button>() : nullptr;
    if (!button) {
        Log::Error("the HUD has no scanner button \"BarCodeScannerBtn\" to take the scanner with");
        return;
    }
    button->onClick.AddListener([] {
        if (BarCodeScannerManager_Gas* scanner = BarCodeScannerManager_Gas::instance.get())
            scanner->BarcodescannerFun();
    });
}

}  // namespace rs::station
