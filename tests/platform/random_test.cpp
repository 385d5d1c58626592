/*
 * Exercises the generator both as separate RandomGenerator objects and through the static Random
 * functions, which draw from one shared stream. Tests that use the shared stream seed it
 * themselves before drawing, so their results don't depend on which tests ran earlier. The range
 * and distribution checks use fixed seeds too, so a pass or a failure repeats from run to run.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

namespace {

TEST(Random, matches_the_published_pcg32_sequence) {
    // Output of the reference pcg32 demo for seed 42, stream 54: if this
    // holds, every machine draws the same numbers.
    rs::RandomGenerator generator(42, 54);
    const std::array<std::uint32_t, 6> expected{0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                                0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (std::uint32_t bits : expected) {
        EXPECT_EQ(generator.NextBits(), bits);
    }
}

// Interleaves three kinds of draw, 150 values in all, so a kind that took state from anywhere but
// the seed would shift or change the rest. Integers below 1000 convert to float exactly, which
// keeps the exact vector comparison meaningful.
std::vector<float> DrawMixed() {
    std::vector<float> draws;
    for (int i = 0; i < 50; ++i) {
        draws.push_back(static_cast<float>(rs::Random::Range(0, 1000)));
        draws.push_back(rs::Random::Range(-5.0f, 5.0f));
        draws.push_back(rs::Random::Value());
    }
    return draws;
}

TEST(Random, same_seed_repeats_the_run) {
    rs::Random::Seed(1234);
    std::vector<float> first = DrawMixed();
    rs::Random::Seed(1234);
    EXPECT_EQ(DrawMixed(), first);
    // The seed stays readable as it was given, even though 150 draws have moved the stream on
    // since.
    EXPECT_EQ(rs::Random::CurrentSeed(), 1234u);
    rs::Random::Seed(1235);
    EXPECT_NE(DrawMixed(), first);
}

TEST(Random, own_generator_leaves_the_shared_stream_alone) {
    rs::Random::Seed(9);
    int expected = rs::Random::Range(0, 1 << 30);
    rs::Random::Seed(9);
    // Uses the same seed as the shared stream on purpose. If the two shared state, the extra
    // NextBits would advance it and the second Range would no longer repeat the first.
    rs::RandomGenerator own(9);
    own.NextBits();
    EXPECT_EQ(rs::Random::Range(0, 1 << 30), expected);
}

TEST(Random, int_range_excludes_the_upper_bound) {
    rs::RandomGenerator generator(7);
    bool sawMin = false;
    bool sawMax = false;
    for (int i = 0; i < 10000; ++i) {
        int value = generator.Range(-3, 4);
        ASSERT_GE(value, -3);
        ASSERT_LE(value, 3);
        sawMin = sawMin || value == -3;
        sawMax = sawMax || value == 3;
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawMax);
    // An empty or reversed range gives back the first argument.
    EXPECT_EQ(generator.Range(5, 5), 5);
    EXPECT_EQ(generator.Range(5, 2), 5);
    EXPECT_EQ(generator.Range(INT_MAX - 1, INT_MAX), INT_MAX - 1);
    // This span is 2^32 - 1, which doesn't fit in an int, so a signed subtraction of the bounds
    // would overflow.
    for (int i = 0; i < 1000; ++i) {
        EXPECT_LT(generator.Range(INT_MIN, INT_MAX), INT_MAX);
    }
}

TEST(Random, float_range_reaches_both_bounds_in_either_order) {
    using rs::RandomGenerator;
    // Feeding the extreme bit patterns directly reaches the end points that random draws would
    // hardly ever hit. The results must be exact: in the -1e30 case, computing low + (high - low)
    // in float would give 0, because 3.3 is lost beside 1e30.
    EXPECT_EQ(RandomGenerator::FloatFromBits(0, 0.1f, 0.7f), 0.1f);
    EXPECT_EQ(RandomGenerator::FloatFromBits(UINT32_MAX, 0.1f, 0.7f), 0.7f);
    EXPECT_EQ(RandomGenerator::FloatFromBits(UINT32_MAX, 0.7f, 0.1f), 0.1f);
    EXPECT_EQ(RandomGenerator::FloatFromBits(UINT32_MAX, -1e30f, 3.3f), 3.3f);
    EXPECT_EQ(RandomGenerator::FloatFromBits(0, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(RandomGenerator::FloatFromBits(UINT32_MAX, 0.0f, 1.0f), 1.0f);

    rs::RandomGenerator generator(11);
    EXPECT_EQ(generator.Range(1.0f, 1.0f), 1.0f);
    for (int i = 0; i < 10000; ++i) {
        float reversed = generator.Range(2.0f, -2.0f);
        ASSERT_GE(reversed, -2.0f);
        ASSERT_LE(reversed, 2.0f);
        float unit = generator.Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
}

TEST(Random, draws_spread_evenly) {
    rs::RandomGenerator generator(2024);
    constexpr int kDraws = 100000;
    std::array<int, 10> ints{};
    std::array<int, 10> floats{};
    for (int i = 0; i < kDraws; ++i) {
        ++ints[static_cast<std::size_t>(generator.Range(0, 10))];
        // Value() may return exactly 1, which would index bucket 10, so it is counted in the last
        // bucket.
        ++floats[std::min<std::size_t>(static_cast<std::size_t>(generator.Value() * 10), 9)];
    }
    for (std::size_t bucket = 0; bucket < 10; ++bucket) {
        // Each bucket expects 10000 hits and may be off by 1000, about ten standard deviations.
        EXPECT_NEAR(ints[bucket], kDraws / 10, kDraws / 100) << "int bucket " << bucket;
        EXPECT_NEAR(floats[bucket], kDraws / 10, kDraws / 100) << "float bucket " << bucket;
    }
}

TEST(Random, wide_int_range_has_no_modulo_bias) {
    // Over three quarters of the 32-bit range a plain `bits % span` would
    // land in the first third half of the time.
    rs::RandomGenerator generator(5);
    constexpr int kDraws = 30000;
    const int lowThirdEnd = INT_MIN + (1 << 30);
    int low = 0;
    for (int i = 0; i < kDraws; ++i) {
        low += generator.Range(INT_MIN, 1 << 30) < lowThirdEnd ? 1 : 0;
    }
    // The range holds 3 * 2^30 values and the low part 2^30 of them, so a fair draw gives about
    // 10000. The biased method would give about 15000, far outside the tolerance of 1000.
    EXPECT_NEAR(low, kDraws / 3, kDraws / 30);
}

}  // namespace
