/*
 * Shows each wall picture or its unlock button, according to a stored flag per picture. SelectPic
 * asks for a rewarded video, and its callback sets index and calls rewaredvideoPicture, which
 * stores the flag and swaps the button for the picture.
 */
#include "decoration/WallPictureHandler_Gas.h"

#include <string>

#include "frame/instance_rules.h"
#include "frame/pref_keys.h"
#include "frame/saved_value.h"
#include "frame/scene_objects.h"
#include "platform/engine.h"
#include "platform/prefs.h"

namespace rs {
namespace {

std::string UnlockKey(int picture) {
    return Keys::PictureUnlockPrefix + std::to_string(picture);
}

}  // namespace

void WallPictureHandler_Gas::Awake() {
    RegisterOverwrite(instance, *this);
}

void WallPictureHandler_Gas::Start() {
    mediationHandler = FindObjectOfType<MediationHandler>();
    for (int picture = 0; picture < static_cast<int>(Pictures.size()); ++picture)
        ShowUnlocked(picture, SavedInt(UnlockKey(picture)) == 1);
}

void WallPictureHandler_Gas::SelectPic(int picture) {
    if (!mediationHandler || picture < 0 || picture >= static_cast<int>(Pictures.size()))
        return;
    Ref<WallPictureHandler_Gas> self = this;
    mediationHandler->ShowRewardedVideo([self, picture] {
        if (!self)
            return;
        // Set only once the reward arrives, from the number captured at the tap, so choosing
        // another picture in the meantime cannot change which one this video unlocks.
        self->index = picture;
        self->rewaredvideoPicture();
    });
}

void WallPictureHandler_Gas::rewaredvideoPicture() {
    // Checked again because index is public and this method can be called without going through
    // SelectPic.
    if (index < 0 || index >= static_cast<int>(Pictures.size()))
        return;
    Prefs::SetInt(UnlockKey(index), 1);
    ShowUnlocked(index, true);
}

// Callers must pass a valid picture number, as Pictures is indexed unchecked; Buttons may be the
// shorter list.
void WallPictureHandler_Gas::ShowUnlocked(int picture, bool unlocked) {
    SetShown(Pictures[picture], unlocked);
    if (picture < static_cast<int>(Buttons.size()))
        SetShown(Buttons[picture], !unlocked);
}

}  // namespace rs
