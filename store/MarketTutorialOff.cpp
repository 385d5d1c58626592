/*
 * Collects the tutorial hint cards when the scene starts and, on request, deactivates each one's
 * hint panel, skipping cards or panels that no longer exist.
 */
#include "store/MarketTutorialOff.h"

namespace rs {

void MarketTutorialOff::Start() {
    displayCards.clear();
    for (TutorialHintCard* card : gameObject().GetComponentsInChildren<TutorialHintCard>(true))
        displayCards.emplace_back(card);
}

void MarketTutorialOff::OffTutorial() {
    for (const Ref<TutorialHintCard>& card : displayCards) {
        if (TutorialHintCard* found = card.get())
            if (GameObject* hint = found->PanelForTutorial.get())
                hint->SetActive(false);
    }
}

}  // namespace rs
