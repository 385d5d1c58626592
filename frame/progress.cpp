#include "frame/progress.h"

#include "frame/pref_keys.h"

namespace rs {

void ApplyProgressRule() {
    if (Prefs::GetInt(Keys::Coins) < 0)
        Prefs::SetInt(Keys::Coins, 0);
    if (Prefs::GetInt(Keys::Rp) < 0)
        Prefs::SetInt(Keys::Rp, 0);
    if (Prefs::GetInt(Keys::Rp) >= 100) {
        Prefs::SetInt(Keys::Rp, 0);
        Prefs::SetInt(Keys::Level, Prefs::GetInt(Keys::Level) + 1);
    }
}

}  // namespace rs
