/*
 * Checks how numbers turn into text in three ways: through a pattern such as "0.00", in shortest
 * form without a pattern, and as items of a composite string such as "{0:00}". The pattern tables
 * share one parameterised test and pass their values as double, while the plain tests pick float
 * and integer overloads by argument type. The last tests use a fixture that listens to the log,
 * since broken input is reported there as a warning and text still comes out.
 */
#include "platform/format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/log.h"

namespace {

struct PatternCase {
    double value;
    const char* pattern;
    const char* expected;
};

class FormatNumberTable : public testing::TestWithParam<PatternCase> {};

TEST_P(FormatNumberTable, prints_like_the_runtime) {
    const PatternCase& c = GetParam();
    EXPECT_EQ(rs::FormatNumber(c.value, c.pattern), c.expected)
        << c.value << " with \"" << c.pattern << "\"";
}

// Exact halves round away from zero for both signs: 2.5 gives 3 and -2.5 gives -3. Rounding can
// carry into a new digit, as 9.995 becomes 10.00.
INSTANTIATE_TEST_SUITE_P(
    FormatRounding, FormatNumberTable,
    testing::Values(PatternCase{2.5, "0", "3"}, PatternCase{-2.5, "0", "-3"},
                    PatternCase{3.5, "0", "4"}, PatternCase{0.5, "0", "1"},
                    PatternCase{0.49, "0", "0"}, PatternCase{0.125, "0.00", "0.13"},
                    PatternCase{-0.125, "0.00", "-0.13"}, PatternCase{9.995, "0.00", "10.00"},
                    PatternCase{0.05, "0.0", "0.1"},
                    // The nearest doubles lie just below these; the runtime's
                    // 15-digit cut still rounds them up.
                    PatternCase{2.675, "0.00", "2.68"}, PatternCase{1.005, "0.00", "1.01"}));

// A value that rounds to zero loses its minus, so -0.4 with "$0" prints "$0". A "#" prints nothing
// for a zero digit, which leaves "#" empty for 0 and drops the leading zero of 0.05.
INSTANTIATE_TEST_SUITE_P(FormatZero, FormatNumberTable,
                         testing::Values(PatternCase{-0.001, "0.00", "0.00"},
                                         PatternCase{-0.4, "$0", "$0"}, PatternCase{-0.0, "0", "0"},
                                         PatternCase{0, "0.00", "0.00"}, PatternCase{0, "#", ""},
                                         PatternCase{0.05, "#.##", ".05"}));

// The pattern sets the least number of whole digits, not the most, so 123 with "00" keeps its
// three. Before the point, a "#" after a "0" pads like a zero: "#0#" turns 5 into 05. With "0-0"
// the last slot takes the 3 of 123 and the first takes the remaining 12. A second dot is skipped.
INSTANTIATE_TEST_SUITE_P(
    FormatPadding, FormatNumberTable,
    testing::Values(PatternCase{7, "00", "07"}, PatternCase{123, "00", "123"},
                    PatternCase{5, "#0#", "05"}, PatternCase{1200, "0", "1200"},
                    PatternCase{1e20, "0", "100000000000000000000"},
                    PatternCase{12.5, "$0.00", "$12.50"}, PatternCase{5, "0.##", "5"},
                    PatternCase{5.5, "0.##", "5.5"}, PatternCase{5.001, "0.##", "5"},
                    PatternCase{1.5, "0.#0", "1.50"}, PatternCase{1.5, ".00", "1.50"},
                    PatternCase{123, "0-0", "12-3"}, PatternCase{1.25, "0..0", "1.3"}));

// The minus goes ahead of the whole pattern, literals included, and stays even when the pattern
// has no digit slot, as in "-Hello". Backslashes and quotes turn slot characters into text: \00 is
// a literal 0 followed by one slot, hence 05.
INSTANTIATE_TEST_SUITE_P(
    FormatLiterals, FormatNumberTable,
    testing::Values(PatternCase{-5, "$0", "-$5"}, PatternCase{-12.5, "$0.00", "-$12.50"},
                    PatternCase{3, "Shop LV:0", "Shop LV:3"}, PatternCase{12.4, "0KG", "12KG"},
                    PatternCase{5, "\\$0", "$5"}, PatternCase{5, "\\00", "05"},
                    PatternCase{5, "'#'0", "#5"}, PatternCase{5, "\"0.0\"0", "0.05"},
                    PatternCase{-5, "Hello", "-Hello"}));

TEST(FormatNumber, float_values_are_cut_to_seven_digits_first) {
    // 2.675f is 2.67499995...; its seven digits read 2.675000, which rounds up.
    EXPECT_EQ(rs::FormatNumber(2.675f, "0.00"), "2.68");
    // Widening first selects the double overload, whose fifteen digits still show 2.67499995...,
    // so this rounds down.
    EXPECT_EQ(rs::FormatNumber(static_cast<double>(2.675f), "0.00"), "2.67");
    EXPECT_EQ(rs::FormatNumber(16777217.0, "0"), "16777217");
    // Seven digits of 16777216 read 1.677722E+07, and the place that was cut is filled with a
    // zero.
    EXPECT_EQ(rs::FormatNumber(16777216.0f, "0"), "16777220");
}

TEST(FormatNumber, integers_keep_every_digit) {
    EXPECT_EQ(rs::FormatNumber(INT_MIN, "0"), "-2147483648");
    EXPECT_EQ(rs::FormatNumber(LLONG_MIN, "0"), "-9223372036854775808");
    EXPECT_EQ(rs::FormatNumber(std::numeric_limits<unsigned long long>::max(), "0"),
              "18446744073709551615");
    // Nineteen digits are more than a double holds, so a detour through double would change the
    // tail.
    EXPECT_EQ(rs::FormatNumber(1234567890123456789LL, "$0.00"), "$1234567890123456789.00");
    EXPECT_EQ(rs::FormatNumber(-7, "00"), "-07");
    EXPECT_EQ(rs::FormatNumber(42, ""), "42");
}

TEST(FormatNumber, special_values_ignore_the_pattern) {
    EXPECT_EQ(rs::FormatNumber(std::nan(""), "$0.00"), "NaN");
    EXPECT_EQ(rs::FormatNumber(-std::numeric_limits<float>::infinity(), "0"), "-Infinity");
    EXPECT_EQ(rs::FormatNumber(std::numeric_limits<double>::infinity(), "0"), "Infinity");
}

struct FloatCase {
    float value;
    const char* expected;
};

TEST(FormatShortest, float_table) {
    const std::vector<FloatCase> cases = {
        {12.5f, "12.5"},
        {12.0f, "12"},
        {6.0f, "6"},
        {0.1f, "0.1"},
        {1 / 3.0f, "0.3333333"},
        {2 / 3.0f, "0.6666667"},
        {-2.25f, "-2.25"},
        {1e-5f, "1E-05"},
        {1.5e-5f, "1.5E-05"},
        {0.0001f, "0.0001"},
        {1e7f, "1E+07"},
        {9999999.0f, "9999999"},
        {12345678.0f, "1.234568E+07"},
        {1e20f, "1E+20"},
        {3e-30f, "3E-30"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const FloatCase& c : cases) {
        EXPECT_EQ(rs::ShortestFloat(c.value), c.expected) << "expected " << c.expected;
    }
}

TEST(FormatShortest, double_uses_fifteen_digits) {
    EXPECT_EQ(rs::ShortestNumber(0.1), "0.1");
    EXPECT_EQ(rs::ShortestNumber(1 / 3.0), "0.333333333333333");
    EXPECT_EQ(rs::ShortestNumber(123456789012345.0), "123456789012345");
    EXPECT_EQ(rs::ShortestNumber(1e15), "1E+15");
    EXPECT_EQ(rs::ShortestNumber(-1.5e-7), "-1.5E-07");
}

TEST(FormatShortest, int_to_string) {
    EXPECT_EQ(rs::ToString(0), "0");
    EXPECT_EQ(rs::ToString(INT_MIN), "-2147483648");
}

// Collects the warnings the log receives while a test runs, with stderr quiet.
class FormatWarnings : public testing::Test {
  protected:
    void SetUp() override {
        rs::Log::SetConsoleEnabled(false);
        // The sink captures this fixture, so the token is kept for TearDown to remove it; a sink
        // left behind would write into a destroyed object.
        token_ = rs::Log::AddSink([this](rs::LogLevel level, std::string_view message) {
            if (level == rs::LogLevel::Warning) {
                warnings.emplace_back(message);
            }
        });
    }
    void TearDown() override {
        rs::Log::RemoveSink(token_);
        rs::Log::SetConsoleEnabled(true);
    }
    std::vector<std::string> warnings;

  private:
    int token_ = 0;
};

TEST_F(FormatWarnings, composite_items_take_their_patterns) {
    EXPECT_EQ(rs::Format("{0:00}:{1:00}", 5, 7), "05:07");
    EXPECT_EQ(rs::Format("{1} bought {0} for {2:$0.00}", 3, "Tom", 4.5f), "Tom bought 3 for $4.50");
    EXPECT_EQ(rs::Format("{0} {1} {2} {3} {4}", 12.5f, 0.1, -3, true, 'x'), "12.5 0.1 -3 True x");
    EXPECT_EQ(rs::Format("{0:00} {0}", std::string("text")), "text text");
    // Doubled braces print as one: "{{{0}}}" is an escaped brace, the item, and another escaped
    // brace.
    EXPECT_EQ(rs::Format("{{{0}}} {{}}", 1), "{1} {}");
    EXPECT_EQ(rs::Format("no items"), "no items");
    EXPECT_TRUE(warnings.empty());
}

// The one argument is 7, so "{2}" is out of range. Broken parts are copied as they stand and
// scanning goes on: in "{0{0}" the first "{0" stays text and the item after it becomes 7.
TEST_F(FormatWarnings, broken_items_stay_as_written) {
    struct Case {
        const char* format;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"{2} left", "{2} left"}, {"time {0", "time {0"}, {"a } b {0}", "a } b 7"},
        {"{x}{0}", "{x}7"},       {"{}{0}", "{}7"},       {"{-1}", "{-1}"},
        {"{0{0}", "{07"},         {"{0 }", "{0 }"},
    };
    for (const Case& c : cases) {
        warnings.clear();
        EXPECT_EQ(rs::FormatComposite(c.format, {7}), c.expected) << c.format;
        EXPECT_EQ(warnings.size(), 1u) << c.format;
    }
}

TEST_F(FormatWarnings, unclosed_quote_in_a_pattern_runs_to_the_end) {
    EXPECT_EQ(rs::FormatNumber(5, "0' kg"), "5 kg");
    EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
