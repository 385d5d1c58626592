/*
 * Tells moving casters from settled ones by comparing each pose digest with the one stored at the
 * caster's last query; queries belong between BeginFrame, which advances the stamp, and EndFrame,
 * which drops entries without it.
 */
#include "render/caster_motion.h"

#include <iterator>

namespace rs {

void CasterMotion::BeginFrame() {
    ++frame_;
}

bool CasterMotion::Moving(const void* id, uint64_t pose) {
    auto [at, added] = entries_.try_emplace(id, Entry{pose, 0, frame_});
    Entry& entry = at->second;
    entry.seen = frame_;
    if (added)
        return true;
    if (entry.pose != pose) {
        entry.pose = pose;
        entry.stillFrames = 0;
    } else if (entry.stillFrames < kSettleFrames) {
        ++entry.stillFrames;
    }
    // The count stops at 60, so the 60th unchanged call in a row is the first to return false.
    return entry.stillFrames < kSettleFrames;
}

void CasterMotion::EndFrame() {
    std::erase_if(entries_, [&](const auto& pair) { return pair.second.seen != frame_; });
}

uint64_t Digest(uint64_t digest, const void* bytes, size_t size) {
    const auto* byte = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) {
        digest ^= byte[i];
        digest *= 1099511628211ull;
    }
    return digest;
}

}  // namespace rs
