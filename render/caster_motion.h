#pragma once
// Which shadow casters are moving. The sun's shadows of what stands still (the
// buildings, the canopy, a parked car) are drawn once and kept; what moved in
// the last second (a car driving in, a walking customer) is drawn again each
// frame over a copy of them. A caster counts as still once its pose has not
// changed for `kSettleFrames` frames, so a car that halts in the queue for a
// moment does not send the kept shadows back to be redrawn twice.

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace rs {

class CasterMotion {
  public:
    static constexpr int kSettleFrames = 60;

    // Call once a frame before the casters are asked about.
    void BeginFrame();
    // Whether the caster `id` (a renderer), now at `pose` (a digest of its
    // shape and placement), moved in the last kSettleFrames frames. A caster
    // seen for the first time counts as moving: a car just made at the
    // spawn point drives off at once, and the station's still shapes settle
    // together after its first second, into one drawing of the kept shadows.
    bool Moving(const void* id, uint64_t pose);
    // Forgets the casters not asked about since BeginFrame (gone or hidden).
    void EndFrame();

  private:
    struct Entry {
        uint64_t pose;
        int stillFrames;
        uint32_t seen;
    };
    std::unordered_map<const void*, Entry> entries_;
    uint32_t frame_ = 0;
};

// Folds `bytes` into a 64-bit FNV-1a digest.
uint64_t Digest(uint64_t digest, const void* bytes, size_t size);
inline constexpr uint64_t kDigestStart = 14695981039346656037ull;

}  // namespace rs
