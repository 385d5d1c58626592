/*
 * Both helpers look up the live forecourt manager or HUD at the moment of the call and skip
 * whatever is absent.
 */
#include "frame/computer_orders.h"

#include "frame/GamePlayHandler_Gas.h"
#include "frame/UIHANDLER_Gas.h"
#include "frame/scene_objects.h"

namespace rs {

void HideOrderMarker(int index) {
    GamePlayHandler_Gas* game = GamePlayHandler_Gas::instance.get();
    // An index past the last menu button is ignored, so a shorter menu loses only the marker.
    if (!game || index >= static_cast<int>(game->ComputerPannelButtons.size()))
        return;
    game->ShowMarker(game->ComputerPannelButtons[index], false);
}

void WarnAlreadyPurchased() {
    if (GamePlayHandler_Gas* game = GamePlayHandler_Gas::instance.get())
        SetText(game->WarningText, "Already Purchased");
    if (UIHANDLER_Gas* hud = UIHANDLER_Gas::instance.get())
        hud->WarningTextHide();
}

}  // namespace rs
