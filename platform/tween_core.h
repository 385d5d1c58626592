#pragma once
// The inside of a tween, shared by single value animations and sequences: the
// clock of one animation (delay, loops, yo-yo), its callbacks, and the rule that
// it never touches a target that is gone. Game code uses the handles in
// platform/tween.h; only the tween system and its handles see these classes.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/object.h"
#include "platform/tween_ease.h"

namespace rs {

enum class LoopType {
    Restart,      // every loop starts again from the start value
    Yoyo,         // odd loops play backwards, so two loops go there and back
    Incremental,  // every loop carries on from where the previous one ended
};

namespace detail {

// Float sums of frame times land a hair under a duration they should reach
// (24 frames of 1/60 s against 0.4 s); within this much the time counts as reached.
inline constexpr double kTweenTimeTolerance = 1e-6;

// Whether an object is alive and not on its way out this frame (its GameObject,
// or any parent of it, marked for destruction counts as on its way out).
class TargetWatch {
  public:
    TargetWatch() = default;
    explicit TargetWatch(Object* target);
    bool IsSet() const { return !id_.IsNull(); }
    bool IsAlive() const;
    ObjectId id() const { return id_; }
    // The target itself, or the GameObject a component target sits on.
    bool Matches(ObjectId id) const { return !id.IsNull() && (id_ == id || owner_ == id); }

  private:
    enum class Kind { Plain, Component, GameObject };
    ObjectId id_;
    ObjectId owner_;
    Kind kind_ = Kind::Plain;
};

// Reads and writes the one value a single tween animates.
class TweenDriver {
  public:
    virtual ~TweenDriver() = default;
    // Takes the start value from the target.
    virtual void Capture() = 0;
    // Writes the value at eased progress `share` (0 start, 1 end; beyond for overshoots).
    virtual void Apply(float share) = 0;
    // Moves start and end on by one leg, for incremental loops. `reversed` is set
    // for a From() tween, whose start and end are shown the other way round.
    virtual void Advance(bool reversed) = 0;
};

class TweenCore {
  public:
    virtual ~TweenCore() = default;

    // --- settings ---
    TargetWatch target;
    float duration = 0;  // of one loop; a sequence works out its own
    float delay = 0;
    int loops = 1;  // -1 loops for ever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = kBackOvershoot;
    bool unscaled = false;
    bool paused = false;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete;

    // --- state ---
    TweenCore* parent = nullptr;  // the sequence this tween plays in
    bool started = false;         // start values are taken
    bool delayDone = false;
    bool finished = false;  // the last loop ended (reset when a sequence replays it)
    bool killed = false;    // off the system's list at the end of the step
    double delayElapsed = 0;
    double position = 0;  // seconds played since the delay ended
    int64_t completedLoops = 0;
    uint32_t slot = 0;

    bool infinite() const { return loops < 0; }
    TweenCore& Root();
    const TweenCore& Root() const;
    // Neither killed nor with a target gone.
    bool IsAlive() const;
    // The seconds of one loop.
    virtual double LoopDuration() const { return duration; }
    // Delay and every loop, as a sequence lays it out.
    double TotalDuration() const;
    // Every target this tween (and any tween inside it) animates is alive.
    virtual bool TargetsAlive() const;
    virtual bool Animates(ObjectId id) const { return target.Matches(id); }
    virtual void ForEachNested(const std::function<void(TweenCore&)>& /*visit*/) {}

    // Plays up to `seconds` past the delay, running every callback due on the way.
    // Returns whether the tween is still alive afterwards.
    bool Goto(double seconds);
    // Shows the state at `seconds` past the delay without running callbacks
    // (a sequence winding back).
    void Seek(double seconds);
    // Runs a callback unless the tween died; false once it is dead (possibly by the callback).
    bool Run(std::function<void()>& callback);

  protected:
    // Takes the start values, when the tween first plays.
    virtual void Begin() = 0;
    // Shows loop `loop` at progress `t` (0..1 of the loop).
    virtual void Render(int64_t loop, double t, bool runCallbacks) = 0;
    // Another loop begins.
    virtual void NewLoop(int64_t loop) = 0;
    bool PlaysBackwards(int64_t loop) const { return loopType == LoopType::Yoyo && loop % 2 == 1; }
};

// One value on one target.
class ValueTween final : public TweenCore {
  public:
    explicit ValueTween(std::unique_ptr<TweenDriver> driver) : driver_(std::move(driver)) {}
    // Plays from the given end value to the value the target has now.
    bool MakeFrom();
    bool reversed() const { return reversed_; }

  private:
    void Begin() override;
    void Render(int64_t loop, double t, bool runCallbacks) override;
    void NewLoop(int64_t loop) override;

    std::unique_ptr<TweenDriver> driver_;  // null for a delayed call
    bool captured_ = false;
    bool reversed_ = false;
};

// Tweens and callbacks laid out on one timeline.
class SequenceTween final : public TweenCore {
  public:
    SequenceTween() { ease = Ease::Linear; }

    // Each returns false (and changes nothing) when it cannot take the tween.
    bool Place(TweenCore& tween, double at);
    void PlaceCallback(std::function<void()> callback, double at);
    void Extend(double seconds) { length_ += seconds; }
    double length() const { return length_; }
    double lastStart() const { return lastStart_; }

    double LoopDuration() const override { return length_; }
    bool TargetsAlive() const override;
    bool Animates(ObjectId id) const override;
    void ForEachNested(const std::function<void(TweenCore&)>& visit) override;

  private:
    struct Item {
        double start = 0;
        double length = 0;
        TweenCore* tween = nullptr;  // owned by the tween system
        std::function<void()> callback;
    };
    void Insert(Item item);
    void Begin() override;
    void Render(int64_t loop, double t, bool runCallbacks) override;
    void NewLoop(int64_t loop) override;
    void PlayForward(double to, bool runCallbacks);
    void WindBack(double to);

    std::vector<Item> items_;  // by start time, then in the order they were added
    double length_ = 0;
    double lastStart_ = 0;
    // Where the play head is on the timeline; below 0 before anything played.
    double cursor_ = -1;
};

}  // namespace detail
}  // namespace rs
