#pragma once
// The car wash's screens: the offer to buy it, the congratulations once it
// is bought, and in the wash controls the water's on/off button and the wash
// gauge. Each button looks up the manager it calls when it is pressed.

#include "platform/game_object.h"
#include "platform/texture.h"
#include "platform/ui/image.h"

namespace rs::station {

struct CarWashHud {
    Ref<GameObject> unlockPanel;      // "UnLockPanne", with "BuyBtn" and "NoBtn"
    Ref<GameObject> congratulations;  // "CongrautalotioNpANNEL"
    Ref<GameObject> waterButton;      // "WaterButton": its picture and label say ON or OFF
    TexturePtr waterOn;
    TexturePtr waterOff;
    Ref<Image> gauge;  // "FillImg", with the painting kit's counter fill
};

// The panels go on `hudCanvas`, hidden; the button and the gauge beside the
// wash controls `washControls`, shown with them. `price` is the coins asked.
CarWashHud BuildCarWashHud(Transform& hudCanvas, Transform& washControls, int price);

}  // namespace rs::station
