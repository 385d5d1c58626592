#include "store/TutorialHandler.h"

#include <algorithm>

#include "frame/instance_rules.h"
#include "frame/saved_value.h"
#include "frame/scene_objects.h"
#include "platform/prefs.h"

namespace rs {
void TutorialHandler::Awake() {
    RegisterOverwrite(instance, *this);
}

void TutorialHandler::Start() {
    if (!hintsWaitForVisit)
        BeginHints();
}

void TutorialHandler::BeginHints() {
    if (hintsBegun_)
        return;
    hintsBegun_ = true;
    if (TutorialFinished()) {
        const size_t hidden = std::min<size_t>(kPanelsHiddenByPurchase, tutorialpanels.size());
        for (size_t i = 0; i < hidden; ++i)
            SetShown(tutorialpanels[i], false);
    }
    if (!Prefs::HasKey(TutorialShownKey) || SavedInt(TutorialShownKey) == 0)
        StartRoutine(TutorialStart());
}

Routine TutorialHandler::TutorialStart() {
    // The panels are copied: a purchase mid-way may hide them but never changes the list.
    const std::vector<Ref<GameObject>> panels = tutorialpanels;
    for (const Ref<GameObject>& panel : panels) {
        // Asked before every panel, so a purchase lets the one on screen finish and stops the rest.
        if (TutorialFinished() || !panel)
            continue;
        SetShown(panel, true);
        co_await Wait(panelDisplayDuration);
        SetShown(panel, false);
    }
    Prefs::SetInt(TutorialShownKey, 1);
    Prefs::Save();
}

void TutorialHandler::BuyToCart() {
    SetShown(cartTutorialGO, !TutorialFinished());
}

bool TutorialHandler::TutorialFinished() {
    return SavedInt(TutorialShownKey) == 1;
}

}  // namespace rs
