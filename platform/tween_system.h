#pragma once
// The engine backend of value animations: it owns every tween and plays them all
// once a frame, after the updates, routines and delayed calls and before the late
// updates. Made on first use; game code goes through platform/tween.h.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/tween_core.h"

namespace rs {

// Names one tween for as long as the process runs: a slot in the system and a
// serial number that is never given out twice.
struct TweenId {
    uint32_t slot = 0;
    uint64_t serial = 0;  // 0: no tween

    bool IsNull() const { return serial == 0; }
    friend bool operator==(const TweenId&, const TweenId&) = default;
};

class TweenSystem final : public EngineSystem {
  public:
    TweenSystem() { slots_.emplace_back(); }  // slot 0 is never used
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    void Animate() override;

    // The current engine's system, if it made one.
    static TweenSystem* Find();

    // Tweens still playing, paused or waiting out their delay (those inside a
    // sequence count with the sequence).
    int activeCount() const;

    // --- used by the tween handles ---
    TweenId Add(std::unique_ptr<detail::TweenCore> tween);
    // The tween with this id, or null once it is gone; a killed tween may still be
    // found until the end of the next step, so look at IsAlive() too.
    detail::TweenCore* Get(TweenId id) const;
    TweenId IdOf(const detail::TweenCore& tween) const;
    void Kill(detail::TweenCore& tween, bool complete);
    // Plays a tween to its end at once, running the callbacks due on the way.
    void Complete(detail::TweenCore& tween);
    int KillTweensOf(ObjectId target, bool complete);
    bool IsTweening(ObjectId target) const;
    void KillAll();

  private:
    struct Slot {
        uint64_t serial = 0;
        std::unique_ptr<detail::TweenCore> tween;
    };
    void Step(detail::TweenCore& tween, float gameDelta, float realDelta);
    void Sweep();
    void Release(detail::TweenCore& tween);

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    // Tweens played by the system itself, oldest first; the ones inside sequences
    // drop out at the next sweep.
    std::vector<detail::TweenCore*> playing_;
};

}  // namespace rs
