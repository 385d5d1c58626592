#include "platform/tween_system.h"

#include <algorithm>

#include "platform/log.h"

namespace rs {
namespace {
// Shared by every engine, so a handle kept from an earlier engine never finds a newer tween.
uint64_t g_nextSerial = 1;
}  // namespace

using detail::TweenCore;

TweenSystem* TweenSystem::Find() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindSystem<TweenSystem>() : nullptr;
}

TweenId TweenSystem::Add(std::unique_ptr<TweenCore> tween) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    tween->slot = slot;
    playing_.push_back(tween.get());
    slots_[slot] = {g_nextSerial++, std::move(tween)};
    return {slot, slots_[slot].serial};
}

TweenCore* TweenSystem::Get(TweenId id) const {
    if (id.IsNull() || id.slot >= slots_.size())
        return nullptr;
    const Slot& slot = slots_[id.slot];
    return slot.serial == id.serial ? slot.tween.get() : nullptr;
}

TweenId TweenSystem::IdOf(const TweenCore& tween) const {
    return {tween.slot, slots_[tween.slot].serial};
}

int TweenSystem::activeCount() const {
    return static_cast<int>(std::count_if(playing_.begin(), playing_.end(),
                                          [](TweenCore* t) { return !t->parent && t->IsAlive(); }));
}

void TweenSystem::Animate() {
    const Clock& clock = Engine::Current().clock();
    const float gameDelta = clock.deltaTime();
    const float realDelta = clock.unscaledDeltaTime();
    // By index and only up to today's count: tweens started by callbacks join the
    // list's end and first play next frame, from the moment they were made.
    const size_t count = playing_.size();
    for (size_t i = 0; i < count; ++i)
        Step(*playing_[i], gameDelta, realDelta);
    Sweep();
}

void TweenSystem::Step(TweenCore& tween, float gameDelta, float realDelta) {
    if (tween.killed || tween.parent)
        return;
    if (!tween.TargetsAlive()) {
        tween.killed = true;
        return;
    }
    if (tween.paused)
        return;
    double delta = tween.unscaled ? realDelta : gameDelta;
    if (!tween.delayDone) {
        tween.delayElapsed += delta;
        if (tween.delayElapsed + detail::kTweenTimeTolerance < tween.delay)
            return;
        tween.delayDone = true;
        delta = std::max(0.0, tween.delayElapsed - tween.delay);
    }
    // Frozen (time scale 0): nothing moves, so nothing needs writing either.
    if (delta == 0 && tween.started)
        return;
    tween.position += delta;
    tween.Goto(tween.position);
}

void TweenSystem::Complete(TweenCore& tween) {
    if (tween.killed)
        return;
    if (tween.infinite())
        return;  // there is no end to jump to
    if (!tween.TargetsAlive()) {
        tween.killed = true;
        return;
    }
    tween.delayDone = true;
    tween.position = std::max(tween.position, tween.LoopDuration() * tween.loops);
    tween.Goto(tween.position);
}

void TweenSystem::Kill(TweenCore& tween, bool complete) {
    if (complete)
        Complete(tween);
    tween.killed = true;
}

int TweenSystem::KillTweensOf(ObjectId target, bool complete) {
    int killed = 0;
    // Completion callbacks may start new tweens on the same target; those live on.
    const size_t count = playing_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore& tween = *playing_[i];
        if (tween.parent || tween.killed || !tween.Animates(target))
            continue;
        Kill(tween, complete);
        ++killed;
    }
    return killed;
}

bool TweenSystem::IsTweening(ObjectId target) const {
    return std::any_of(playing_.begin(), playing_.end(), [target](TweenCore* t) {
        return !t->parent && !t->killed && t->Animates(target) && t->TargetsAlive();
    });
}

void TweenSystem::KillAll() {
    for (TweenCore* tween : playing_)
        tween->killed = true;
}

void TweenSystem::Sweep() {
    // Nothing is freed while the list is walked: a sequence frees the tweens inside
    // it, which may sit later in the list.
    std::vector<TweenCore*> dead;
    std::erase_if(playing_, [&dead](TweenCore* tween) {
        if (tween->parent)
            return true;
        if (!tween->killed)
            return false;
        dead.push_back(tween);
        return true;
    });
    for (TweenCore* tween : dead)
        Release(*tween);
}

void TweenSystem::Release(TweenCore& tween) {
    std::vector<uint32_t> slots{tween.slot};
    tween.ForEachNested([&slots](TweenCore& nested) { slots.push_back(nested.slot); });
    for (uint32_t slot : slots) {
        slots_[slot] = {};
        freeSlots_.push_back(slot);
    }
}

}  // namespace rs
