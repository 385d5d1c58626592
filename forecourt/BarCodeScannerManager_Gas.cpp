/*
 * Sells the scanner once and then swaps it between counter and hand. The saved order decides
 * whether a purchase goes through, while barcodepick alone decides which way the swap goes.
 */
#include "forecourt/BarCodeScannerManager_Gas.h"

#include "frame/AudioClipsSource_Gas.h"
#include "frame/GamePlayHandler_Gas.h"
#include "frame/PlayerRaycastManager_Gas.h"
#include "frame/computer_orders.h"
#include "frame/instance_rules.h"
#include "frame/pref_keys.h"
#include "frame/progress.h"
#include "frame/saved_value.h"
#include "frame/scene_objects.h"
#include "platform/tween.h"

namespace rs {

void BarCodeScannerManager_Gas::Awake() {
    RegisterOverwrite(instance, *this);
}

void BarCodeScannerManager_Gas::BarCode() {
    // The saved value outlives the session, so a second order only warns and costs nothing.
    if (SavedInt(Keys::BarCodeOrder) != 0) {
        WarnAlreadyPurchased();
    } else {
        GamePlayHandler_Gas* game = GamePlayHandler_Gas::instance.get();
        if (game)
            game->TaskCompleteImgshow();
        Prefs::SetInt(Keys::BarCodeOrder, 1);
        SetShown(ShopBarCode, true);
        if (game)
            SetShown(game->BarCodeScannerBtn, true);
        // Both saved values are written before UpdateTask runs, so a task line worked out from
        // them already counts this order.
        Prefs::SetInt(Keys::SecondTask, 1);
        if (game)
            game->UpdateTask();
        ChangeCoins(-kPrice);
        HideOrderMarker(kScannerOrderButton);
    }
    PlayEffect(&AudioClipsSource_Gas::ComputerClip);
}

// Counter and hand models are switched as a pair along with the flag, so just one of them is meant
// to be seen at a time.
void BarCodeScannerManager_Gas::BarcodescannerFun() {
    if (barcodepick) {
        SetShown(ShopBarCode, true);
        SetShown(HandBarCode, false);
        barcodepick = false;
    } else {
        SetShown(ShopBarCode, false);
        SetShown(HandBarCode, true);
        barcodepick = true;
        // The button's pulse asked the player to take the scanner; it is taken.
        GamePlayHandler_Gas* game = GamePlayHandler_Gas::instance.get();
        if (game && game->BarCodeScannerBtn)
            Tweens::Kill(game->BarCodeScannerBtn->transform(), true);
    }
    PlayEffect(&AudioClipsSource_Gas::BarCodePickclip);
    PlayerRaycastManager_Gas* hands = PlayerRaycastManager_Gas::instance.get();
    // TrashBagPick is tested first, so the bag's click handler is called only while a bag is held.
    if (hands && hands->TrashBagPick)
        hands->TrashBagPickcLICK();
}

}  // namespace rs
