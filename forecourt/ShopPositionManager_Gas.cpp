/*
 * Hands itself to RegisterOverwrite on waking, so customers can find the shared flags.
 */
#include "forecourt/ShopPositionManager_Gas.h"

#include "frame/instance_rules.h"

namespace rs {

void ShopPositionManager_Gas::Awake() {
    RegisterOverwrite(insatnce, *this);
}

}  // namespace rs
