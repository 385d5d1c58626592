/*
 * Turns the pooled counts of several change counters into one gauge fill. Value computes the
 * clamped share, LateUpdate writes it when it differs from the last one written, and AddToFill
 * moves the gauge at once and feeds later values through added_.
 */
#include "platform/painting/counter_fill.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/ui/image.h"

namespace rs {

void CounterFill::SetFirstCounter(const Ref<ChangeCounter>& counter) {
    if (counters.empty())
        counters.push_back(counter);
    else
        counters.front() = counter;
    added_ = 0;
}

void CounterFill::AddToFill(float amount) {
    added_ += amount;
    if (Image* gauge = GetComponent<Image>())
        gauge->setFillAmount(gauge->fillAmount() + amount);
}

bool CounterFill::Value(float& value) {
    int total = 0;
    int changed = 0;
    for (const Ref<ChangeCounter>& counter : counters) {
        if (ChangeCounter* live = counter.get()) {
            // Texels are pooled before dividing: 10 of 100 and 300 of 300 give 310 / 400 = 0.775,
            // not the average 0.55.
            total += live->total();
            changed += live->changed();
        }
    }
    if (total <= 0)
        return false;
    float share = static_cast<float>(changed) / static_cast<float>(total);
    if (inverse)
        share = 1 - share;
    value = std::clamp(share + added_, 0.0f, 1.0f);
    return true;
}

void CounterFill::LateUpdate() {
    Image* gauge = GetComponent<Image>();
    float value = 0;
    if (!gauge || !Value(value))
        return;
    // Until wrote_ is set, written_ holds no real value, so a first result of 0 still gets
    // written.
    if (wrote_ && value == written_)
        return;
    gauge->setFillAmount(value);
    wrote_ = true;
    written_ = value;
}

}  // namespace rs
