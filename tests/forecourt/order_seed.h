#pragma once
// Seeds the shared random stream so that the pump's next order is of `steps` steps.

#include <cstdint>

#include "platform/random.h"

namespace rs::testing {

inline void SeedOrder(int steps) {
    for (uint32_t seed = 1;; ++seed) {
        Random::Seed(seed);
        if (Random::Range(1, 6) == steps) {
            Random::Seed(seed);
            return;
        }
    }
}

}  // namespace rs::testing
