/*
 * Feeds argument lists to ParseGameOptions and checks both outcomes: option fields filled in
 * beside an empty error, or an error text that points at the argument at fault.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace rs {
namespace {

TEST(GameOptions, every_option_is_understood) {
    ParseResult parsed = ParseGameOptions({"--headless", "--seconds", "5", "--data-dir", "D",
                                           "--seed", "42", "--fixed-dt", "--scene", "GasStation"});
    // Asserted before the fields, since their values mean nothing once parsing has failed.
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_DOUBLE_EQ(parsed.options.seconds, 5);
    EXPECT_EQ(parsed.options.dataDir, "D");
    EXPECT_EQ(parsed.options.seed, 42u);
    EXPECT_TRUE(parsed.options.seedGiven);
    EXPECT_TRUE(parsed.options.fixedDt);
    EXPECT_EQ(parsed.options.scene, "GasStation");
}

TEST(GameOptions, bad_arguments_are_refused_with_a_message_naming_them) {
    struct Case {
        std::vector<std::string> arguments;
        std::string mentions;
    };
    // The two screenshot rows are refused for how options combine: a screenshot alone lacks
    // --seconds, and one with --seconds still clashes with --headless.
    for (const Case& c : std::vector<Case>{
             {{"--bogus"}, "'--bogus'"},
             {{"--seconds"}, "--seconds needs"},
             {{"--seconds", "soon"}, "'soon'"},
             {{"--seconds", "-1"}, "'-1'"},
             {{"--seed", "1.5"}, "'1.5'"},
             {{"--width", "10"}, "'10'"},
             {{"--data-dir", ""}, "--data-dir needs a folder, not an empty text"},
             {{"--trace", ""}, "--trace needs"},
             {{"--script", ""}, "--script needs"},
             {{"--screenshot", "a.png"}, "--seconds"},
             {{"--headless", "--seconds", "1", "--screenshot", "a.png"}, "--headless"},
         }) {
        // A row passes when its fragment stands anywhere in the message, so the wording around it
        // may change.
        std::string error = ParseGameOptions(c.arguments).error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace rs
