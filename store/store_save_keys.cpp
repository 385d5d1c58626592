/*
 * Joins fixed texts and indices into key prefixes; SlotPrefix nests two joins, so furniture 2,
 * slot 5 gives "2/5".
 */
#include "store/store_save_keys.h"

#include "frame/pref_keys.h"

namespace rs::StoreSaveKeys {

std::string ContainerPrefix(int container) {
    return KeyWithIndex("C", container);
}

std::string SlotPrefix(int container, int slot) {
    return KeyWithIndex(KeyWithIndex("", container) + "/", slot);
}

std::string BoxPrefix(int box) {
    return KeyWithIndex("Box", box);
}

}  // namespace rs::StoreSaveKeys
