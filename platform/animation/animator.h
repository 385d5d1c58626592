#pragma once
// Character state machines: the driver (drive, get out, stand, get in), the
// shopper (walk, idle, pick up, hold out payment), the box (closed, opened).
//
// An AnimatorController is the graph of one kind of character, built once in
// code and shared by every character of that kind: parameters (bool, trigger,
// float), states (a clip length in seconds, looping or not), transitions between
// them on conditions, and events at given times of a state's clip that call a
// handler by name. An Animator runs one character's copy: its own parameter
// values, current state and time. It only runs the machine; what moves on
// screen (a door swinging open) is done by the game in its event handlers.
//
//   auto box = std::make_shared<AnimatorController>("Box");
//   box->AddTrigger("Open");
//   box->AddState("Closed", 0, false);
//   box->AddState("Opened", 0.5f, false).Event(0.0f, "LidOpening");
//   box->AddTransition("Closed", "Opened").WhenTrigger("Open");
//   animator.SetController(box);
//   animator.AddEventHandler("LidOpening", [&] { ... });
//
// Each frame (after the updates) the current state's time advances by the game
// time (nothing moves at time scale 0), the events passed fire, then the first
// transition whose conditions hold is taken: transitions from any state first,
// then the state's own, each in the order added; at most one per frame. A
// transition that fires consumes the triggers it tested. An "at exit time"
// transition waits for the clip's end (or its exitTime fraction): on a looping
// clip it can fire each time a loop passes that point, on a clip that plays
// once any time after it. Events at time 0 fire on the first frame in the state;
// on a looping clip every event fires once per loop.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/behaviour.h"
#include "platform/engine.h"

namespace rs {

enum class AnimatorParameterType { Bool, Trigger, Float };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type;
    bool initialFlag = false;
    float initialNumber = 0;
};

struct AnimatorCondition {
    enum class Test { BoolIs, TriggerSet, FloatAbove, FloatBelow };
    int parameter = -1;
    Test test = Test::BoolIs;
    bool flag = false;    // for BoolIs
    float threshold = 0;  // for FloatAbove / FloatBelow
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = -1;
    std::vector<AnimatorCondition> conditions;
    bool atExitTime = false;
    float exitTime = 1.0f;  // a fraction of the clip
    bool broken = false;    // named something that does not exist; never fires
};

struct AnimationEvent {
    float time = 0;  // seconds into the clip
    std::string handler;
};

struct AnimatorState {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimationEvent> events;
};

class AnimatorController {
  public:
    class StateBuilder {
      public:
        // Calls the handler named `handler` when the clip reaches `time` seconds.
        StateBuilder& Event(float time, std::string handler);

      private:
        friend class AnimatorController;
        StateBuilder(AnimatorController& controller, int state)
            : controller_(controller), state_(state) {}
        AnimatorController& controller_;
        int state_;
    };

    class TransitionBuilder {
      public:
        TransitionBuilder& WhenBool(std::string_view parameter, bool value);
        TransitionBuilder& WhenTrigger(std::string_view parameter);
        TransitionBuilder& WhenFloatAbove(std::string_view parameter, float threshold);
        TransitionBuilder& WhenFloatBelow(std::string_view parameter, float threshold);
        TransitionBuilder& AtExitTime(float exitTime = 1.0f);

      private:
        friend class AnimatorController;
        TransitionBuilder(AnimatorController& controller, int transition)
            : controller_(controller), transition_(transition) {}
        void AddCondition(std::string_view parameter, AnimatorParameterType type,
                          AnimatorCondition condition);
        AnimatorController& controller_;
        int transition_;
    };

    // The name appears in the messages about the graph ("Driver", "Shopper").
    explicit AnimatorController(std::string name) : name_(std::move(name)) {}

    void AddBool(std::string name, bool initial = false);
    void AddTrigger(std::string name);
    void AddFloat(std::string name, float initial = 0);
    // The first state added is where a character starts, unless SetDefaultState says otherwise.
    StateBuilder AddState(std::string name, float length, bool loop);
    TransitionBuilder AddTransition(std::string_view from, std::string_view to);
    TransitionBuilder AddTransitionFromAnyState(std::string_view to);
    void SetDefaultState(std::string_view state);

    const std::string& name() const { return name_; }
    int FindState(std::string_view state) const;
    int FindParameter(std::string_view parameter) const;
    int defaultState() const { return defaultState_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }

  private:
    // A transition's source that was not found (kAnyState is -1, as FindState's "none").
    static constexpr int kUnknownState = -2;
    void AddParameter(AnimatorParameter parameter);
    TransitionBuilder AddTransitionFrom(int from, std::string_view fromName, std::string_view to);

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    int defaultState_ = -1;
};

class Animator final : public Behaviour {
  public:
    Animator();

    // Starts the character in the controller's default state with its parameters
    // at their initial values.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // Plays the clips faster (2) or slower (0.5).
    float speed = 1.0f;

    void SetBool(std::string_view name, bool value);
    // Reads bools, and triggers (set and not yet consumed).
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    // Jumps to a state at once, its clip from the start.
    void Play(std::string_view state);

    // Empty when there is no controller.
    const std::string& currentStateName() const;
    bool IsInState(std::string_view state) const { return currentStateName() == state; }
    // Seconds into the current state's clip.
    float stateTime() const { return time_; }
    // The clip's progress: 1 at its end, past 1 after (1.5: half-way through a
    // loop's second round). A clip of no length reads 1.
    float normalizedTime() const;

    // The operation the clip's events with this name call; replaces an earlier one.
    void AddEventHandler(std::string name, std::function<void()> handler);
    void RemoveEventHandler(std::string_view name);

    // Runs the machine for `dt` seconds of game time; the engine calls it each frame.
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Value {
        bool flag = false;
        float number = 0;
    };
    struct Handler {
        std::string name;
        std::function<void()> call;
    };

    int Parameter(std::string_view name, AnimatorParameterType type) const;
    void Enter(int state);
    // Fires the events of the current state between two clip times; false when
    // a handler left the state (or stopped the animator) and the frame is over.
    bool FireEvents(float from, float to);
    bool Fire(const std::string& handler);
    bool Passes(const AnimatorTransition& transition, float from, float to) const;
    void Warn(const std::string& message) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<Handler> handlers_;
    int state_ = -1;
    float time_ = 0;
    bool entered_ = false;  // the state's time-0 events are due
    uint64_t entries_ = 0;  // counts state changes, so a handler's Play is noticed
    mutable std::vector<std::string> warned_;
};

// Advances every enabled animator once a frame, after the updates and routines.
class AnimatorSystem final : public EngineSystem {
  public:
    void Register(Animator& animator);
    void Unregister(Animator& animator);
    void Animate() override;

  private:
    std::vector<Ref<Animator>> animators_;
    bool holes_ = false;
};

}  // namespace rs
