/*
 * Builds tweens and sequences and gives callers checked handles to them. The factories wrap a
 * getter and a setter in a driver, Start puts the driver in a core tied to its target, and the
 * tween system takes ownership of that core. A handle holds an id and looks the core up on each
 * call, so calls on a finished or killed tween change nothing. Delays, loops and sequence contents
 * must be set before the start; a refused change logs a warning and does not throw.
 */
#include "platform/tween.h"

#include <cstdio>
#include <string>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/transform.h"
#include "platform/tween_drivers.h"

namespace rs {

using detail::PropertyDriver;
using detail::SequenceTween;
using detail::TweenCore;
using detail::ValueTween;

namespace {

void Warn(const char* what, const char* why) {
    Log::Warning(std::string("tween: ") + what + " ignored: " + why);
}

// Used for making tweens. Handles and the kill functions use TweenSystem::Find instead, which may
// return null, and treat that as having no tweens.
TweenSystem& System() {
    return Engine::Current().System<TweenSystem>();
}

// A negative or NaN time (a bad value in tuning data) plays as 0 s, with a warning.
float CheckedSeconds(float seconds, std::string_view what) {
    // Comparisons with NaN are false, so NaN falls through to the warning together with negative
    // times; testing `seconds < 0` would let it pass.
    if (seconds >= 0)
        return seconds;
    char shown[32];
    std::snprintf(shown, sizeof shown, "%g", seconds);
    Log::Warning("tween: " + std::string(what) + " of " + shown + " s is not a time; using 0 s");
    return 0;
}

// What a designer calls the target: a component by its object's name.
std::string TargetName(const Object& target) {
    if (const auto* component = dynamic_cast<const Component*>(&target))
        return component->gameObject().name();
    return target.name();
}

// `driver` may be null: DelayedCall passes none, since it has only time to count and no property
// to change.
Tween Start(Object& target, std::unique_ptr<detail::TweenDriver> driver, float seconds) {
    auto core = std::make_unique<ValueTween>(std::move(driver));
    core->target = detail::TargetWatch(&target);
    core->duration = CheckedSeconds(seconds, "a duration for '" + TargetName(target) + "'");
    return Tween(System().Add(std::move(core)));
}

// T is deduced when the accessors are already std::function objects, as in MoveAxis. A caller that
// passes bare lambdas must name it, as in StartProperty<Vec3>, because deduction does not see
// through the conversion.
template <class T>
Tween StartProperty(Object& target, std::function<T()> get, std::function<void(T)> set, T to,
                    float seconds) {
    return Start(target, std::make_unique<PropertyDriver<T>>(std::move(get), std::move(set), to),
                 seconds);
}

// One axis of a position: 0 x, 1 y, 2 z.
Tween MoveAxis(Transform& transform, int axis, float to, float seconds, bool local) {
    // The closures outlive this call, so they hold their own copy of the Ref and not the
    // `transform` reference.
    Ref<Transform> ref(&transform);
    std::function<float()> get = [ref, axis, local] {
        return (local ? ref->localPosition() : ref->position())[axis];
    };
    std::function<void(float)> set = [ref, axis, local](float value) {
        // The position is read again on every write and one axis replaced, so tweens on different
        // axes, or other movement, can work on the same transform without undoing each other.
        Vec3 position = local ? ref->localPosition() : ref->position();
        position[axis] = value;
        if (local) {
            ref->setLocalPosition(position);
        } else {
            ref->setPosition(position);
        }
    };
    return StartProperty(transform, std::move(get), std::move(set), to, seconds);
}

// `mode` decides what `degrees` means. FastBeyond360 keeps the goal as angles, so 720 stays
// distinct from 0, while as a quaternion both are the same rotation. LocalAxisAdd hands the angles
// to its driver unconverted, and the remaining case turns them into a goal rotation.
Tween Turn(Transform& transform, Vec3 degrees, float seconds, RotateMode mode, bool local) {
    Ref<Transform> ref(&transform);
    if (mode == RotateMode::FastBeyond360) {
        std::function<Vec3()> get = [ref, local] {
            return local ? ref->localEulerAngles() : ref->eulerAngles();
        };
        std::function<void(Vec3)> set = [ref, local](Vec3 euler) {
            if (local) {
                ref->setLocalEulerAngles(euler);
            } else {
                ref->setEulerAngles(euler);
            }
        };
        return StartProperty(transform, std::move(get), std::move(set), degrees, seconds);
    }
    std::function<Quat()> get = [ref, local] {
        return local ? ref->localRotation() : ref->rotation();
    };
    std::function<void(Quat)> set = [ref, local](Quat rotation) {
        if (local) {
            ref->setLocalRotation(rotation);
        } else {
            ref->setRotation(rotation);
        }
    };
    if (mode == RotateMode::LocalAxisAdd) {
        return Start(
            transform,
            std::make_unique<detail::AxisAddDriver>(std::move(get), std::move(set), degrees),
            seconds);
    }
    return StartProperty(transform, std::move(get), std::move(set), QuatFromEuler(degrees),
                         seconds);
}

}  // namespace

// --- handles ---

namespace detail {

// Looking the core up by id means a stale handle gets null and not a dangling pointer. IsAlive is
// tested as well, because the system can still return a core that has ended.
TweenCore* TweenHandleBase::Alive() const {
    TweenSystem* system = TweenSystem::Find();
    TweenCore* core = system ? system->Get(id_) : nullptr;
    return core && core->IsAlive() ? core : nullptr;
}

// Guards the calls that steer playback. An ended tween gives null silently, while one inside a
// sequence also logs a warning, since only the outermost sequence may be paused, killed or
// completed.
TweenCore* TweenHandleBase::Controllable(const char* what) const {
    TweenCore* core = Alive();
    if (core && core->parent) {
        Warn(what, "the tween plays inside a sequence; control the sequence");
        return nullptr;
    }
    return core;
}

TweenCore* TweenHandleBase::Unstarted(const char* what) const {
    TweenCore* core = Alive();
    if (!core)
        return nullptr;
    // The root is checked too, because a nested tween may still be waiting for its turn in a
    // sequence that is already running.
    if (core->started || core->Root().started) {
        Warn(what, "the tween already started");
        return nullptr;
    }
    return core;
}

bool TweenHandleBase::IsActive() const {
    return Alive() != nullptr;
}

bool TweenHandleBase::IsPlaying() const {
    const TweenCore* core = Alive();
    // The pause flag is read from the root, so a nested tween counts as playing whenever its
    // outermost sequence is not paused, even before its own turn.
    return core && !core->Root().paused;
}

void TweenHandleBase::Kill(bool complete) const {
    // Find() needs no null check here: Controllable has just obtained the core from that same
    // system.
    if (TweenCore* core = Controllable("Kill"))
        TweenSystem::Find()->Kill(*core, complete);
}

void TweenHandleBase::Complete() const {
    if (TweenCore* core = Controllable("Complete"))
        TweenSystem::Find()->Complete(*core);
}

float TweenHandleBase::Duration() const {
    const TweenCore* core = Alive();
    // An ended tween reports 0, so use IsActive to tell it from one of zero length.
    return core ? static_cast<float>(core->LoopDuration()) : 0.0f;
}

// Needs only a live tween, so unlike the delay and loops, the ease can be changed in mid-play or
// inside a sequence.
void TweenHandleBase::SetEaseOf(Ease ease, float overshoot) const {
    if (TweenCore* core = Alive()) {
        core->ease = ease;
        core->overshoot = overshoot;
    }
}

void TweenHandleBase::SetDelayOf(float seconds) const {
    TweenCore* core = Unstarted("SetDelay");
    if (!core)
        return;
    // Unstarted accepts a nested tween as long as its sequence has not started, so placement needs
    // its own test. A delay must therefore be set before the tween is added to a sequence.
    if (core->parent) {
        Warn("SetDelay", "the tween is already placed in a sequence");
        return;
    }
    core->delay = CheckedSeconds(seconds, "a delay");
}

void TweenHandleBase::SetLoopsOf(int count, LoopType type) const {
    TweenCore* core = Unstarted("SetLoops");
    if (!core)
        return;
    if (core->parent) {
        Warn("SetLoops", "the tween is already placed in a sequence");
        return;
    }
    // Any negative count is stored as -1 and zero is raised to 1: -5 becomes -1, 0 becomes 1, 3
    // stays 3.
    core->loops = count < 0 ? -1 : std::max(1, count);
    core->loopType = type;
}

void TweenHandleBase::SetUnscaledOf(bool unscaled) const {
    if (TweenCore* core = Alive())
        core->unscaled = unscaled;
}

void TweenHandleBase::SetPausedOf(bool paused) const {
    // The name passed on makes the warning mention the call the user made, Pause or Play.
    if (TweenCore* core = Controllable(paused ? "Pause" : "Play"))
        core->paused = paused;
}

// `slot` is a pointer to a member, which lets one function set any of the core's plain callbacks.
// Assigning replaces the callback already there and does not add a second one.
void TweenHandleBase::SetCallback(std::function<void()> TweenCore::*slot,
                                  std::function<void()> fn) const {
    if (TweenCore* core = Alive())
        core->*slot = std::move(fn);
}

}  // namespace detail

Tween Tween::From() const {
    TweenCore* core = Unstarted("From");
    if (!core)
        return *this;
    // The cast fails for a sequence, and MakeFrom can refuse too; both end in the same warning.
    // The handle is returned either way, so a chain of calls goes on.
    auto* value = dynamic_cast<ValueTween*>(core);
    if (!value || !value->MakeFrom())
        Warn("From", "only a value tween can play from its end, once");
    return *this;
}

// Returns null when the timeline may not be changed. An ended handle is silent, a plain tween
// warns and returns the null result of the cast, and a started root closes the timeline, which
// also covers a sequence nested in a running one.
SequenceTween* Sequence::Editable(const char* what) const {
    TweenCore* core = Alive();
    if (!core)
        return nullptr;
    auto* sequence = dynamic_cast<SequenceTween*>(core);
    if (!sequence) {
        Warn(what, "the handle names a tween, not a sequence");
    } else if (sequence->Root().started) {
        Warn(what, "the sequence already started");
        return nullptr;
    }
    return sequence;
}

namespace {
// Makes the same test as Alive but through the public id, and warns, because the sequence would
// otherwise lack a step without any sign of it.
TweenCore* Placeable(const Tween& tween) {
    TweenSystem* system = TweenSystem::Find();
    TweenCore* core = system ? system->Get(tween.id()) : nullptr;
    if (!core || !core->IsAlive()) {
        Warn("adding a tween to a sequence", "the tween is no longer active");
        return nullptr;
    }
    return core;
}
}  // namespace

Sequence Sequence::Append(const Tween& tween) const {
    SequenceTween* sequence = Editable("Append");
    // Placeable is asked only when the sequence can be edited, so a refused sequence does not log
    // a second warning about the tween.
    TweenCore* core = sequence ? Placeable(tween) : nullptr;
    if (core)
        sequence->Place(*core, sequence->length());
    return *this;
}

Sequence Sequence::Join(const Tween& tween) const {
    SequenceTween* sequence = Editable("Join");
    TweenCore* core = sequence ? Placeable(tween) : nullptr;
    // Takes its start from lastStart() and not from length(), so it plays beside the latest
    // placement and not after it.
    if (core)
        sequence->Place(*core, sequence->lastStart());
    return *this;
}

// `seconds` counts from the start of the sequence, not from its end, so the tween may overlap
// others. A negative or NaN time becomes 0.
Sequence Sequence::Insert(float seconds, const Tween& tween) const {
    SequenceTween* sequence = Editable("Insert");
    TweenCore* core = sequence ? Placeable(tween) : nullptr;
    if (core)
        sequence->Place(*core, CheckedSeconds(seconds, "an insert time"));
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (SequenceTween* sequence = Editable("AppendInterval"))
        sequence->Extend(CheckedSeconds(seconds, "an interval"));
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    if (SequenceTween* sequence = Editable("AppendCallback")) {
        // The callback sits at the length the sequence has now, so an interval appended later
        // comes after it.
        sequence->PlaceCallback(std::move(callback), sequence->length());
    }
    return *this;
}

Sequence Sequence::InsertCallback(float seconds, std::function<void()> callback) const {
    if (SequenceTween* sequence = Editable("InsertCallback")) {
        sequence->PlaceCallback(std::move(callback), CheckedSeconds(seconds, "an insert time"));
    }
    return *this;
}

// --- making tweens ---

namespace Tweens {

Tween Move(Transform& transform, Vec3 to, float seconds) {
    // `to` is a copy of a world point, so the tween does not follow an object that moves later.
    Ref<Transform> ref(&transform);
    return StartProperty<Vec3>(
        transform, [ref] { return ref->position(); },
        [ref](Vec3 position) { ref->setPosition(position); }, to, seconds);
}

Tween MoveLocal(Transform& transform, Vec3 to, float seconds) {
    // Reads and writes the local position, so the object still rides along with a moving parent,
    // whereas Move steers it towards a fixed world point.
    Ref<Transform> ref(&transform);
    return StartProperty<Vec3>(
        transform, [ref] { return ref->localPosition(); },
        [ref](Vec3 position) { ref->setLocalPosition(position); }, to, seconds);
}

Tween MoveX(Transform& transform, float to, float seconds) {
    // The last argument picks the space: false for world, true for the Local variants.
    return MoveAxis(transform, 0, to, seconds, false);
}
Tween MoveY(Transform& transform, float to, float seconds) {
    return MoveAxis(transform, 1, to, seconds, false);
}
Tween MoveZ(Transform& transform, float to, float seconds) {
    return MoveAxis(transform, 2, to, seconds, false);
}
Tween MoveLocalX(Transform& transform, float to, float seconds) {
    return MoveAxis(transform, 0, to, seconds, true);
}
Tween MoveLocalY(Transform& transform, float to, float seconds) {
    return MoveAxis(transform, 1, to, seconds, true);
}
Tween MoveLocalZ(Transform& transform, float to, float seconds) {
    return MoveAxis(transform, 2, to, seconds, true);
}

Tween Rotate(Transform& transform, Vec3 degrees, float seconds, RotateMode mode) {
    return Turn(transform, degrees, seconds, mode, false);
}

Tween RotateLocal(Transform& transform, Vec3 degrees, float seconds, RotateMode mode) {
    return Turn(transform, degrees, seconds, mode, true);
}

Tween Scale(Transform& transform, Vec3 to, float seconds) {
    Ref<Transform> ref(&transform);
    return StartProperty<Vec3>(
        transform, [ref] { return ref->localScale(); },
        [ref](Vec3 scale) { ref->setLocalScale(scale); }, to, seconds);
}

Tween Scale(Transform& transform, float to, float seconds) {
    return Scale(transform, Vec3(to), seconds);
}

// `target` is what the tween is tied to and is not passed to the accessors, which alone decide
// what is read and written. Whatever they capture by reference must stay valid as long as the
// tween lives.
Tween To(Object& target, std::function<float()> get, std::function<void(float)> set, float to,
         float seconds) {
    return StartProperty(target, std::move(get), std::move(set), to, seconds);
}

Tween To(Object& target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
         float seconds) {
    return StartProperty(target, std::move(get), std::move(set), to, seconds);
}

Tween To(Object& target, std::function<Color()> get, std::function<void(Color)> set, Color to,
         float seconds) {
    return StartProperty(target, std::move(get), std::move(set), to, seconds);
}

Tween DelayedCall(Object& target, float seconds, std::function<void()> fn) {
    // The wait is an ordinary tween on `target` without a driver, so IsTweening and Kill for that
    // object take it into account.
    Tween call = Start(target, nullptr, seconds);
    call.SetEase(Ease::Linear);
    return call.OnComplete(std::move(fn));
}

// The sequence starts out empty. Fill it before it starts, since Editable refuses changes
// afterwards.
Sequence NewSequence(Object* target) {
    auto core = std::make_unique<SequenceTween>();
    core->target = detail::TargetWatch(target);
    return Sequence(System().Add(std::move(core)));
}

int Kill(const Object& target, bool complete) {
    TweenSystem* system = TweenSystem::Find();
    // Without a tween system nothing can be running, so the count is 0 and no system is requested
    // from the engine.
    return system ? system->KillTweensOf(target.id(), complete) : 0;
}

bool IsTweening(const Object& target) {
    const TweenSystem* system = TweenSystem::Find();
    return system && system->IsTweening(target.id());
}

void KillAll() {
    if (TweenSystem* system = TweenSystem::Find())
        system->KillAll();
}

}  // namespace Tweens

}  // namespace rs
