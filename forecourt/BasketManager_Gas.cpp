/*
 * Sells the basket once and then shows or hides it in the hand, with basketPick as the record of
 * which. Buying it saves the order but does not put it in the hand; that waits for pickBasket.
 */
#include "forecourt/BasketManager_Gas.h"

#include "frame/AudioClipsSource_Gas.h"
#include "frame/GamePlayHandler_Gas.h"
#include "frame/PlayerRaycastManager_Gas.h"
#include "frame/computer_orders.h"
#include "frame/instance_rules.h"
#include "frame/pref_keys.h"
#include "frame/progress.h"
#include "frame/saved_value.h"
#include "frame/scene_objects.h"

namespace rs {

void BasketManager_Gas::Awake() {
    RegisterOverwrite(instance, *this);
}

void BasketManager_Gas::BasketOrder() {
    if (SavedInt(Keys::BasketOrder) != 0) {
        WarnAlreadyPurchased();
    } else {
        GamePlayHandler_Gas* game = GamePlayHandler_Gas::instance.get();
        if (game)
            game->TaskCompleteImgshow();
        // Saved ahead of UpdateTask, which then runs with the order already on record.
        Prefs::SetInt(Keys::BasketOrder, 1);
        if (game)
            game->UpdateTask();
        ChangeCoins(-kPrice);
        HideOrderMarker(kBasketOrderButton);
    }
    PlayEffect(&AudioClipsSource_Gas::ComputerClip);
}

void BasketManager_Gas::pickBasket() {
    if (basketPick) {
        SetShown(Basket, false);
        basketPick = false;
    } else {
        SetShown(Basket, true);
        basketPick = true;
        // Only taking the basket makes this sound; putting it away is silent.
        PlayEffect(&AudioClipsSource_Gas::BarCodePickclip);
    }
    // Runs after the switch in both directions, and each item is let go only if its own flag says
    // it is held.
    if (PlayerRaycastManager_Gas* hands = PlayerRaycastManager_Gas::instance.get()) {
        if (hands->TrashBagPick)
            hands->TrashBagPickcLICK();
        if (hands->WaterGunPick)
            hands->WaterGunBackClick();
    }
}

}  // namespace rs
