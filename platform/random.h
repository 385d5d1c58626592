#pragma once
// The game's random numbers. One process-wide stream, seeded once from the
// command line (--seed N), makes a whole run repeatable: customers, prices
// and events come out the same for the same seed on every machine. The
// generator is PCG32 and every mapping to a range is our own integer
// arithmetic, so no standard library version can change the sequence.

#include <cstdint>

namespace rs {

// A PCG32 stream (O'Neill's pcg32 with 64-bit state). A component that must
// not disturb the shared sequence can own one of these.
class RandomGenerator {
  public:
    static constexpr std::uint64_t kDefaultStream = 0xda3e39cb94b95bdbULL;

    explicit RandomGenerator(std::uint64_t seed = 0, std::uint64_t stream = kDefaultStream);

    void Seed(std::uint64_t seed, std::uint64_t stream = kDefaultStream);
    std::uint32_t NextBits();

    // Upper bound excluded, every value equally likely; min when max <= min.
    int Range(int minInclusive, int maxExclusive);
    // Both bounds included (and reachable); the bounds may come in either order.
    float Range(float minInclusive, float maxInclusive);
    // [0, 1], both ends included.
    float Value();

    // The float that raw bits `bits` stand for between the two bounds: all
    // zero bits give `from`, all one bits give `to`.
    static float FloatFromBits(std::uint32_t bits, float from, float to);

  private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
};

namespace Random {

// Restarts the shared stream; the same seed gives the same draws after it.
void Seed(std::uint32_t seed);
// The seed the shared stream last started from (0 until Seed is called).
std::uint32_t CurrentSeed();

int Range(int minInclusive, int maxExclusive);
float Range(float minInclusive, float maxInclusive);
float Value();

}  // namespace Random
}  // namespace rs
