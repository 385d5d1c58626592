/*
 * Applies gains and losses of coins and rp straight to the key-value store, counting them in the
 * run's statistics as it goes. A separate rule then settles the stored totals.
 */
#include "frame/progress.h"

#include "frame/game_stats.h"
#include "frame/pref_keys.h"
#include "frame/saved_value.h"

namespace rs {

void ApplyProgressRule() {
    if (SavedInt(Keys::Coins) < 0)
        Prefs::SetInt(Keys::Coins, 0);
    if (SavedInt(Keys::Rp) < 0)
        Prefs::SetInt(Keys::Rp, 0);
    if (SavedInt(Keys::Rp) >= 100) {
        Prefs::SetInt(Keys::Rp, 0);
        AddToSavedInt(Keys::Level, 1);
    }
}

namespace {
void Change(const char* key, int amount, const char* earned, const char* lost) {
    AddToSavedInt(key, amount);
    // The full amount is counted, even if the saved number stopped at its range's end.
    if (amount > 0)
        GameStats::Count(earned, amount);
    if (amount < 0)
        GameStats::Count(lost, -amount);
}
}  // namespace

void ChangeCoins(int amount) {
    Change(Keys::Coins, amount, GameStats::CoinsEarned, GameStats::CoinsLost);
}

void ChangeRp(int amount) {
    Change(Keys::Rp, amount, GameStats::RpEarned, GameStats::RpLost);
}

}  // namespace rs
