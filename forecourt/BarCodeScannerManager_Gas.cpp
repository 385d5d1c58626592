#include "forecourt/BarCodeScannerManager_Gas.h"

#include "frame/AudioClipsSource_Gas.h"
#include "frame/GamePlayHandler_Gas.h"
#include "frame/computer_orders.h"
#include "frame/instance_rules.h"
#include "frame/pref_keys.h"
#include "frame/progress.h"
#include "frame/scene_objects.h"

namespace rs {

void BarCodeScannerManager_Gas::Awake() {
    RegisterOverwrite(instance, *this);
}

void BarCodeScannerManager_Gas::BarCode() {
    if (Prefs::GetInt(Keys::BarCodeOrder) != 0) {
        WarnAlreadyPurchased();
    } else {
        GamePlayHandler_Gas* game = GamePlayHandler_Gas::instance.get();
        if (game)
            game->TaskCompleteImgshow();
        Prefs::SetInt(Keys::BarCodeOrder, 1);
        SetShown(ShopBarCode, true);
        if (game)
            SetShown(game->BarCodeScannerBtn, true);
        Prefs::SetInt(Keys::SecondTask, 1);
        if (game)
            game->UpdateTask();
        ChangeCoins(-kPrice);
        HideOrderMarker(kScannerOrderButton);
    }
    PlayEffect(&AudioClipsSource_Gas::ComputerClip);
}

}  // namespace rs
