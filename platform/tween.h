#pragma once
// Value animations ("tweens"): levers turning, badges popping, gauges filling,
// panels fading, coins flying to the HUD.
//
//   Tweens::Scale(badge.transform(), 1.2f, 0.25f).SetEase(Ease::OutBack);
//   Tweens::Rotate(lever, {0, 0, -40}, 0.3f).OnComplete([this] { PumpReady(); });
//   Tweens::Scale(marker, 0.9f, 0.4f).SetLoops(-1, LoopType::Yoyo);  // pulses for ever
//
// Any value of any object — for the UI, an image's fill or a panel's opacity:
//
//   Tweens::To(image, [&image] { return image.fill(); },
//              [&image](float fill) { image.setFill(fill); }, 0.75f, 0.5f);
//   Tweens::To(panel, [&panel] { return panel.alpha(); },
//              [&panel](float alpha) { panel.setAlpha(alpha); }, 0.0f, 0.2f)
//       .SetUnscaled(true);  // fades on the pause screen too
//
// There are overloads of To for float, Vec3 and Color. The getter and setter run
// only while the target is alive and not being destroyed, so they may capture the
// target by reference.
//
// The rules game code can rely on:
// - Every tween has a target object. Once the target (or its GameObject, or a
//   parent of that) is destroyed, the tween dies silently: no completion callback,
//   and it never touches the target again. Tweens of inactive objects still play.
// - The default ease is Ease::OutQuad (sequences: Ease::Linear).
// - The start value is read when the tween starts playing, after its delay, so a
//   tween made right after another one on the same value starts where that one
//   ends. From() plays from the given value back to the current one instead.
// - A tween made during a frame first moves in that frame's animation step (after
//   the updates, routines and delayed calls, before the late updates); one made by
//   a tween callback first moves in the next frame's.
// - At the end the value is exactly the end value (for a yo-yo with an even number
//   of loops, exactly the start value), and the completion callback runs in the
//   frame the played time reaches the duration. A 0 s tween completes in its first
//   step. A tween that loops for ever never completes.
// - Game time by default: frozen at time scale 0. SetUnscaled(true) (or
//   SetUpdate(true)) plays in real time, for the pause screen.
// - Handles are small values that name a tween; they stay safe to use after it
//   ended, when every call does nothing and IsActive() is false. Callbacks may
//   start tweens, kill any tween (their own too) and destroy objects.
// - A sequence dies when its own target (if it has one) or any target of a tween
//   in it is destroyed. Tweens placed in a sequence are played by the sequence:
//   their own Kill/Complete/Pause do nothing; control the sequence instead.
//   Inside a sequence a tween's loops may not be endless (they play once), and
//   incremental loops (of the sequence too) replay like Restart. Callbacks in a sequence run when
//   the play head passes them going forward (not on the way back of a yo-yo).

#include <functional>

#include "platform/color.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/tween_core.h"
#include "platform/tween_ease.h"
#include "platform/tween_system.h"

namespace rs {

class Transform;

enum class RotateMode {
    // The shortest way from the current rotation to the target one.
    Fast,
    // Counts the Euler angles literally from the current ones, so a turn to
    // current y - 360 spins once all the way round.
    FastBeyond360,
    // Adds the given Euler angles to the current rotation, about the object's own axes.
    LocalAxisAdd,
};

namespace detail {

// The part of every handle that does not depend on its kind.
class TweenHandleBase {
  public:
    TweenHandleBase() = default;
    explicit TweenHandleBase(TweenId id) : id_(id) {}

    TweenId id() const { return id_; }
    // Playing, paused or waiting out its delay; false once completed or killed.
    bool IsActive() const;
    bool IsPlaying() const;
    // Stops it where it is; with `complete`, plays it to its end first.
    void Kill(bool complete = false) const;
    // Jumps to the end now, running the callbacks due on the way (completion
    // included). Does nothing to a tween that loops for ever.
    void Complete() const;
    // Seconds of one loop.
    float Duration() const;

  protected:
    // The tween, if it is alive and not inside a sequence.
    TweenCore* Controllable(const char* what) const;
    // The tween, if it is alive and has not started playing.
    TweenCore* Unstarted(const char* what) const;
    TweenCore* Alive() const;
    void SetEaseOf(Ease ease, float overshoot) const;
    void SetDelayOf(float seconds) const;
    void SetLoopsOf(int count, LoopType type) const;
    void SetUnscaledOf(bool unscaled) const;
    void SetPausedOf(bool paused) const;
    void SetCallback(std::function<void()> TweenCore::*slot, std::function<void()> fn) const;

    TweenId id_;
};

}  // namespace detail

// The settings and controls every tween handle has; each setting returns the
// handle again so settings chain.
template <class Self>
class TweenSettings : public detail::TweenHandleBase {
  public:
    using TweenHandleBase::TweenHandleBase;

    Self SetEase(Ease ease, float overshoot = kBackOvershoot) const {
        SetEaseOf(ease, overshoot);
        return self();
    }
    // Only before it starts.
    Self SetDelay(float seconds) const {
        SetDelayOf(seconds);
        return self();
    }
    // `count` -1 loops for ever. Only before it starts.
    Self SetLoops(int count, LoopType type = LoopType::Restart) const {
        SetLoopsOf(count, type);
        return self();
    }
    // true: real time, moving while the game is paused (time scale 0).
    Self SetUnscaled(bool unscaled = true) const {
        SetUnscaledOf(unscaled);
        return self();
    }
    Self SetUpdate(bool unscaled) const { return SetUnscaled(unscaled); }
    Self Pause() const {
        SetPausedOf(true);
        return self();
    }
    Self Play() const {
        SetPausedOf(false);
        return self();
    }

    // When it starts playing, after its delay.
    Self OnStart(std::function<void()> fn) const { return On(&detail::TweenCore::onStart, fn); }
    // After every step that moved it.
    Self OnUpdate(std::function<void()> fn) const { return On(&detail::TweenCore::onUpdate, fn); }
    // At the end of every loop.
    Self OnStepComplete(std::function<void()> fn) const {
        return On(&detail::TweenCore::onStepComplete, fn);
    }
    // After the last loop; never for a tween that loops for ever or one that was killed.
    Self OnComplete(std::function<void()> fn) const {
        return On(&detail::TweenCore::onComplete, fn);
    }

  private:
    Self self() const { return static_cast<const Self&>(*this); }
    Self On(std::function<void()> detail::TweenCore::*slot, std::function<void()>& fn) const {
        SetCallback(slot, std::move(fn));
        return self();
    }
};

class Tween : public TweenSettings<Tween> {
  public:
    using TweenSettings::TweenSettings;
    // Swaps the ends: the value jumps to the given end value now and plays back to
    // the value it had. Only before it starts.
    Tween From() const;
};

class Sequence : public TweenSettings<Sequence> {
  public:
    using TweenSettings::TweenSettings;

    // At the end of everything so far.
    Sequence Append(const Tween& tween) const;
    // At the same time as the tween or callback added last.
    Sequence Join(const Tween& tween) const;
    // At `seconds` from the start of the sequence.
    Sequence Insert(float seconds, const Tween& tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> callback) const;
    Sequence InsertCallback(float seconds, std::function<void()> callback) const;

    // A sequence plays inside another sequence like any tween.
    operator Tween() const { return Tween(id_); }

  private:
    detail::SequenceTween* Editable(const char* what) const;
};

namespace Tweens {

// Moves to a world position.
Tween Move(Transform& transform, Vec3 to, float seconds);
Tween MoveX(Transform& transform, float to, float seconds);
Tween MoveY(Transform& transform, float to, float seconds);
Tween MoveZ(Transform& transform, float to, float seconds);
// Moves to a position relative to the parent.
Tween MoveLocal(Transform& transform, Vec3 to, float seconds);
Tween MoveLocalX(Transform& transform, float to, float seconds);
Tween MoveLocalY(Transform& transform, float to, float seconds);
Tween MoveLocalZ(Transform& transform, float to, float seconds);

// Turns to world Euler angles (degrees; with LocalAxisAdd, by them).
Tween Rotate(Transform& transform, Vec3 degrees, float seconds, RotateMode mode = RotateMode::Fast);
// Turns to Euler angles relative to the parent.
Tween RotateLocal(Transform& transform, Vec3 degrees, float seconds,
                  RotateMode mode = RotateMode::Fast);

Tween Scale(Transform& transform, Vec3 to, float seconds);
Tween Scale(Transform& transform, float to, float seconds);

// Any value, read and written through `get` and `set`, owned by `target`.
Tween To(Object& target, std::function<float()> get, std::function<void(float)> set, float to,
         float seconds);
Tween To(Object& target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
         float seconds);
Tween To(Object& target, std::function<Color()> get, std::function<void(Color)> set, Color to,
         float seconds);

// Calls `fn` after `seconds` (as the tween's completion callback), unless the target is gone.
Tween DelayedCall(Object& target, float seconds, std::function<void()> fn);

// An empty sequence; with a target it also dies with that target.
Sequence NewSequence(Object* target = nullptr);

// Kills every tween of `target` (for a GameObject, of its components too, such as
// its transform) and every sequence with a tween of it; with `complete` they first
// jump to their ends, running their completion callbacks (those that loop for ever
// just stop). Returns how many were killed.
int Kill(const Object& target, bool complete = false);
// Whether any live tween animates `target` (or, for a GameObject, its components).
bool IsTweening(const Object& target);
// Every tween, at once, with no callbacks.
void KillAll();

}  // namespace Tweens

}  // namespace rs
