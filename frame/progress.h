#pragma once
// The forecourt's progress rule, run once per frame by the HUD after it has
// refreshed its displays.

namespace rs {

// Clamps negative "Coins" and "rp" to 0, then turns 100 or more "rp" into one
// level: "rp" goes to 0 (the points above 100 are dropped) and "level" + 1.
void ApplyProgressRule();

// Rewards and penalties: add to "Coins" or "rp" (negative to take away) at
// once, and count them as earned or lost for the run's report.
void ChangeCoins(int amount);
void ChangeRp(int amount);

}  // namespace rs
