/*
 * Loads the store's money and progress at Start, then each frame redraws what changed, checks for
 * a level-up and saves the values that differ from the store. ChangeCash and AddExperience are the
 * paths that write at once instead of waiting for Update.
 */
#include "store/GameStateHandler.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "frame/instance_rules.h"
#include "frame/pref_keys.h"
#include "frame/saved_value.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/time.h"

namespace rs {

float GameStateHandler::XPForLevel(int level) {
    return (1 + level * 0.2f) * 10;
}

void GameStateHandler::Awake() {
    RegisterOverwrite(instance, *this);
}

void GameStateHandler::Start() {
    shoplevel = SavedInt(Keys::ShopLevel);
    shopXP = SavedFloat(Keys::ShopXP);
    cash = SavedFloat(Keys::Cash);
    Log::Info(ShortestFloat(cash) + "Cash");
    // The flag makes the starting cash a one-time gift. The amount itself is written by
    // SaveChanges in the next Update, since it then differs from the saved value.
    if (SavedInt(Keys::StartCash) == 0) {
        Prefs::SetInt(Keys::StartCash, 1);
        cash = kStartCash;
    }
}

void GameStateHandler::Update() {
    const uint32_t cashBits = std::bit_cast<uint32_t>(cash);
    if (shownCash_ != cashBits) {
        const std::string shownCash = FormatNumber(cash, "$0.00");
        for (const Ref<Text>& text : test_cash_text) {
            if (text)
                text->setText(shownCash);
        }
        shownCash_ = cashBits;
    }
    LevelUp();
    if (Image* bar = fillbar.get()) {
        const float target = XPTolevelUP > 0 ? shopXP / XPTolevelUP : 0;
        // A frame of 0.02 s closes a tenth of the gap. The clamp makes a frame of 0.2 s or longer
        // land on the target instead of overshooting it.
        const float factor = std::clamp(Time::deltaTime() * kFillEaseRate, 0.0f, 1.0f);
        bar->setFillAmount(bar->fillAmount() + (target - bar->fillAmount()) * factor);
    }
    if (shownLevel_ != shoplevel) {
        if (shop_lv_text)
            shop_lv_text->setText(FormatNumber(shoplevel, "Shop LV:0"));
        shownLevel_ = shoplevel;
    }
    SaveChanges();
}

void GameStateHandler::ChangeCash(float amount) {
    cash += amount;
    Prefs::SetFloat(Keys::Cash, cash);
}

void GameStateHandler::AddExperience(float amount) {
    shopXP += amount;
    // The level a sale earns is written with the sale, not a frame later.
    LevelUp();
    SaveChanges();
}

void GameStateHandler::LevelUp() {
    // At level 1 the need is 12, so 15 experience gives level 2 with 0 left. XPTolevelUP still
    // holds 12 until the next call.
    XPTolevelUP = XPForLevel(shoplevel);
    // Experience beyond the level's need is dropped, one level at a time.
    if (shopXP >= XPTolevelUP) {
        shoplevel += shoplevel < std::numeric_limits<int>::max() ? 1 : 0;
        shopXP = 0;
    }
}

// Comparing with the saved values spares a write in quiet frames, and also catches fields changed
// directly.
void GameStateHandler::SaveChanges() {
    if (shoplevel != savedLevel_.read())
        Prefs::SetInt(Keys::ShopLevel, shoplevel);
    if (shopXP != savedXP_.read())
        Prefs::SetFloat(Keys::ShopXP, shopXP);
    if (cash != savedCash_.read())
        Prefs::SetFloat(Keys::Cash, cash);
}

}  // namespace rs
