/*
 * Turns the door to Rot over two seconds when DoorOpens is called, or within a tenth of a second
 * at start if the saved unlock is 1.
 */
#include "forecourt/DoorOpen_Gas.h"

#include "frame/instance_rules.h"
#include "frame/pref_keys.h"
#include "frame/saved_value.h"
#include "platform/prefs.h"
#include "platform/tween.h"

namespace rs {

void DoorOpen_Gas::Awake() {
    RegisterOverwrite(Instance, *this);
}

void DoorOpen_Gas::Start() {
    if (SavedInt(Keys::WaterModeUnlock) == 1)
        Tweens::RotateLocal(transform(), Rot, kOpenOnStartSeconds);
}

void DoorOpen_Gas::DoorOpens() {
    Tweens::RotateLocal(transform(), Rot, kOpeningSeconds);
}

}  // namespace rs
