#pragma once
// Whether a way must be searched again. From the same two places on the same
// navigation mesh a search finds the same way, and searching is most of what a
// line drawn along the way costs a frame, so the guiding lines ask this first.

#include <cstdint>

#include "platform/math.h"

namespace rs {

class WaySearchMemo {
  public:
    // True the first time, after Forget, or once either end or the current
    // engine's navigation mesh moved since the last time it said true; the
    // ends and the mesh it says true for are remembered.
    bool NeedsSearch(const Vec3& from, const Vec3& to);
    void Forget() { searched_ = false; }

  private:
    bool searched_ = false;
    Vec3 from_{0, 0, 0};
    Vec3 to_{0, 0, 0};
    uint32_t mesh_ = 0;
};

}  // namespace rs
