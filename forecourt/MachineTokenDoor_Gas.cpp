#include "forecourt/MachineTokenDoor_Gas.h"

#include "frame/AudioClipsSource_Gas.h"
#include "frame/pref_keys.h"
#include "frame/progress.h"
#include "frame/saved_value.h"
#include "guidance/PathHandler_Gas.h"
#include "platform/physics/collider.h"
#include "platform/prefs.h"
#include "platform/ui/text.h"

namespace rs {

std::string MachineTokenDoor_Gas::CoinsKey() const {
    return KeyWithIndex(Keys::VendingMachineCoinsPrefix, Machine_No);
}

int MachineTokenDoor_Gas::Coins() {
    if (!coins_ || coinsMachine_ != Machine_No) {
        coins_.emplace(CoinsKey());
        coinsMachine_ = Machine_No;
    }
    return coins_->read();
}

void MachineTokenDoor_Gas::SetDoorCollision(bool on) {
    for (Collider* collider : gameObject().GetComponents<Collider>())
        collider->setEnabled(on);
}

void MachineTokenDoor_Gas::Update() {
    const int coins = Coins();
    // The sign and the door follow the coins alone: nothing to do in the many frames they stand.
    if (coins == shownCoins_ && Coin.get() == shownOn_)
        return;
    shownCoins_ = coins;
    shownOn_ = Coin.get();
    const bool holding = coins > 0;
    if (Coin) {
        Coin->SetActive(holding);
        if (Text* amount = Coin->GetComponentInChildren<Text>(true))
            amount->setText(std::to_string(coins));
    }
    SetDoorCollision(holding);
}

void MachineTokenDoor_Gas::MachineDoorOpen() {
    const int coins = Coins();
    // Emptied already (a second tap before the look ray moved on): nothing to hand over.
    if (coins <= 0)
        return;
    SetDoorCollision(false);
    shownCoins_ = -1;
    ChangeCoins(coins);
    Prefs::SetInt(CoinsKey(), 0);
    if (SavedInt(Keys::FirstTimeVendingMachine) == 0) {
        Prefs::SetInt(Keys::FirstTimeVendingMachine, 1);
        if (PathHandler_Gas::Instnace)
            PathHandler_Gas::Instnace->HidePath();
    }
    PlayEffect(&AudioClipsSource_Gas::LevelSuccessClip);
}

}  // namespace rs
