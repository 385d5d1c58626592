/*
 * Builds state graphs that characters share and steps one machine per character through them. The
 * builder calls turn names into positions in the graph's vectors at once, so states and parameters
 * have to be added before the transitions that name them; mistakes are logged and leave the graph
 * usable. SetController copies the parameters' initial values into values_ at those same
 * positions. Each frame AnimatorSystem::Animate calls Advance, which fires due events through
 * Fire, then picks a transition with Passes and switches with Enter. The counter entries_ ties
 * these together: Fire compares it around a handler call to learn that the state was entered anew.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/time.h"

namespace rs {
namespace {

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
        case AnimatorParameterType::Float:
            return "float";
    }
    return "?";
}

// How often the clip passes `at` seconds while its time goes from `from` (not
// counted) to `to`: once at most for a clip that plays once, once a loop for a
// looping one.
long Crossings(const AnimatorState& state, float at, float from, float to) {
    // A looping clip of length 0 is counted like one that plays once, because the division below
    // needs a length above 0.
    bool loops = state.loop && state.length > 0;
    auto reached = [&](float time) -> long {
        if (time < at)
            return 0;
        // How many times the point has been reached since the state began. For a 2 s loop with
        // `at` 0.5, time 4.6 gives floor(4.1 / 2) + 1 = 3: the passes at 0.5, 2.5 and 4.5.
        return loops ? static_cast<long>(std::floor((time - at) / state.length)) + 1 : 1;
    };
    // A step starting exactly on `at` has that pass in both counts, so a point one frame ends on
    // is not counted again by the next. This also leaves an event at time 0 out of the first step,
    // which is why Advance fires it separately.
    return reached(to) - reached(from);
}

}  // namespace

// --- the graph ---

void AnimatorController::AddParameter(AnimatorParameter parameter) {
    if (FindParameter(parameter.name) >= 0) {
        Log::Error("animator graph '" + name_ + "': parameter '" + parameter.name +
                   "' is declared twice; the second is ignored");
        return;
    }
    // The position in this vector identifies the parameter: conditions store it, and each
    // Animator's values_ follows the same order.
    parameters_.push_back(std::move(parameter));
}

void AnimatorController::AddBool(std::string name, bool initial) {
    AddParameter({std::move(name), AnimatorParameterType::Bool, initial, 0});
}

void AnimatorController::AddTrigger(std::string name) {
    AddParameter({std::move(name), AnimatorParameterType::Trigger, false, 0});
}

void AnimatorController::AddFloat(std::string name, float initial) {
    AddParameter({std::move(name), AnimatorParameterType::Float, false, initial});
}

AnimatorController::StateBuilder AnimatorController::AddState(std::string name, float length,
                                                              bool loop) {
    if (FindState(name) >= 0) {
        Log::Error("animator graph '" + name_ + "': state '" + name +
                   "' is added twice; the second is ignored");
        // With index -1 the Event calls chained on a rejected state do nothing, instead of adding
        // events to the state that already has the name.
        return StateBuilder(*this, -1);
    }
    // Written as a negation so that NaN, which fails every comparison, is also taken as 0.
    if (!(length >= 0)) {
        Log::Error("animator graph '" + name_ + "': state '" + name + "' has length " +
                   std::to_string(length) + "; a clip cannot be shorter than 0, it is taken as 0");
        length = 0;
    }
    states_.push_back({std::move(name), length, loop, {}});
    if (defaultState_ < 0)
        defaultState_ = 0;
    return StateBuilder(*this, static_cast<int>(states_.size()) - 1);
}

AnimatorController::StateBuilder& AnimatorController::StateBuilder::Event(float time,
                                                                          std::string handler) {
    if (state_ < 0)
        return *this;
    // Found by index on each call: a builder may be kept while further AddState calls move the
    // states in memory.
    AnimatorState& state = controller_.states_[static_cast<size_t>(state_)];
    // NaN is refused here too. A time equal to the clip's length is accepted, since the step that
    // reaches the end counts it.
    if (!(time >= 0) || time > state.length) {
        Log::Error("animator graph '" + controller_.name_ + "': event '" + handler + "' at " +
                   std::to_string(time) + " s is outside the " + std::to_string(state.length) +
                   " s clip of state '" + state.name + "' and would never fire; it is ignored");
        return *this;
    }
    // Keeps the events sorted by time, with equal times in the order added. Advance relies on this
    // when it stops at the first event later than 0.
    auto at = std::upper_bound(state.events.begin(), state.events.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    state.events.insert(at, {time, std::move(handler)});
    return *this;
}

AnimatorController::TransitionBuilder AnimatorController::AddTransitionFrom(
    int from, std::string_view fromName, std::string_view to) {
    AnimatorTransition transition;
    transition.from = from;
    transition.to = FindState(to);
    if (transition.to < 0 || from == kUnknownState) {
        Log::Error("animator graph '" + name_ + "': a transition from '" + std::string(fromName) +
                   "' to '" + std::string(to) +
                   "' names a state that was not added; it never fires");
        // The transition is stored even when broken, so the builder returned below has a valid
        // index and chained conditions still work on it. Passes turns it down before it looks at
        // anything else.
        transition.broken = true;
    }
    transitions_.push_back(std::move(transition));
    return TransitionBuilder(*this, static_cast<int>(transitions_.size()) - 1);
}

AnimatorController::TransitionBuilder AnimatorController::AddTransition(std::string_view from,
                                                                        std::string_view to) {
    // FindState's -1 has the same value as kAnyState, so passing it on unchanged would turn a
    // misspelt source into a transition from any state.
    int found = FindState(from);
    return AddTransitionFrom(found < 0 ? kUnknownState : found, from, to);
}

AnimatorController::TransitionBuilder AnimatorController::AddTransitionFromAnyState(
    std::string_view to) {
    return AddTransitionFrom(AnimatorTransition::kAnyState, "any state", to);
}

// The name is looked up at once, so the state has to be added before this call.
void AnimatorController::SetDefaultState(std::string_view state) {
    int found = FindState(state);
    if (found < 0) {
        Log::Error("animator graph '" + name_ + "': default state '" + std::string(state) +
                   "' was not added; the first state stays the default");
        return;
    }
    defaultState_ = found;
}

int AnimatorController::FindState(std::string_view state) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == state)
            return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameter) const {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == parameter)
            return static_cast<int>(i);
    }
    return -1;
}

void AnimatorController::TransitionBuilder::AddCondition(std::string_view parameter,
                                                         AnimatorParameterType type,
                                                         AnimatorCondition condition) {
    AnimatorTransition& transition = controller_.transitions_[static_cast<size_t>(transition_)];
    // The type must match exactly: WhenBool on a trigger breaks the transition, although GetBool
    // can read a trigger.
    condition.parameter = controller_.FindParameter(parameter);
    if (condition.parameter < 0 ||
        controller_.parameters_[static_cast<size_t>(condition.parameter)].type != type) {
        Log::Error("animator graph '" + controller_.name_ + "': a transition tests " +
                   TypeName(type) + " parameter '" + std::string(parameter) +
                   "', which is not declared as one; the transition never fires");
        // Breaks the whole transition rather than dropping the one condition; without it the
        // transition would be easier to pass and could fire when it was meant to wait.
        transition.broken = true;
        return;
    }
    transition.conditions.push_back(condition);
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::WhenBool(
    std::string_view parameter, bool value) {
    AnimatorCondition condition;
    condition.test = AnimatorCondition::Test::BoolIs;
    condition.flag = value;
    AddCondition(parameter, AnimatorParameterType::Bool, condition);
    return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::WhenTrigger(
    std::string_view parameter) {
    AnimatorCondition condition;
    condition.test = AnimatorCondition::Test::TriggerSet;
    AddCondition(parameter, AnimatorParameterType::Trigger, condition);
    return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::WhenFloatAbove(
    std::string_view parameter, float threshold) {
    AnimatorCondition condition;
    condition.test = AnimatorCondition::Test::FloatAbove;
    condition.threshold = threshold;
    AddCondition(parameter, AnimatorParameterType::Float, condition);
    return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::WhenFloatBelow(
    std::string_view parameter, float threshold) {
    AnimatorCondition condition;
    condition.test = AnimatorCondition::Test::FloatBelow;
    condition.threshold = threshold;
    AddCondition(parameter, AnimatorParameterType::Float, condition);
    return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::AtExitTime(
    float exitTime) {
    AnimatorTransition& transition = controller_.transitions_[static_cast<size_t>(transition_)];
    transition.atExitTime = true;
    // Negative fractions become 0. Values above 1 are kept: 1.5 on a 2 s clip means 3 s after the
    // state was entered.
    transition.exitTime = std::max(0.0f, exitTime);
    return *this;
}

// --- one character's machine ---

Animator::Animator() = default;

// Restarts the machine on another graph, or stops it when given null. The event handlers stay
// registered. Parameters have to be in the graph before this call, because values_ gets its size
// only here.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    state_ = -1;
    time_ = 0;
    entered_ = false;
    // Counted here as well as in Enter, so a handler that sets null or a graph without states
    // still ends the frame in Fire.
    ++entries_;
    if (!controller_)
        return;
    for (const AnimatorParameter& parameter : controller_->parameters()) {
        values_.push_back({parameter.initialFlag, parameter.initialNumber});
    }
    if (controller_->defaultState() >= 0)
        Enter(controller_->defaultState());
}

// Logs each distinct message once per animator, so a wrong name used every frame does not flood
// the log. warned_ is mutable because const readers such as GetFloat also report through here.
void Animator::Warn(const std::string& message) const {
    if (std::find(warned_.begin(), warned_.end(), message) != warned_.end())
        return;
    warned_.push_back(message);
    Log::Warning("Animator on '" + gameObject().name() + "' (" +
                 (controller_ ? controller_->name() : std::string("no graph")) + "): " + message);
}

int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
    int index = controller_ ? controller_->FindParameter(name) : -1;
    if (index >= 0) {
        AnimatorParameterType declared = controller_->parameters()[static_cast<size_t>(index)].type;
        // Lets GetBool read a trigger. The exception goes one way: SetTrigger on a bool is
        // refused.
        bool readsAsBool =
            type == AnimatorParameterType::Bool && declared == AnimatorParameterType::Trigger;
        if (declared == type || readsAsBool)
            return index;
    }
    Warn(std::string("no ") + TypeName(type) + " parameter '" + std::string(name) + "'");
    return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
    // Does its own lookup instead of calling Parameter, which would accept a trigger as a bool and
    // let SetBool set it.
    int index = controller_ ? controller_->FindParameter(name) : -1;
    if (index >= 0 &&
        controller_->parameters()[static_cast<size_t>(index)].type != AnimatorParameterType::Bool) {
        index = -1;
    }
    if (index < 0) {
        Warn("no bool parameter '" + std::string(name) + "'");
        return;
    }
    values_[static_cast<size_t>(index)].flag = value;
}

bool Animator::GetBool(std::string_view name) const {
    int index = Parameter(name, AnimatorParameterType::Bool);
    return index >= 0 && values_[static_cast<size_t>(index)].flag;
}

// The trigger stays set across frames until a transition that tests it is taken, ResetTrigger
// clears it or another graph is set.
void Animator::SetTrigger(std::string_view name) {
    int index = Parameter(name, AnimatorParameterType::Trigger);
    if (index >= 0)
        values_[static_cast<size_t>(index)].flag = true;
}

void Animator::ResetTrigger(std::string_view name) {
    int index = Parameter(name, AnimatorParameterType::Trigger);
    if (index >= 0)
        values_[static_cast<size_t>(index)].flag = false;
}

void Animator::SetFloat(std::string_view name, float value) {
    int index = Parameter(name, AnimatorParameterType::Float);
    if (index >= 0)
        values_[static_cast<size_t>(index)].number = value;
}

float Animator::GetFloat(std::string_view name) const {
    int index = Parameter(name, AnimatorParameterType::Float);
    return index >= 0 ? values_[static_cast<size_t>(index)].number : 0.0f;
}

void Animator::Play(std::string_view state) {
    int index = controller_ ? controller_->FindState(state) : -1;
    if (index < 0) {
        Warn("no state '" + std::string(state) + "' to play");
        return;
    }
    // Playing the current state restarts it. The events at time 0 are not fired here but by the
    // next Advance that moves time.
    Enter(index);
}

const std::string& Animator::currentStateName() const {
    // The result is a reference, so the empty answer needs a string that outlives the call.
    static const std::string kNone;
    if (!controller_ || state_ < 0)
        return kNone;
    return controller_->states()[static_cast<size_t>(state_)].name;
}

float Animator::normalizedTime() const {
    if (!controller_ || state_ < 0)
        return 0;
    float length = controller_->states()[static_cast<size_t>(state_)].length;
    // Not clamped or wrapped: a time of 3 s in a 2 s clip gives 1.5, for looping clips and others
    // alike.
    return length > 0 ? time_ / length : 1.0f;
}

void Animator::AddEventHandler(std::string name, std::function<void()> handler) {
    for (Handler& existing : handlers_) {
        if (existing.name == name) {
            existing.call = std::move(handler);
            return;
        }
    }
    handlers_.push_back({std::move(name), std::move(handler)});
}

void Animator::RemoveEventHandler(std::string_view name) {
    std::erase_if(handlers_, [name](const Handler& h) { return h.name == name; });
}

void Animator::Enter(int state) {
    state_ = state;
    time_ = 0;
    entered_ = true;
    ++entries_;
}

// Returns whether the frame may go on. A missing or empty handler only warns and counts as going
// on, so the remaining events still fire.
bool Animator::Fire(const std::string& handler) {
    auto found = std::find_if(handlers_.begin(), handlers_.end(),
                              [&](const Handler& h) { return h.name == handler; });
    if (found == handlers_.end() || !found->call) {
        Warn("no handler for the event '" + handler + "' of state '" + currentStateName() + "'");
        return true;
    }
    // A copy: the handler may replace or remove itself.
    std::function<void()> call = found->call;
    // Comparing entries_ rather than state_ also notices a handler that plays the current state
    // again, which leaves the index the same but sets the time back to 0.
    uint64_t entriesBefore = entries_;
    call();
    return entries_ == entriesBefore && isActiveAndEnabled();
}

bool Animator::FireEvents(float from, float to) {
    const AnimatorState& state = controller_->states()[static_cast<size_t>(state_)];
    for (const AnimationEvent& event : state.events) {
        // A long step can pass an event several times: 1 s at speed 3 on a looping 1 s clip calls
        // its handler three times.
        for (long n = Crossings(state, event.time, from, to); n > 0; --n) {
            // Leaves at once without touching `state` or `event` again, as the handler may have
            // replaced the graph that holds them.
            if (!Fire(event.handler))
                return false;
        }
    }
    return true;
}

bool Animator::Passes(const AnimatorTransition& transition, float from, float to) const {
    if (transition.broken)
        return false;
    // A transition from any state is skipped while its target is the current state; otherwise one
    // whose conditions stay true would restart that state every frame.
    if (transition.from == AnimatorTransition::kAnyState ? transition.to == state_
                                                         : transition.from != state_) {
        return false;
    }
    if (transition.atExitTime) {
        const AnimatorState& state = controller_->states()[static_cast<size_t>(state_)];
        float at = transition.exitTime * state.length;
        // A looping clip must pass the point during this very step. A clip that plays once only
        // has to be at or beyond it, so a condition that turns true later can still take the
        // transition.
        bool passed =
            state.loop && state.length > 0 ? Crossings(state, at, from, to) > 0 : to >= at;
        if (!passed)
            return false;
    }
    for (const AnimatorCondition& condition : transition.conditions) {
        const Value& value = values_[static_cast<size_t>(condition.parameter)];
        switch (condition.test) {
            case AnimatorCondition::Test::BoolIs:
                if (value.flag != condition.flag)
                    return false;
                break;
            case AnimatorCondition::Test::TriggerSet:
                if (!value.flag)
                    return false;
                break;
            case AnimatorCondition::Test::FloatAbove:
                // Strictly above, and strictly below in the next case: a value equal to the
                // threshold passes neither, nor does NaN.
                if (!(value.number > condition.threshold))
                    return false;
                break;
            case AnimatorCondition::Test::FloatBelow:
                if (!(value.number < condition.threshold))
                    return false;
                break;
        }
    }
    return true;
}

void Animator::Advance(float dt) {
    dt *= speed;
    // A step that is 0, negative or NaN does nothing at all, so while time stands still neither
    // events fire nor transitions are taken, even with a trigger set.
    if (!controller_ || state_ < 0 || !(dt > 0))
        return;
    // A handler that hands this animator another graph changes its state's count, and the frame
    // is over for it as soon as that handler returns (Fire says so), so the graph read here lives
    // through every use below without a count of its own.
    const AnimatorController* graph = controller_.get();

    if (entered_) {
        // Cleared before the handlers run: if one calls Play, Enter sets it again and the new
        // state's events at time 0 stay due for the next Advance.
        entered_ = false;
        for (const AnimationEvent& event : graph->states()[static_cast<size_t>(state_)].events) {
            if (event.time > 0)
                break;
            if (!Fire(event.handler))
                return;
        }
    }
    float from = time_;
    // Moved on before the events fire, so a handler that reads stateTime sees the time at the end
    // of this step.
    time_ += dt;
    if (!FireEvents(from, time_))
        return;

    auto consider = [&](bool fromAnyState) {
        for (const AnimatorTransition& transition : graph->transitions()) {
            if ((transition.from == AnimatorTransition::kAnyState) != fromAnyState)
                continue;
            // Conditions are tested after the events, so a parameter set by a handler in this step
            // already counts here.
            if (!Passes(transition, from, time_))
                continue;
            for (const AnimatorCondition& condition : transition.conditions) {
                if (condition.test == AnimatorCondition::Test::TriggerSet) {
                    // Only the transition being taken clears triggers; one that tested a trigger
                    // but failed another condition leaves it set for later.
                    values_[static_cast<size_t>(condition.parameter)].flag = false;
                }
            }
            // Time left over beyond the exit point is not carried along: the new state starts at
            // 0.
            Enter(transition.to);
            return true;
        }
        return false;
    };
    if (!consider(true))
        consider(false);
}

// Enabling touches only the system's list. State, time and parameter values are kept while
// disabled, so the machine resumes where it stopped.
void Animator::OnEnable() {
    Engine::Current().System<AnimatorSystem>().Register(*this);
}

void Animator::OnDisable() {
    // Unlike OnEnable, this allows for the system not being found, and then there is no list to
    // leave.
    if (auto* system = Engine::Current().FindSystem<AnimatorSystem>())
        system->Unregister(*this);
}

// --- the frame hook ---

void AnimatorSystem::Register(Animator& animator) {
    animators_.emplace_back(&animator);
}

void AnimatorSystem::Unregister(Animator& animator) {
    for (Ref<Animator>& entry : animators_) {
        if (entry == &animator) {
            // Emptied rather than erased, because a handler may disable an animator while Animate
            // walks the list; erasing would shift later entries and make the loop skip one.
            entry.reset();
            holes_ = true;
        }
    }
}

void AnimatorSystem::Animate() {
    float dt = Time::deltaTime();
    // By index: a handler may enable another animator, which joins the list.
    for (size_t i = 0; i < animators_.size(); ++i) {
        // Advance runs on the animator's own pointer, not on a reference to the list entry, since
        // an animator enabled by a handler may make the vector move its entries.
        if (Animator* animator = animators_[i].get())
            animator->Advance(dt);
    }
    // Empty entries are removed only once the walk is over, and the whole list is scanned only
    // when Unregister has emptied one.
    if (holes_) {
        std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
        holes_ = false;
    }
}

}  // namespace rs
