#pragma once
// The engine runs the frame: input, pending scene load, starts, fixed steps,
// updates, routines and delayed calls, value animations, late updates,
// end-of-frame routines, deferred destruction, store commit. Exactly one engine
// is current at a time; the static facades (Time, Input, Prefs, Destroy…) use it.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/math.h"
#include "platform/object_index.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace rs {

class Behaviour;
class Component;
class GameObject;
class Object;
class PrefsStore;
class Transform;

// A backend with a hook in the frame (physics, value animations, audio…).
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void FixedStep(float /*dt*/) {}
    // After routines and delayed calls, before the late updates.
    virtual void Animate() {}
    // Last thing of the frame, after destruction and the store commit.
    virtual void EndFrame() {}
    virtual void ComponentDestroyed(Component&) {}
    // An object's activity flipped (`changed` is that object; its children follow it), or
    // `changed` (an object or a component) was marked for destruction.
    virtual void ObjectsChanged(Object& /*changed*/) {}
    virtual void SceneLoaded(Scene&) {}
};

struct EngineOptions {
    // Every frame advances exactly `frameSeconds`, for repeatable runs.
    bool fixedFrameTime = false;
    double frameSeconds = 1.0 / 60.0;
    uint32_t seed = 1;
    // Store file; empty means an in-memory store.
    std::filesystem::path storeFile;
    int screenWidth = 1280;
    int screenHeight = 720;
};

class Engine {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();
    // A number no other engine of this process had: process-wide state that
    // belongs to one run of the game (a singleton's quitting flag) keys on it.
    uint64_t session() const { return session_; }

    // One frame; `realSeconds` is ignored in fixed-frame mode.
    void Frame(double realSeconds = 0);
    void RunFrames(int frames);
    // Runs frames until `seconds` of game time (or, with time scale 0, of real time) passed.
    void RunFor(double seconds);

    const EngineOptions& options() const { return options_; }
    Clock& clock() { return clock_; }
    SceneManager& scenes() { return scenes_; }
    RoutineScheduler& routines() { return routines_; }
    Input& input() { return input_; }
    PrefsStore& prefs() { return *prefs_; }
    ObjectIndex& index() { return index_; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);

    template <class S>
    S& System();
    template <class S>
    S* FindSystem() const;

    // Objects created while a build is open wake up (Awake, OnEnable) together
    // when the outermost build closes, after the builder wired their fields.
    class BuildScope {
      public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
    };

    // --- used by the object model ---
    void RegisterBehaviour(Behaviour& behaviour);
    void WakeIfReady(Behaviour& behaviour);
    void ActivationChanged(GameObject& object, bool nowActive);
    void EnabledChanged(Behaviour& behaviour);
    void MarkForDestroy(Object& target, double delay);
    void DestroyNow(GameObject& object);
    // Every object of the scene, at once (scene unload, shutdown).
    void DestroyAll(Scene& scene);
    void SceneLoaded(Scene& scene);

  private:
    void StartPending();
    void RunFixedSteps();
    // The behaviours that may take one of the three calls (the flag of Behaviour::skips_
    // that leaves one out), in the order they were added.
    template <class Fn>
    void ForEachRunningBehaviour(unsigned skip, Fn&& fn);
    template <class Fn>
    void ForEachSystem(Fn&& fn);
    void FlushDestroyed();
    void DestroyComponentNow(Component& component);
    void Retire(Behaviour& behaviour);
    void CloseBuild();

    EngineOptions options_;
    uint64_t session_;
    Engine* previous_;
    Clock clock_;
    Input input_;
    std::unique_ptr<PrefsStore> prefs_;
    PrefsStore* previousPrefs_ = nullptr;
    RoutineScheduler routines_;
    ObjectIndex index_;
    // In the order they were made, which is the order their hooks run in.
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    // The same systems at their type's slot (detail::SystemSlot), so finding one is an index.
    std::vector<EngineSystem*> systemAtSlot_;
    SceneManager scenes_;

    // Whether a behaviour takes its calls (started, enabled, on an active object, not being
    // destroyed) is kept beside it and changed where one of those changes. Each call keeps the
    // slots of the behaviours that took it when last looked at, in the order they were added,
    // and those that began to run since join it: the frame's walk goes over the hundred running
    // behaviours instead of the seven hundred idle ones.
    struct BehaviourSlot {
        Behaviour* behaviour;
        bool running;
        unsigned listed;  // the calls (Behaviour::skips_ flags) whose list holds this slot
    };
    struct Callees {
        std::vector<size_t> slots;
        std::vector<size_t> joining;
        std::vector<size_t> walked;  // the next list, made as the walk goes
    };
    // The calls a behaviour may leave out, as their Behaviour::skips_ flags.
    static constexpr unsigned kFrameCalls[] = {
        Behaviour::kSkipsFixedUpdate, Behaviour::kSkipsUpdate, Behaviour::kSkipsLateUpdate};
    void RunningChanged(Behaviour& behaviour);
    Callees& CalleesOf(unsigned skip);
    // Merges the joining slots in: those after `walkedUpTo` into what is left to walk, the others
    // into what was walked.
    void Join(Callees& callees, size_t next, std::optional<size_t> walkedUpTo);
    void ListRunningAgain();
    std::vector<BehaviourSlot> behaviours_;
    bool behaviourHoles_ = false;
    Callees fixedUpdates_, updates_, lateUpdates_;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<Ref<Behaviour>> pendingWake_;
    int buildDepth_ = 0;

    struct PendingDestroy {
        ObjectId id;
        double due;
    };
    std::vector<ObjectId> destroyQueue_;
    std::vector<PendingDestroy> delayedDestroy_;
    int screenWidth_;
    int screenHeight_;
};

namespace detail {
// A number of its own for each system type, handed out on the type's first lookup.
size_t NextSystemSlot();
template <class S>
size_t SystemSlot() {
    static const size_t slot = NextSystemSlot();
    return slot;
}
}  // namespace detail

template <class S>
S& Engine::System() {
    if (S* found = FindSystem<S>())
        return *found;
    auto system = std::make_unique<S>();
    S& result = *system;
    const size_t slot = detail::SystemSlot<S>();
    if (systemAtSlot_.size() <= slot)
        systemAtSlot_.resize(slot + 1, nullptr);
    systemAtSlot_[slot] = &result;
    systems_.push_back(std::move(system));
    return result;
}

template <class S>
S* Engine::FindSystem() const {
    const size_t slot = detail::SystemSlot<S>();
    return slot < systemAtSlot_.size() ? static_cast<S*>(systemAtSlot_[slot]) : nullptr;
}

// Objects of a type in every loaded scene (active ones unless asked otherwise).
std::vector<Component*> FindComponentsIf(const std::function<bool(Component&)>& match,
                                         bool includeInactive, bool firstOnly);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    auto found = Engine::Current().index().Components<T>(includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Engine::Current().index().Components<T>(includeInactive, false);
}

// A template is a builder that makes an object (with its children and wired
// fields); Instantiate runs it and places the result.
using Template = std::function<GameObject&()>;
GameObject& Instantiate(const Template& make, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);
GameObject& Instantiate(const Template& make, Transform* parent = nullptr);

}  // namespace rs
