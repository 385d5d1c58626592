/*
 * Registers this handler as the shared instance when it wakes.
 */
#include "forecourt/WashPipeHandler_Gas.h"

#include "frame/instance_rules.h"

namespace rs {

void WashPipeHandler_Gas::Awake() {
    RegisterKeepFirst(instance, *this);
}

}  // namespace rs
