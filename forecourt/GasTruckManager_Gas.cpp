/*
 * Switches the truck between holding and driving on trigger contacts and leaves the delivery
 * itself to the pump. ArriveAtTank opens the way for StartFilling, which starts the pump's
 * routine; Update then picks up the pump's completion flag and, after a delay, FillComplete drives
 * the truck on. Reach is never cleared, so the stopping place, still touched while the truck pulls
 * away, does not halt it again.
 */
#include "forecourt/GasTruckManager_Gas.h"

#include "forecourt/GasStationManager_Gas.h"
#include "frame/ComputerManager_Gas.h"
#include "frame/GamePlayHandler_Gas.h"
#include "frame/PlayerRaycastManager_Gas.h"
#include "frame/scene_objects.h"
#include "guidance/PathHandler_Gas.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"

namespace rs {
namespace {

void HideDistanceDisplay() {
    ComputerManager_Gas* computer = ComputerManager_Gas::insatnce.get();
    if (!computer)
        return;
    computer->showDistance = false;
    if (computer->DistanceImg) {
        if (Transform* display = computer->DistanceImg->transform().parent())
            display->gameObject().SetActive(false);
    }
}

void GuideToTap() {
    PathHandler_Gas* path = PathHandler_Gas::Instnace.get();
    PlayerRaycastManager_Gas* hands = PlayerRaycastManager_Gas::instance.get();
    if (path && hands && hands->Tap)
        path->ShowPath(*hands->Tap);
}

void MakeComputerButtonUsable(int index) {
    GamePlayHandler_Gas* game = GamePlayHandler_Gas::instance.get();
    if (!game || index >= static_cast<int>(game->ComputerPannelButtons.size()))
        return;
    if (GameObject* button = game->ComputerPannelButtons[index].get()) {
        if (Button* widget = button->GetComponent<Button>())
            widget->setInteractable(true);
    }
}

}  // namespace

// Every step, not only on entering: a player still standing in front of the
// truck when it is let go at the tank holds it there until they step aside.
void GasTruckManager_Gas::OnTriggerStay(Collider& other) {
    const GameObject& what = other.gameObject();
    if (what.CompareTag("Player")) {
        Halt();
    } else if (what.CompareTag("GasStation")) {
        if (!Reach)
            ArriveAtTank();
    } else if (what.CompareTag("EndPos")) {
        LeaveTheRoad();
    }
}

void GasTruckManager_Gas::OnTriggerExit(Collider& other) {
    // Before the arrival a player stepping aside lets the truck go on; at the tank it must stay,
    // whoever walks past.
    if (other.gameObject().CompareTag("Player") && !GasFillingStart)
        Release();
}

void GasTruckManager_Gas::ArriveAtTank() {
    Reach = true;
    SetAi(RouteMode::Hold);
    HideDistanceDisplay();
    GasStationManager_Gas* pump = GasStationManager_Gas::instance.get();
    if (pump)
        SetShown(pump->TapCollider, true);
    SetTaskLine("GasTruck Has Arrive Go And Open Tap To re-Fill Gas");
    GuideToTap();
    GasFillingStart = true;
    if (pump)
        SetShown(pump->Pipe, true);
    SetEngineSound(false);
}

void GasTruckManager_Gas::LeaveTheRoad() {
    Destroy(gameObject());
    // Uses nothing of the truck, so it can follow the Destroy call.
    MakeComputerButtonUsable(kReleasedButton);
}

void GasTruckManager_Gas::StartFilling() {
    // Only a truck waiting at the tank delivers, and only once: a second call
    // would start a second delivery and credit the order twice.
    if (!Reach || !GasFillingStart || unloading_)
        return;
    unloading_ = true;
    SetTaskLine("");
    if (GasStationManager_Gas* pump = GasStationManager_Gas::instance.get())
        pump->GasFill();
}

void GasTruckManager_Gas::Update() {
    GasStationManager_Gas* pump = GasStationManager_Gas::instance.get();
    if (!pump || !pump->GasFillingComplete)
        return;
    // Taken down at once, or each frame of the two-second delay would schedule another departure.
    pump->GasFillingComplete = false;
    Invoke([this] { FillComplete(); }, kDepartureSeconds);
}

void GasTruckManager_Gas::FillComplete() {
    Release();
    GasStationManager_Gas* pump = GasStationManager_Gas::instance.get();
    if (pump && pump->GasFilling)
        pump->GasFilling->setFillAmount(0);
    // From here on the player leaving the sensor sets the truck moving again, so one who holds it
    // up at the tank does not strand it.
    GasFillingStart = false;
    // Goes with the gauge reset above: the pump's Update eases the gauge towards fill / 15, so a
    // fill left at 15 would make it climb back to full.
    if (pump)
        pump->fill = 0;
}

}  // namespace rs
