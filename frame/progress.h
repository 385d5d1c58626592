#pragma once
// The forecourt's progress rule, run once per frame by the HUD after it has
// refreshed its displays.

namespace rs {

// Clamps negative "Coins" and "rp" to 0, then turns 100 or more "rp" into one
// level: "rp" goes to 0 (the points above 100 are dropped) and "level" + 1.
void ApplyProgressRule();

}  // namespace rs
