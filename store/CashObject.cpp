#include "store/CashObject.h"

#include "platform/log.h"
#include "store/CashCollector.h"
#include "store/Counter.h"
#include "store/touch_ray.h"

namespace rs {

void CashObject::Update() {
    const Counter* counter = Counter::instance.get();
    // Once taken, a second tap would open the terminal again and wipe what
    // the player has keyed or counted so far.
    if (taken_ || !counter || !counter->toggle || !TappedThisFrame(gameObject()))
        return;
    CashCollector* terminal = CashCollector::instance.get();
    if (!terminal) {
        Log::Error("a payment was taken at a counter without a payment terminal");
        return;
    }
    taken_ = true;
    if (Customer* shopper = customer.get())
        shopper->interacted = true;
    terminal->Active(paymentType, customer.get(), price, recived);
    Destroy(gameObject(), kSecondsInHandOnceTaken);
}

}  // namespace rs
