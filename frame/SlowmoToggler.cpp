/*
 * Switching off sets the time scale to 1, whatever it was before.
 */
#include "frame/SlowmoToggler.h"

#include "platform/time.h"

namespace rs {

void SlowmoToggler::Slowmo(bool slow) {
    Time::setTimeScale(slow ? kSlowTimeScale : 1.0f);
}

}  // namespace rs
