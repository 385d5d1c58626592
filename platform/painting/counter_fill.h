#pragma once
// The surface-painting kit's gauge: shows what its change counters measure as
// the fill of the Image on its object — the share of texels changed over all
// its counters together, or with `inverse` the share unchanged.
//
// The fill is written in LateUpdate, after the frame's brushes have painted,
// and only when the value shown changes. So other code may set the gauge in
// between (to 0 when a new job starts) and its value holds until the counters
// next move. Game steps that count towards the same gauge add to it through
// AddToFill: the amount is kept on top of the counters' share until the
// first counter is replaced.

#include <vector>

#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/painting/change_counter.h"

namespace rs {

class CounterFill final : public Behaviour {
  public:
    std::vector<Ref<ChangeCounter>> counters;
    bool inverse = false;

    void LateUpdate() override;

    // Makes `counter` the first counter (the one a new job brings) and drops
    // what AddToFill added for the previous one.
    void SetFirstCounter(const Ref<ChangeCounter>& counter);
    // Adds to the gauge now and to every value it shows later.
    void AddToFill(float amount);

    // The value the counters make now (with what was added), 0 to 1; false
    // when no counter has a picture to count.
    bool Value(float& value);

  private:
    float added_ = 0;
    bool wrote_ = false;
    float written_ = 0;
};

}  // namespace rs
