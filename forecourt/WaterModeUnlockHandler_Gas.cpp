/*
 * Runs the purchase of the car wash, with the saved WaterModeUnlock value deciding what each step
 * may do. Start and UnlockTrigeer show the purchase spot only while that value is not 1. Unlock
 * takes the price, stores the value, opens the doors and ends in Congratulate, while No shrinks
 * the offer away.
 */
#include "forecourt/WaterModeUnlockHandler_Gas.h"

#include "forecourt/DoorOpen_Gas.h"
#include "frame/instance_rules.h"
#include "frame/pref_keys.h"
#include "frame/progress.h"
#include "frame/saved_value.h"
#include "frame/scene_objects.h"
#include "platform/prefs.h"
#include "platform/tween.h"

namespace rs {
namespace {

bool Unlocked() {
    return SavedInt(Keys::WaterModeUnlock) == 1;
}

}  // namespace

void WaterModeUnlockHandler_Gas::Awake() {
    RegisterOverwrite(instance, *this);
}

void WaterModeUnlockHandler_Gas::Start() {
    SetShown(UnlockTrigeerSpot, SavedInt(Keys::AllTask) == 1 && !Unlocked());
}

void WaterModeUnlockHandler_Gas::UnlockTrigeer() {
    if (!Unlocked())
        SetShown(UnlockTrigeerSpot, true);
}

void WaterModeUnlockHandler_Gas::Unlock() {
    // Bought once: a second tap, or a stale panel, takes nothing more.
    if (Unlocked())
        return;
    // With UnlockWash set, both checks and the payment are skipped. Otherwise exactly the price is
    // enough, and a stored level of 9 is refused while 10 passes.
    if (!UnlockWash) {
        if (SavedInt(Keys::Coins) < UnlockPrice || SavedInt(Keys::Level) < kRequiredLevel)
            return;
        ChangeCoins(-UnlockPrice);
    }
    SetShown(UnlockTrigeerSpot, false);
    Prefs::SetInt(Keys::WaterModeUnlock, 1);
    // A tween still scaling the panel is stopped before the panel is hidden.
    if (UnLockPanne) {
        Tweens::Kill(UnLockPanne->transform());
        UnLockPanne->SetActive(false);
    }
    for (const Ref<GameObject>& door : doors) {
        if (auto* opener = door ? door->GetComponent<DoorOpen_Gas>() : nullptr)
            opener->DoorOpens();
    }
    Congratulate();
}

void WaterModeUnlockHandler_Gas::Congratulate() {
    if (!CongrautalotioNpANNEL)
        return;
    Ref<GameObject> panel = CongrautalotioNpANNEL;
    Transform& scale = panel->transform();
    Tweens::Kill(scale);
    scale.setLocalScale({0, 0, 0});
    panel->SetActive(true);
    // Grows for 0.5 s, holds for 1 s by scaling from 1 to 1, then shrinks for 1 s: 2.5 s in all.
    Tweens::NewSequence(panel.get())
        .Append(Tweens::Scale(scale, 1.0f, kPanelSeconds))
        .Append(Tweens::Scale(scale, 1.0f, kCongratulationHoldSeconds))
        .Append(Tweens::Scale(scale, 0.0f, kCongratulationShrinkSeconds))
        .AppendCallback([panel] { SetShown(panel, false); });
}

void WaterModeUnlockHandler_Gas::No() {
    if (!UnLockPanne)
        return;
    Ref<GameObject> panel = UnLockPanne;
    Tweens::Kill(panel->transform());
    Tweens::Scale(panel->transform(), 0.0f, kPanelSeconds).OnComplete([panel] {
        SetShown(panel, false);
    });
}

}  // namespace rs
