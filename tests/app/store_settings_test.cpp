/*
 * Exercises two ways the key store meets the outside: ApplyStoreSetting, which writes a NAME=value
 * argument and answers with an empty string on success or a message on refusal, and Trace, which
 * records logs, text changes and store writes to a file. The settings are checked by reading the
 * keys back through Prefs with the expected type.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/store_settings.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/trace.h"
#include "platform/ui/text.h"
#include "support/engine_test.h"

namespace rs {
namespace {

using testing::EngineTest;

class StoreSettingTest : public EngineTest {};

TEST_F(StoreSettingTest, writes_with_the_type_the_key_has_in_the_game) {
    EXPECT_EQ(ApplyStoreSetting("Coins=750"), "");
    EXPECT_EQ(ApplyStoreSetting("cash=12"), "");  // a float key, even for a whole number
    EXPECT_EQ(ApplyStoreSetting("SavedColor=00FF00"), "");
    EXPECT_EQ(ApplyStoreSetting("Crate Title=1"), "");  // unknown: reads as an int
    // Here the form of the value shows in the type read back below: 0.5 comes back as a float and
    // the words as a string.
    EXPECT_EQ(ApplyStoreSetting("Ratio=0.5"), "");
    EXPECT_EQ(ApplyStoreSetting("Motto=open late"), "");
    EXPECT_EQ(Prefs::GetInt("Coins"), 750);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("cash"), 12.0f);
    EXPECT_EQ(Prefs::GetString("SavedColor"), "00FF00");
    EXPECT_EQ(Prefs::GetInt("Crate Title"), 1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Ratio"), 0.5f);
    EXPECT_EQ(Prefs::GetString("Motto"), "open late");
}

TEST_F(StoreSettingTest, refuses_values_that_do_not_fit_the_key_and_writes_nothing) {
    // In order: not a number, a fraction for an int key, a float that is not a finite number, no
    // key name, and no equals sign.
    for (const char* bad : {"Coins=lots", "Coins=1.5", "cash=nan", "=5", "Coins"}) {
        EXPECT_NE(ApplyStoreSetting(bad), "") << bad;
    }
    EXPECT_FALSE(Prefs::HasKey("Coins"));
    EXPECT_FALSE(Prefs::HasKey("cash"));
}

TEST_F(StoreSettingTest, the_trace_has_a_line_per_log_text_change_and_store_write) {
    auto file = std::filesystem::temp_directory_path() / "roadstop-trace-test.txt";
    {
        // The trace lives in this inner block so that it is destroyed before the file is opened
        // for reading below.
        Trace trace(file);
        ASSERT_TRUE(trace.ok()) << trace.error();
        trace.Attach();
        GameObject& label = make("TaskText");
        Text& text = label.AddComponent<Text>();
        // Moves the clock to one second. No frame runs after this, so the three expected lines
        // carry the same 1.000 stamp, in the order of the calls.
        runFor(1.0);
        text.setText("Turn On \"GasStation\" Pole");
        text.setText("Turn On \"GasStation\" Pole");  // unchanged: no line
        Prefs::SetInt("Coins", 500);
        Log::SetConsoleEnabled(false);
        Log::Warning("low fuel");
        Log::SetConsoleEnabled(true);
    }
    std::ifstream in(file);
    std::stringstream lines;
    lines << in.rdbuf();
    EXPECT_EQ(lines.str(),
              "1.000 text TaskText \"Turn On \\\"GasStation\\\" Pole\"\n"
              "1.000 pref Coins int 500\n"
              "1.000 log warning low fuel\n");
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace rs
