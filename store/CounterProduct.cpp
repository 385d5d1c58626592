/*
 * Outlines a good on the counter and waits for a tap in counter mode. The tap bills it through
 * Counter::AddToCart and takes its box out of the Stack; from then on Update slides it toward the
 * counter's end until the delayed Delete destroys it.
 */
#include "store/CounterProduct.h"

#include <algorithm>

#include "platform/time.h"
#include "store/Counter.h"
#include "store/touch_ray.h"

namespace rs {

void CounterProduct::Start() {
    Outline* glow = GetComponent<Outline>();
    if (!glow)
        glow = &gameObject().AddComponent<Outline>();
    glow->color = Color(0, 1, 0, 1);
    outline = glow;
}

void CounterProduct::Update() {
    const Counter* counter = Counter::instance.get();
    // A good already scanned is on the receipt: a second tap must not bill it again.
    if (!clicked && counter && counter->toggle && TappedThisFrame(gameObject()))
        Scan();
    if (clicked)
        SlideToEnd();
    if (Outline* glow = outline.get())
        glow->width = kOutlineWidth;
}

void CounterProduct::Scan() {
    // Relies on Update having found a counter just before the call.
    Counter& counter = *Counter::instance;
    Customer* shopper = customer.get();
    // The cart entry lives only as long as its shopper.
    if (!shopper || !pd)
        return;
    counter.AddToCart(*pd, *shopper);
    if (Stack* stack = counter.stack.get()) {
        // Boxes already destroyed are dropped too, so the new layout leaves no gap for them.
        std::erase_if(stack->objects, [this](const Ref<BoxCollider>& box) {
            return !box || &box->gameObject() == &gameObject();
        });
        stack->UpdateDisplay();
    }
    clicked = true;
    Invoke([this] { Delete(); }, kSecondsOnCounterOnceScanned);
}

void CounterProduct::SlideToEnd() {
    const Counter* counter = Counter::instance.get();
    const Transform* end = counter ? counter->end.get() : nullptr;
    if (!end)
        return;
    // A frame of 0.02 seconds covers a tenth of the remaining way, so the good slows as it nears
    // the end. The clamp keeps frames longer than 0.2 seconds from overshooting.
    const float share = std::clamp(kSlideRate * Time::deltaTime(), 0.0f, 1.0f);
    const Vec3 at = transform().position();
    transform().setPosition(at + (end->position() - at) * share);
}

void CounterProduct::Delete() {
    clicked = false;
    Destroy(gameObject());
}

}  // namespace rs
