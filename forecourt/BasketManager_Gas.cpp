#include "forecourt/BasketManager_Gas.h"

#include "frame/PlayerRaycastManager_Gas.h"
#include "frame/instance_rules.h"

namespace rs {

void BasketManager_Gas::Awake() {
    RegisterOverwrite(instance, *this);
}

// The basket model and its sound come with the basket itself.
void BasketManager_Gas::pickBasket() {
    basketPick = !basketPick;
    if (PlayerRaycastManager_Gas* hands = PlayerRaycastManager_Gas::instance.get()) {
        if (hands->TrashBagPick)
            hands->TrashBagPickcLICK();
        if (hands->WaterGunPick)
            hands->WaterGunBackClick();
    }
}

}  // namespace rs
