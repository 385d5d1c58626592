#pragma once
// The coin door of a vending machine. The coins its customers drop in wait
// in the store ("VendingMachine" + the machine's number) until the player
// collects them here. While there are any, the coin sign over the machine
// shows the amount and the door's own collision volume is on, so the
// player's look ray finds the door (tagged "VendingMachine") and offers the
// collect button; an empty door cannot be found.

#include <optional>
#include <string>

#include "frame/saved_value.h"
#include "platform/game_object.h"

namespace rs {

class MachineTokenDoor_Gas : public Behaviour {
  public:
    // The machine's number: its place in the vending row's list.
    int Machine_No = 0;
    // The coin sign over the machine, with the amount's text among its children.
    Ref<GameObject> Coin;

    void Update() override;

    // Opens the door and hands the machine's coins to the player.
    void MachineDoorOpen();

  private:
    std::string CoinsKey() const;
    // The machine's coins, read each frame: watched under the key of the machine's number.
    int Coins();
    void SetDoorCollision(bool on);

    std::optional<SavedIntWatch> coins_;
    int coinsMachine_ = 0;

    // What the sign and the door were last set for, so that a frame with the same coins leaves
    // them.
    int shownCoins_ = -1;
    const GameObject* shownOn_ = nullptr;
};

}  // namespace rs
