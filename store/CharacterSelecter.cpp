/*
 * Hides a shopper's body models, then draws one, shows it and records its Animator and hand point,
 * which Customer reads to animate the body and to place goods or a payment in the hand.
 */
#include "store/CharacterSelecter.h"

#include "platform/log.h"
#include "platform/random.h"

namespace rs {

void CharacterSelecter::Start() {
    for (const Ref<GameObject>& body : characters) {
        if (GameObject* model = body.get())
            model->SetActive(false);
    }
    if (characters.empty()) {
        Log::Error("CharacterSelecter on '" + gameObject().name() +
                   "': the shopper has no body models to choose from");
        return;
    }
    const int index = Random::Range(0, static_cast<int>(characters.size()));
    GameObject* model = characters[static_cast<size_t>(index)].get();
    if (!model)
        return;
    model->SetActive(true);
    chosen_ = model;
    animator = model->GetComponentInChildren<Animator>();
    // With fewer hand points than bodies, `hand` can stay unset; Customer then puts nothing in it.
    if (static_cast<size_t>(index) < hands.size())
        hand = hands[static_cast<size_t>(index)];
}

}  // namespace rs
