// What the game reads from a save that holds values it never wrote: each read
// stays in the key's range, says once what was wrong, and leaves the row as
// the file holds it.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "frame/pref_keys.h"
#include "frame/saved_value.h"
#include "platform/format.h"
#include "platform/prefs.h"
#include "store/GameStateHandler.h"
#include "store/SectionHandler.h"
#include "store/section_loader.h"
#include "store/stored_value.h"
#include "support/engine_test.h"
#include "support/log_capture.h"
#include "support/station_test.h"

namespace rs::testing {
namespace {

constexpr int kMost = std::numeric_limits<int>::max();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A row as text, so two NaNs compare equal.
std::string Row(std::string_view key) {
    const std::optional<PrefValue> value = StoredValue(key);
    if (!value)
        return "(absent)";
    switch (PrefTypeOf(*value)) {
        case PrefType::Int:
            return "int " + std::to_string(std::get<int32_t>(*value));
        case PrefType::Float:
            return "float " + ShortestFloat(std::get<float>(*value));
        case PrefType::Text:
            break;
    }
    return "text " + std::get<std::string>(*value);
}

// Picks the reader by the key's own type, not the stored row's, so "Coins" saved as text still
// goes through SavedInt. A double holds every int and every float exactly, so one return type
// serves both without rounding kMost.
double Read(const std::string& key) {
    if (GameKeyType(key) == PrefType::Float)
        return SavedFloat(key);
    return SavedInt(key);
}

struct ReadCase {
    const char* name;
    std::string key;
    PrefValue stored;
    double read;
    std::string warning;  // part of the one warning; empty for none
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class SavedValueRead : public EngineTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(SavedValueRead, stays_in_the_keys_range_warns_once_and_leaves_the_row) {
    const ReadCase& c = GetParam();
    StoreValue(c.key, c.stored);
    const std::string row = Row(c.key);
    // Committing here settles the write StoreValue just made, so a pending write found after the
    // reads must have come from the reads.
    Prefs::Current()->CommitFrame();
    LogCapture log;
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(Read(c.key), c.read);
    // Generic because the two watch classes are separate types. One watch is read three times, so
    // its first read and its later ones are both checked.
    auto readsEveryFrame = [&c](auto watch) {
        for (int frame = 0; frame < 3; ++frame)
            EXPECT_EQ(watch.read(), c.read);
    };
    if (GameKeyType(c.key) == PrefType::Int)
        readsEveryFrame(SavedIntWatch(c.key));
    else
        readsEveryFrame(SavedFloatWatch(c.key));
    EXPECT_EQ(Row(c.key), row);
    EXPECT_FALSE(Prefs::Current()->HasPendingWrites());
    if (c.warning.empty()) {
        EXPECT_TRUE(log.At(LogLevel::Warning).empty());
    } else {
        // Six reads came before this, three direct and three through a watch, and together they
        // may leave one warning. The first check finds it by key and wording; the second shows
        // that no other warning stands beside it.
        EXPECT_EQ(log.Count(LogLevel::Warning, {"\"" + c.key + "\"", c.warning}), 1);
        EXPECT_EQ(log.At(LogLevel::Warning).size(), 1u);
    }
}

// Ranges belong to the key: 25 for Trash reads as 10, while 110 for petrol and -30 for Coins pass
// unchanged and without a warning. NaN has no nearest limit and reads as 0, whereas infinity reads
// as 1e9, which a float holds exactly. A value of the wrong type can still be used, as with the
// text "500", but it is warned about.
INSTANTIATE_TEST_SUITE_P(
    Rows, SavedValueRead,
    ::testing::Values(
        ReadCase{"coins_written_as_text", "Coins", "500", 500, "the text \"500\", not a whole"},
        ReadCase{"coins_in_words", "Coins", "lots", 0, "the text \"lots\""},
        ReadCase{"coins_below_zero_for_the_progress_rule", "Coins", -30, -30, ""},
        ReadCase{"a_level_written_as_a_float", "level", 3.0f, 3, "the float 3, not a whole"},
        ReadCase{"a_level_below_zero", "level", -4, 0, "outside its range of 0 to"},
        ReadCase{"more_litter_than_the_forecourt_holds", "Trash", 25, 10, "0 to 10; 10 is used"},
        ReadCase{"a_tank_below_empty", "petrol", -5, 0, "holds -5"},
        ReadCase{"a_refill_on_top_of_a_full_tank", "petrol", 110, 110, ""},
        ReadCase{"a_switch_at_five", "Handle", 5, 1, "0 to 1"},
        ReadCase{"a_machine_full_to_the_limit", "VendingMachine3", kMost, kMost, ""},
        ReadCase{"a_machine_owing_coins", "VendingMachine3", -7, 0, "holds -7"},
        ReadCase{"store_cash_of_no_number", "cash", kNaN, 0, "the float NaN"},
        ReadCase{"store_cash_without_end", "cash", kInfinity, 1e9, "outside its range"},
        ReadCase{"store_cash_as_a_whole_number", "cash", 250, 250, "the whole number 250"},
        ReadCase{"experience_below_zero", "shopXP", -3.5f, 0, "holds -3.5"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST_F(EngineTest, a_saved_value_is_warned_about_again_only_after_the_key_was_written) {
    LogCapture log;
    Prefs::SetInt("Trash", 25);
    SavedInt("Trash");
    SavedInt("Trash");
    // Reading 25 twice warns once. The 4 is in range and adds nothing, and 30, being newly
    // written, is warned about in its turn: two warnings in all.
    Prefs::SetInt("Trash", 4);
    SavedInt("Trash");
    Prefs::SetInt("Trash", 30);
    SavedInt("Trash");
    EXPECT_EQ(log.Count(LogLevel::Warning, {"\"Trash\" holds 25"}), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, {"\"Trash\" holds 30"}), 1);
    EXPECT_EQ(log.At(LogLevel::Warning).size(), 2u);
}

TEST_F(EngineTest, a_watched_value_follows_every_write_and_the_store_in_use) {
    LogCapture log;
    Prefs::SetInt("Trash", 3);
    SavedIntWatch trash("Trash");
    // This limit comes from the caller and is tighter than the key's own, which lets 110 through
    // in the table above, so the 80 stored later reads as 50.
    SavedIntWatch capped("petrol", {0, 50});
    SavedFloatWatch cash("cash");
    EXPECT_EQ(trash.read(), 3);
    EXPECT_EQ(cash.read(), 0);
    Prefs::SetInt("Trash", 25);
    EXPECT_EQ(trash.read(), 10);
    Prefs::SetFloat("cash", 12.25f);
    EXPECT_EQ(cash.read(), 12.25f);
    Prefs::SetInt("petrol", 80);
    EXPECT_EQ(trash.read(), 10);
    EXPECT_EQ(capped.read(), 50);
    EXPECT_EQ(log.Count(LogLevel::Warning, {"\"Trash\" holds 25"}), 1);

    std::unique_ptr<PrefsStore> other = PrefsStore::InMemory();
    Prefs::SetCurrent(other.get());
    EXPECT_EQ(trash.read(), 0);
    other->SetInt("Trash", 7);
    EXPECT_EQ(trash.read(), 7);
    // The engine's store still holds 25, so the watch returns to 10 rather than keeping 7. The
    // switch also has to come before `other` is destroyed at the end of the test, since Prefs was
    // given a plain pointer to it.
    Prefs::SetCurrent(&engine().prefs());
    EXPECT_EQ(trash.read(), 10);
    EXPECT_EQ(log.At(LogLevel::Warning).size(), 2u);  // the capped petrol's, and that one
}

TEST_F(EngineTest, a_sum_on_a_saved_count_stays_in_the_keys_range) {
    struct Case {
        const char* key;
        PrefValue saved;
        int added, after;
    };
    LogCapture quiet;
    // kMost - 3 plus 10 would pass the largest int by 7 and has to stop at it, while 3 minus 5
    // stops at 0. The text "500" counts as 500, and the row that comes out is an int, 530.
    for (const Case& c : {Case{"Trash", 10, 2, 10}, Case{"petrol", kMost - 3, 10, kMost},
                          Case{"petrol", 3, -5, 0}, Case{"Coins", "500", 30, 530},
                          Case{"paintwatc0", kMost, 1, kMost}, Case{"shopstock", 1, -1, 0}}) {
        StoreValue(c.key, c.saved);
        AddToSavedInt(c.key, c.added);
        EXPECT_EQ(Row(c.key), "int " + std::to_string(c.after)) << c.key << " + " << c.added;
    }
}

// The real station on a save whose rows it cannot take as they are: the
// frames show what they say, and only play writes over them.
TEST_F(StationTest, rows_the_game_cannot_take_as_they_are_stay_until_play_changes_them) {
    Prefs::SetInt("FirstAnimation", 1);
    Prefs::SetInt("StartCash", 1);
    Prefs::SetString("cash", "250.5");
    Prefs::SetString("Coins", "800");
    Prefs::SetInt("SectionHandler", 99);
    Prefs::SetFloat("shopXP", kNaN);
    const char* keys[] = {"cash", "Coins", "SectionHandler", "shopXP"};
    std::vector<std::string> rows;
    for (const char* key : keys)
        rows.push_back(Row(key));
    LogCapture log;
    start();
    runFor(2);

    // 99 is past the end, so the last section is expected. The size is cast before the
    // subtraction, which keeps the arithmetic signed.
    const int last = static_cast<int>(GameSections().size()) - 1;
    EXPECT_EQ(SectionHandler::instance->currentSections, last);
    EXPECT_EQ(GameStateHandler::instance->cash, 250.5f);
    EXPECT_EQ(GameStateHandler::instance->shopXP, 0);
    EXPECT_EQ(text("CoinText"), "$800");
    for (size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_EQ(Row(keys[i]), rows[i]) << "reading rewrote " << keys[i];
        // The quotes around the key make it match as a whole, and the count covers the start and
        // two seconds of frames.
        EXPECT_EQ(log.Count(LogLevel::Warning, {"\"" + std::string(keys[i]) + "\""}), 1) << keys[i];
    }

    GameStateHandler::instance->ChangeCash(10);
    EXPECT_EQ(Row("cash"), "float 260.5");
}

}  // namespace
}  // namespace rs::testing
