/*
 * Unlocks packs of paints by counting rewarded videos in the store, and copies the selected
 * paint's colour into Defaultmt. PaintUnlockPack notes the pack in paintpack and opens the prompt,
 * paintreward asks for the video, and RewaredVideoComplete adds to that pack's count and unlocks
 * it at its target. Start rebuilds the same state from the stored counts and selection.
 */
#include "decoration/WallsPaintHandler_Gas.h"

#include <string>

#include "frame/instance_rules.h"
#include "frame/pref_keys.h"
#include "frame/saved_value.h"
#include "frame/scene_objects.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui/text.h"

namespace rs {
namespace {

std::string WatchedKey(int pack) {
    return Keys::PaintWatchedPrefix + std::to_string(pack);
}

}  // namespace

void WallsPaintHandler_Gas::Awake() {
    RegisterOverwrite(instance, *this);
}

void WallsPaintHandler_Gas::Start() {
    mediationHandler = FindObjectOfType<MediationHandler>();
    for (int pack = 0; pack < kPacks; ++pack) {
        // At or past the target: a reward counted twice must not lock the pack again.
        const bool unlocked = SavedInt(WatchedKey(pack)) >= packvideos[pack];
        for (const Ref<Button>& paint : PackButtons(pack)) {
            if (paint)
                paint->setInteractable(unlocked);
        }
        if (unlocked)
            ShowPackUnlocked(pack);
    }
    const int selected = SavedInt(Keys::PaintSelected);
    // The stored number may not fit the present list of paints, so it is checked before use.
    // Falling back to the first paint leaves the stored selection as it was.
    if (selected >= 0 && selected < static_cast<int>(paintmt.size())) {
        TakeColourOf(selected);
    } else if (!paintmt.empty()) {
        Log::Warning("paint: the selected paint " + std::to_string(selected) +
                     " is not one of the " + std::to_string(paintmt.size()) +
                     " paints; the first paint is used");
        TakeColourOf(0);
    }
    Ui();
}

// Shows progress as watched/target: two videos out of five read "2/5".
void WallsPaintHandler_Gas::Ui() {
    for (int pack = 0; pack < kPacks; ++pack) {
        if (!PaintpackBtn[pack])
            continue;
        if (Text* text = PaintpackBtn[pack]->GetComponentInChildren<Text>(true))
            text->setText(std::to_string(SavedInt(WatchedKey(pack))) + "/" +
                          std::to_string(packvideos[pack]));
    }
}

void WallsPaintHandler_Gas::PaintUnlockPack(int pack) {
    if (pack < 0 || pack >= kPacks)
        return;
    // Carries the choice through the prompt and the video to RewaredVideoComplete, which indexes
    // with it unchecked; the range test above is what keeps it valid.
    paintpack = pack;
    SetShown(PaintRewardPannel, true);
}

void WallsPaintHandler_Gas::paintreward() {
    if (!mediationHandler)
        return;
    Ref<WallsPaintHandler_Gas> self = this;
    mediationHandler->ShowRewardedVideo([self] {
        if (self)
            self->RewaredVideoComplete();
    });
}

void WallsPaintHandler_Gas::paintrewardno() {
    SetShown(PaintRewardPannel, false);
}

void WallsPaintHandler_Gas::RewaredVideoComplete() {
    // Counted before the comparison, so with a target of 3 and 2 already stored, this video makes
    // 3 and unlocks the pack at once.
    AddToSavedInt(WatchedKey(paintpack), 1);
    const int watched = SavedInt(WatchedKey(paintpack));
    if (watched >= packvideos[paintpack]) {
        // Start does not read this flag; it works out the lock again from the watched count.
        Prefs::SetInt(Keys::PaintPackPrefix + std::to_string(paintpack), 1);
        ShowPackUnlocked(paintpack);
    }
    Ui();
    SetShown(PaintRewardPannel, false);
}

void WallsPaintHandler_Gas::PaintSelected(int paint) {
    Log::Info("Paint");
    // Tested before the write, so a number outside the list never replaces the stored selection.
    if (paint < 0 || paint >= static_cast<int>(paintmt.size()))
        return;
    Prefs::SetInt(Keys::PaintSelected, paint);
    TakeColourOf(paint);
}

// Any number other than 0 or 1 yields the third pack, so callers must keep to 0 up to kPacks - 1.
std::vector<Ref<Button>>& WallsPaintHandler_Gas::PackButtons(int pack) {
    return pack == 0 ? PaintPack1 : pack == 1 ? PaintPack2 : PaintPack3;
}

void WallsPaintHandler_Gas::ShowPackUnlocked(int pack) {
    SetShown(PaintpackBtn[pack], false);
    for (const Ref<Button>& paint : PackButtons(pack)) {
        if (paint)
            paint->setInteractable(true);
    }
}

// Copies the colour into the existing material instead of swapping the pointer, so whatever shares
// Defaultmt sees the new paint. An empty slot leaves the previous colour in place.
void WallsPaintHandler_Gas::TakeColourOf(int paint) {
    if (Defaultmt && paint >= 0 && paint < static_cast<int>(paintmt.size()) && paintmt[paint])
        Defaultmt->color = paintmt[paint]->color;
}

}  // namespace rs
