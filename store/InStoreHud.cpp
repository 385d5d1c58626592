/*
 * Switches each listed piece whose active flag disagrees with the player's height; with no player
 * set, the pieces are hidden.
 */
#include "store/InStoreHud.h"

namespace rs {

bool InStoreHud::playerInStore() const {
    return player && player->position().y < storeBelowY;
}

void InStoreHud::LateUpdate() {
    const bool inStore = playerInStore();
    for (const Ref<GameObject>& piece : shownInStore) {
        if (piece && piece->activeSelf() != inStore)
            piece->SetActive(inStore);
    }
}

}  // namespace rs
