#include "platform/random.h"

#include <algorithm>

namespace rs {

namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
// Floats take the top 24 bits: exactly as many as a float's mantissa holds.
constexpr int kFloatBits = 24;
constexpr std::uint32_t kFloatSteps = (1u << kFloatBits) - 1;

}  // namespace

RandomGenerator::RandomGenerator(std::uint64_t seed, std::uint64_t stream) {
    Seed(seed, stream);
}

void RandomGenerator::Seed(std::uint64_t seed, std::uint64_t stream) {
    // The reference pcg32 seeding, so the stream matches published output.
    state_ = 0;
    increment_ = (stream << 1u) | 1u;
    NextBits();
    state_ += seed;
    NextBits();
}

std::uint32_t RandomGenerator::NextBits() {
    std::uint64_t old = state_;
    state_ = old * kMultiplier + increment_;
    auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((0u - rotation) & 31u));
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Draws below `threshold` would make the low values of the span more
    // likely than the others, so they are thrown away.
    std::uint32_t threshold = (0u - span) % span;
    std::uint32_t bits = NextBits();
    while (bits < threshold) {
        bits = NextBits();
    }
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + bits % span);
}

float RandomGenerator::FloatFromBits(std::uint32_t bits, float from, float to) {
    std::uint32_t step = bits >> (32 - kFloatBits);
    // Both products are exact in double (24-bit times 24-bit), so the result
    // does not depend on whether the compiler fuses the multiply and add.
    double weighted = static_cast<double>(from) * (kFloatSteps - step) +
                      static_cast<double>(to) * static_cast<double>(step);
    auto value = static_cast<float>(weighted / kFloatSteps);
    return std::clamp(value, std::min(from, to), std::max(from, to));
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
    return FloatFromBits(NextBits(), minInclusive, maxInclusive);
}

float RandomGenerator::Value() {
    return Range(0.0f, 1.0f);
}

namespace Random {

namespace {

struct SharedStream {
    RandomGenerator generator{0};
    std::uint32_t seed = 0;
};

// The game draws from its main thread only; the shared stream is not locked.
SharedStream& Shared() {
    static SharedStream shared;
    return shared;
}

}  // namespace

void Seed(std::uint32_t seed) {
    Shared().generator.Seed(seed);
    Shared().seed = seed;
}

std::uint32_t CurrentSeed() {
    return Shared().seed;
}

int Range(int minInclusive, int maxExclusive) {
    return Shared().generator.Range(minInclusive, maxExclusive);
}

float Range(float minInclusive, float maxInclusive) {
    return Shared().generator.Range(minInclusive, maxInclusive);
}

float Value() {
    return Shared().generator.Value();
}

}  // namespace Random
}  // namespace rs
