/*
 * Runs the game frame by frame and carries behaviours through wake, enable, start, per-frame calls
 * and destruction. A behaviour gets a slot in behaviours_ when it registers; its running flag is
 * refreshed where its state changes, and the three call lists pick it up on their next walk. Work
 * that would upset a loop in progress is queued: wakes until the build closes, starts until
 * StartPending, marked objects until FlushDestroyed. Slots are renumbered there, once the frame's
 * walks are done.
 */
#include "platform/engine.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <optional>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"

namespace rs {
namespace {
// Engines nest: each remembers the one before it and puts it back, so they must be destroyed in
// reverse order of creation.
Engine* g_current = nullptr;
// Raised before use, so the first engine is session 1.
uint64_t g_sessions = 0;
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      session_(++g_sessions),
      previous_(g_current),
      scenes_(*this),
      screenWidth_(options_.screenWidth),
      screenHeight_(options_.screenHeight) {
    g_current = this;
    prefs_ =
        options_.storeFile.empty() ? PrefsStore::InMemory() : PrefsStore::Open(options_.storeFile);
    previousPrefs_ = Prefs::Current();
    Prefs::SetCurrent(prefs_.get());
    Random::Seed(options_.seed);
}

Engine::~Engine() {
    // Objects go first, while this engine is still current and its systems exist, because their
    // OnDisable and OnDestroy hooks may use both. The commit comes after, to keep what those hooks
    // wrote.
    for (Scene* scene : {&scenes_.activeScene(), &scenes_.persistentScene()}) {
        scene->loaded_ = false;
        DestroyAll(*scene);
    }
    prefs_->CommitFrame();
    Prefs::SetCurrent(previousPrefs_);
    // This list holds raw pointers into systems_, so it is emptied first: a lookup from a system's
    // destructor then finds null.
    systemAtSlot_.clear();
    systems_.clear();
    g_current = previous_;
}

size_t detail::NextSystemSlot() {
    // Shared by all engines of the process, so a type has the same slot in each. An engine whose
    // first system has slot 3 grows its table to 4 entries, three of them null.
    static std::atomic<size_t> next{0};
    return next++;
}

Engine& Engine::Current() {
    if (!g_current) {
        Log::Error("no engine is running: create an rs::Engine before making scene objects");
        std::abort();
    }
    return *g_current;
}

Engine* Engine::TryCurrent() {
    return g_current;
}

void Engine::SetScreenSize(int width, int height) {
    // Zero and negative sizes become 1, so a width-to-height ratio can be taken.
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

// --- the frame ---

void Engine::Frame(double realSeconds) {
    clock_.BeginFrame(options_.fixedFrameTime ? options_.frameSeconds : realSeconds);
    input_.BeginFrame();
    scenes_.ProcessPendingLoad();
    StartPending();
    RunFixedSteps();
    ForEachRunningBehaviour(Behaviour::kSkipsUpdate, [](Behaviour& b) { b.Update(); });
    routines_.ResumeDue(false);
    routines_.RunDueCalls();
    // Systems by index here and below: a hook may bring up a new system (the first
    // sound, played by a tween's callback) and grow the list under the loop.
    ForEachSystem([&](EngineSystem& system) { system.Animate(); });
    ForEachRunningBehaviour(Behaviour::kSkipsLateUpdate, [](Behaviour& b) { b.LateUpdate(); });
    routines_.ResumeDue(true);
    // Objects marked during the frame stay in memory up to here, so the calls above can still
    // touch them. The commit follows so that what OnDestroy writes is stored in the same frame.
    FlushDestroyed();
    prefs_->CommitFrame();
    ForEachSystem([&](EngineSystem& system) { system.EndFrame(); });
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        Frame(options_.frameSeconds);
}

void Engine::RunFor(double seconds) {
    double elapsed = 0;
    // The margin absorbs rounding: sixty steps of 1/60 may add up to a hair under 1, which would
    // otherwise cost a 61st frame.
    while (elapsed < seconds - 1e-9) {
        Frame(options_.frameSeconds);
        // At time scale 0 game time stands still and the loop would not end, so real time is
        // counted instead.
        elapsed += clock_.timeScale() > 0 ? clock_.deltaTime() : clock_.unscaledDeltaTime();
    }
}

// By index: a hook may make another system on first use, which grows the list.
template <class Fn>
void Engine::ForEachSystem(Fn&& fn) {
    // The size is read again each turn, so a system made by a hook is called in this same pass.
    // The systems themselves do not move when the list grows.
    for (size_t i = 0; i < systems_.size(); ++i)
        fn(*systems_[i]);
}

Engine::Callees& Engine::CalleesOf(unsigned skip) {
    // Expects exactly one flag: anything but the two tested here ends up at the fixed updates.
    return skip == Behaviour::kSkipsUpdate       ? updates_
           : skip == Behaviour::kSkipsLateUpdate ? lateUpdates_
                                                 : fixedUpdates_;
}

void Engine::Join(Callees& callees, size_t next, std::optional<size_t> walkedUpTo) {
    if (!walkedUpTo) {
        // Before the walk, many at once after a scene's objects started: one merge.
        std::sort(callees.joining.begin(), callees.joining.end());
        // With slots 1, 4, 7 and joining 2, 5 the list becomes 1, 4, 7, 2, 5, and the merge makes
        // it 1, 2, 4, 5, 7.
        const auto middle = callees.slots.insert(callees.slots.end(), callees.joining.begin(),
                                                 callees.joining.end());
        std::inplace_merge(callees.slots.begin(), middle, callees.slots.end());
        callees.joining.clear();
        return;
    }
    for (size_t slot : callees.joining) {
        // Say slot 4 of 1, 4, 9 was just called, so next is 2. A joining 6 goes in before 9 and is
        // called in this walk; a joining 2 goes between 1 and 4 in walked and waits for the next
        // one.
        const bool ahead = slot > *walkedUpTo;
        std::vector<size_t>& into = ahead ? callees.slots : callees.walked;
        const auto from = ahead ? into.begin() + static_cast<std::ptrdiff_t>(next) : into.begin();
        into.insert(std::lower_bound(from, into.end(), slot), slot);
    }
    callees.joining.clear();
}

template <class Fn>
void Engine::ForEachRunningBehaviour(unsigned skip, Fn&& fn) {
    Callees& callees = CalleesOf(skip);
    // Left over from the swap that ended the last walk. The list is shared by walks of the same
    // call, so a behaviour must not run a whole frame from inside its own call.
    callees.walked.clear();
    Join(callees, 0, std::nullopt);
    // A behaviour that begins to run during the walk joins it: it takes the call this time if
    // its turn is still to come, as it would if each were asked when its turn came. Those gone,
    // idle or found to leave the call out drop from the list.
    for (size_t i = 0; i < callees.slots.size(); ++i) {
        const size_t slot = callees.slots[i];
        if (!behaviours_[slot].running) {
            // Clearing the flag lets RunningChanged list the behaviour again when it resumes.
            behaviours_[slot].listed &= ~skip;
            continue;
        }
        // The call may add behaviours and so move the list: the behaviour itself stays.
        Behaviour* behaviour = behaviours_[slot].behaviour;
        fn(*behaviour);
        // Read after the call, since the call itself may have set the flag.
        if (behaviour->skips_ & skip)
            behaviours_[slot].listed &= ~skip;
        else
            callees.walked.push_back(slot);
        if (!callees.joining.empty())
            Join(callees, i + 1, slot);
    }
    // Swapping keeps the memory of both lists for the next walk.
    callees.slots.swap(callees.walked);
}

void Engine::StartPending() {
    // Start may create behaviours that queue themselves here; walking by index reaches them in
    // this same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* behaviour = pendingStart_[i].get();
        if (!behaviour || behaviour->started_ || !behaviour->awoken_)
            continue;
        // A copy that removed itself in Awake (a second single instance) never starts.
        if (!behaviour->isActiveAndEnabled() || behaviour->gameObject().destroyPending())
            continue;
        // Set before RunningChanged, which needs it to count the behaviour as running. It joins
        // the call lists now and can get its first Update in this frame.
        behaviour->started_ = true;
        RunningChanged(*behaviour);
        behaviour->Start();
    }
    std::erase_if(pendingStart_, [](const Ref<Behaviour>& ref) {
        Behaviour* behaviour = ref.get();
        // One that is disabled or inactive stays queued and is tried again each frame. Its
        // queuedForStart_ stays set too, so enabling it does not add it twice.
        bool keep = behaviour && !behaviour->started_;
        if (behaviour && !keep)
            behaviour->queuedForStart_ = false;
        return !keep;
    });
}

void Engine::RunFixedSteps() {
    // A frame may hold no fixed step or several. In each one the systems step after the
    // behaviours' FixedUpdate.
    while (clock_.NextFixedStep()) {
        ForEachRunningBehaviour(Behaviour::kSkipsFixedUpdate,
                                [](Behaviour& b) { b.FixedUpdate(); });
        ForEachSystem([&](EngineSystem& system) { system.FixedStep(Clock::kFixedDeltaTime); });
    }
    clock_.EndFixedSteps();
}

// --- lifecycle of behaviours ---

void Engine::RegisterBehaviour(Behaviour& behaviour) {
    // New behaviours go at the end, so slot order is the order of creation, which the sorted call
    // lists rely on.
    behaviour.slot_ = behaviours_.size();
    behaviours_.push_back({&behaviour, false, 0});
    WakeIfReady(behaviour);
}

void Engine::WakeIfReady(Behaviour& behaviour) {
    if (behaviour.awoken_ || behaviour.destroyPending())
        return;
    // Not queued: ActivationChanged tries again when the object becomes active.
    if (!behaviour.gameObject().activeInHierarchy())
        return;
    if (buildDepth_ > 0) {
        if (!behaviour.queuedForWake_) {
            behaviour.queuedForWake_ = true;
            pendingWake_.emplace_back(&behaviour);
        }
        return;
    }
    // Set before the call, so an Awake that switches its own object off and on does not run twice.
    behaviour.awoken_ = true;
    behaviour.Awake();
    EnabledChanged(behaviour);
}

void Engine::RunningChanged(Behaviour& behaviour) {
    // The slot may belong to nobody or to another behaviour, before registration or after Retire;
    // the pointer comparison tells.
    if (behaviour.slot_ >= behaviours_.size() ||
        behaviours_[behaviour.slot_].behaviour != &behaviour)
        return;
    BehaviourSlot& entry = behaviours_[behaviour.slot_];
    entry.running = behaviour.started_ && behaviour.isActiveAndEnabled();
    // A stopped behaviour keeps its place in the lists until the next walk drops it. If it resumes
    // before then, its listed flag is still set and it is not added a second time.
    if (!entry.running)
        return;
    for (unsigned call : kFrameCalls) {
        if (!(behaviour.skips_ & call) && !(entry.listed & call)) {
            entry.listed |= call;
            CalleesOf(call).joining.push_back(behaviour.slot_);
        }
    }
}

// Rebuilds the lists after renumbering, when the slots they hold no longer fit. Joining slots can
// be dropped because the scan finds every running behaviour, and scanning upwards leaves the lists
// sorted.
void Engine::ListRunningAgain() {
    for (Callees* callees : {&fixedUpdates_, &updates_, &lateUpdates_}) {
        callees->slots.clear();
        callees->joining.clear();
    }
    for (size_t slot = 0; slot < behaviours_.size(); ++slot) {
        BehaviourSlot& entry = behaviours_[slot];
        entry.listed = 0;
        if (!entry.running)
            continue;
        for (unsigned call : kFrameCalls) {
            if (!(entry.behaviour->skips_ & call)) {
                entry.listed |= call;
                CalleesOf(call).slots.push_back(slot);
            }
        }
    }
}

void Engine::EnabledChanged(Behaviour& behaviour) {
    RunningChanged(behaviour);
    if (!behaviour.awoken_)
        return;
    bool shouldRun = behaviour.enabled_ && behaviour.gameObject().activeInHierarchy() &&
                     !behaviour.destroyPending();
    // enableCalled_ pairs the hooks: no second OnEnable without an OnDisable between. It is set
    // before the hook, so an OnEnable that disables its own behaviour gets its OnDisable.
    if (shouldRun && !behaviour.enableCalled_) {
        behaviour.enableCalled_ = true;
        behaviour.OnEnable();
        if (!behaviour.started_ && !behaviour.queuedForStart_) {
            behaviour.queuedForStart_ = true;
            pendingStart_.emplace_back(&behaviour);
        }
    } else if (!shouldRun && behaviour.enableCalled_) {
        behaviour.enableCalled_ = false;
        behaviour.OnDisable();
    }
}

void Engine::ActivationChanged(GameObject& object, bool nowActive) {
    ForEachSystem([&](EngineSystem& system) { system.ObjectsChanged(object); });
    const auto& components = object.components();
    // The hooks may add components, so the size is read again each turn.
    for (size_t i = 0; i < components.size(); ++i) {
        auto* behaviour = components[i]->AsBehaviour();
        if (!behaviour)
            continue;
        RunningChanged(*behaviour);
        if (nowActive && !behaviour->awoken_) {
            WakeIfReady(*behaviour);
            // WakeIfReady goes on to EnabledChanged itself, at once or when the build closes.
            continue;
        }
        // OnDisable runs before the routines are stopped, so one started there ends as well.
        EnabledChanged(*behaviour);
        // Routines end with their object's activity, as the game expects.
        if (!nowActive)
            routines_.StopAll(*behaviour);
    }
}

Engine::BuildScope::BuildScope() {
    ++Engine::Current().buildDepth_;
}

Engine::BuildScope::~BuildScope() {
    Engine& engine = Engine::Current();
    // An Instantiate inside another builder goes from depth 2 to 1 and wakes nothing; the outer
    // one reaches 0 and wakes everything.
    if (--engine.buildDepth_ == 0)
        engine.CloseBuild();
}

void Engine::CloseBuild() {
    std::vector<Ref<Behaviour>> waking;
    // Taken out first because an Awake may open and close a build of its own, which would change
    // pendingWake_ under this loop.
    waking.swap(pendingWake_);
    for (const Ref<Behaviour>& ref : waking) {
        if (Behaviour* behaviour = ref.get()) {
            behaviour->queuedForWake_ = false;
            WakeIfReady(*behaviour);
        }
    }
}

void Engine::SceneLoaded(Scene& scene) {
    // What the --set entries and the new scene's wake-up wrote is committed before the systems'
    // own start-up work (the navigation bake takes a tenth of a second or more): a kill during it
    // must not lose them.
    prefs_->CommitFrame();
    ForEachSystem([&](EngineSystem& system) { system.SceneLoaded(scene); });
}

// --- destruction ---

void Engine::MarkForDestroy(Object& target, double delay) {
    if (dynamic_cast<Transform*>(&target)) {
        Log::Error("a transform cannot be destroyed on its own: destroy its GameObject instead");
        return;
    }
    if (delay > 0) {
        // Holds the id, not a pointer, as the target may be gone by then. A delay of 2 at time 10
        // falls due in the first flush at time 12 or later.
        delayedDestroy_.push_back({target.id(), clock_.time() + delay});
        return;
    }
    if (target.destroyPending_)
        return;
    target.destroyPending_ = true;
    if (auto* component = dynamic_cast<Component*>(&target)) {
        if (auto* behaviour = component->AsBehaviour())
            RunningChanged(*behaviour);
    }
    ForEachSystem([&](EngineSystem& system) { system.ObjectsChanged(target); });
    destroyQueue_.push_back(target.id());
}

void Engine::FlushDestroyed() {
    for (auto& pending : delayedDestroy_) {
        if (pending.due <= clock_.time()) {
            if (Object* target = FindObjectById(pending.id))
                MarkForDestroy(*target, 0);
            // A null id marks the entry as done for the erase below. The target is now in
            // destroyQueue_ and goes in this same flush.
            pending.id = {};
        }
    }
    std::erase_if(delayedDestroy_, [](const PendingDestroy& p) { return p.id.IsNull(); });

    // OnDestroy may destroy more; those go in this same flush.
    while (!destroyQueue_.empty()) {
        std::vector<ObjectId> queue;
        queue.swap(destroyQueue_);
        for (ObjectId id : queue) {
            // Looked up afresh because an earlier entry may have taken it along, as a parent does
            // its children.
            Object* target = FindObjectById(id);
            if (!target)
                continue;
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                DestroyNow(*object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                GameObject& owner = component->gameObject();
                DestroyComponentNow(*component);
                // DestroyComponentNow ran the hooks and the clean-up; erasing the owner's pointer
                // is what frees the component.
                std::erase_if(owner.components_, [component](const std::unique_ptr<Component>& c) {
                    return c.get() == component;
                });
            }
        }
    }

    // Closes the gaps left by Retire: with slots 0 and 2 in use, the behaviour at 2 moves to 1.
    // The call lists still hold old numbers, so they are rebuilt at once.
    if (behaviourHoles_) {
        std::erase_if(behaviours_, [](const BehaviourSlot& entry) { return !entry.behaviour; });
        for (size_t i = 0; i < behaviours_.size(); ++i)
            behaviours_[i].behaviour->slot_ = i;
        behaviourHoles_ = false;
        ListRunningAgain();
    }
    scenes_.activeScene().Compact();
    scenes_.persistentScene().Compact();
}

void Engine::DestroyAll(Scene& scene) {
    // OnDestroy may make new objects in the dying scene; they go too.
    for (std::vector<GameObject*> roots = scene.rootObjects(); !roots.empty();
         roots = scene.rootObjects()) {
        for (GameObject* root : roots)
            DestroyNow(*root);
    }
    scene.Compact();
}

void Engine::DestroyNow(GameObject& object) {
    object.destroyPending_ = true;
    Transform& transform = object.transform();
    // Each child detaches itself before it is freed, which shortens this list and ends the loop.
    while (!transform.children().empty())
        DestroyNow(transform.children().back()->gameObject());
    // Components go last-first; the transform (first) stays until the object goes.
    for (size_t i = object.components_.size(); i-- > 1;) {
        DestroyComponentNow(*object.components_[i]);
    }
    transform.DetachFromParent();
    index_.RemoveComponent(transform);
    index_.RemoveObject(object);
    // The scene hands over ownership here; after the reset the reference passed in is dead.
    std::unique_ptr<GameObject> owned = object.scene_->Release(object);
    owned.reset();
}

void Engine::DestroyComponentNow(Component& component) {
    component.destroyPending_ = true;
    if (auto* behaviour = component.AsBehaviour()) {
        // The hooks match what ran before: OnDisable only after OnEnable, OnDestroy only after
        // Awake. Retire comes last, so routines started in either hook are forgotten too.
        if (behaviour->enableCalled_) {
            behaviour->enableCalled_ = false;
            behaviour->OnDisable();
        }
        if (behaviour->awoken_)
            behaviour->OnDestroy();
        Retire(*behaviour);
    }
    ForEachSystem([&](EngineSystem& system) { system.ComponentDestroyed(component); });
    component.OnComponentDestroyed();
    index_.RemoveComponent(component);
}

void Engine::Retire(Behaviour& behaviour) {
    routines_.ForgetOwner(behaviour);
    if (behaviour.slot_ < behaviours_.size() &&
        behaviours_[behaviour.slot_].behaviour == &behaviour) {
        // Emptied, not erased: a walk may be under way, and erasing would shift the slots it goes
        // by. With running false the walk passes over it.
        behaviours_[behaviour.slot_] = {nullptr, false, 0};
        behaviourHoles_ = true;
    }
}

// --- finding and making objects ---

std::vector<Component*> FindComponentsIf(const std::function<bool(Component&)>& match,
                                         bool includeInactive, bool firstOnly) {
    std::vector<Component*> found;
    SceneManager& scenes = Engine::Current().scenes();
    // The active scene comes first, so with firstOnly a match there wins over one in the
    // persistent scene.
    for (Scene* scene : {&scenes.activeScene(), &scenes.persistentScene()}) {
        for (GameObject* object : scene->allObjects()) {
            if (object->destroyPending())
                continue;
            if (!includeInactive && !object->activeInHierarchy())
                continue;
            for (const auto& component : object->components()) {
                if (component->destroyPending() || !match(*component))
                    continue;
                found.push_back(component.get());
                if (firstOnly)
                    return found;
            }
        }
    }
    return found;
}

GameObject& Instantiate(const Template& make, const Vec3& position, const Quat& rotation,
                        Transform* parent) {
    // Closes on return, after the object is placed, so Awake and OnEnable see its final parent and
    // position. Inside an outer build they wait for that one.
    Engine::BuildScope build;
    GameObject& made = make();
    if (parent)
        made.transform().SetParent(parent, false);
    // Comes after parenting, so the position and rotation asked for are applied last.
    made.transform().SetPositionAndRotation(position, rotation);
    return made;
}

GameObject& Instantiate(const Template& make, Transform* parent) {
    Engine::BuildScope build;
    GameObject& made = make();
    if (parent)
        made.transform().SetParent(parent, false);
    // Nothing is placed here: the transform stays as the builder and SetParent left it.
    return made;
}

}  // namespace rs
