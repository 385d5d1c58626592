/*
 * Checks the order in which the engine calls a behaviour's hooks from creation to destruction, and
 * what references and lookups see meanwhile. Recorder writes its label and the hook's name into
 * one shared list, and most tests compare that list whole, so a missing, extra or misplaced call
 * fails them. They change something, step frames and compare, clearing the list between phases.
 * Other helpers make changes from inside a frame, where their place among the behaviours matters.
 * The last test works on engines of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/routine.h"
#include "support/engine_test.h"

namespace rs {
namespace {

using testing::EngineTest;

// One list for the whole program, so calls from one test would carry over into the next; the
// fixture's constructor clears it. Being static, it also outlives each test's engine and any hooks
// run during teardown.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Recorder : public Behaviour {
  public:
    std::string label = "r";
    void Awake() override { Calls().push_back(label + ".Awake"); }
    void OnEnable() override { Calls().push_back(label + ".OnEnable"); }
    void Start() override { Calls().push_back(label + ".Start"); }
    void Update() override { Calls().push_back(label + ".Update"); }
    void LateUpdate() override { Calls().push_back(label + ".LateUpdate"); }
    void OnDisable() override { Calls().push_back(label + ".OnDisable"); }
    void OnDestroy() override { Calls().push_back(label + ".OnDestroy"); }
};

class LifecycleTest : public EngineTest {
  protected:
    LifecycleTest() { Calls().clear(); }
};

TEST_F(LifecycleTest, awake_and_enable_at_creation_start_once_before_the_first_update) {
    make().AddComponent<Recorder>();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    runFrames(2);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update",
                                                 "r.LateUpdate", "r.Update", "r.LateUpdate"}));
}

class Spawner : public Behaviour {
  public:
    // Limits the spawner to one child; without it each Update would make another.
    bool spawned = false;
    void Update() override {
        Calls().push_back("spawner.Update");
        if (spawned)
            return;
        spawned = true;
        GameObject::Create("child").AddComponent<Recorder>().label = "late";
    }
};

TEST_F(LifecycleTest, a_behaviour_created_during_an_update_starts_next_frame) {
    make().AddComponent<Spawner>();
    runFrames(1);
    // Made at runtime, the recorder wakes before its label is set: only its later calls are named.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"spawner.Update", "r.Awake", "r.OnEnable"}));
    Calls().clear();
    runFrames(1);
    // The new recorder's Start comes ahead of the older spawner's Update: waiting starts run
    // before the frame's first Update.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"late.Start", "spawner.Update", "late.Update",
                                                 "late.LateUpdate"}));
}

TEST_F(LifecycleTest, objects_built_in_a_build_scope_wake_after_their_fields_are_wired) {
    {
        // Holds back Awake and OnEnable until the scope closes, so the inner braces must end
        // before the second check.
        Engine::BuildScope build;
        make().AddComponent<Recorder>().label = "wired";
        EXPECT_TRUE(Calls().empty());
    }
    EXPECT_EQ(Calls(), (std::vector<std::string>{"wired.Awake", "wired.OnEnable"}));
}

TEST_F(LifecycleTest, an_inactive_object_wakes_and_starts_only_when_activated) {
    GameObject& object = make();
    // Done before the component is added, since adding one to an active object wakes it at once.
    object.SetActive(false);
    object.AddComponent<Recorder>();
    runFrames(2);
    EXPECT_TRUE(Calls().empty());
    object.SetActive(true);
    runFrames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update",
                                                 "r.LateUpdate"}));
}

TEST_F(LifecycleTest, deactivating_a_parent_disables_children_and_stops_their_updates) {
    GameObject& parent = make("parent");
    GameObject& child = make("child", &parent.transform());
    child.AddComponent<Recorder>();
    runFrames(1);
    Calls().clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    runFrames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r.OnDisable"}));
    Calls().clear();
    parent.SetActive(true);
    runFrames(1);
    // Neither Awake nor Start comes a second time.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r.OnEnable", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, destruction_is_deferred_to_the_end_of_the_frame_and_refs_read_empty) {
    GameObject& parent = make("parent");
    GameObject& child = make("child", &parent.transform());
    Recorder& recorder = child.AddComponent<Recorder>();
    Ref<GameObject> parentRef = &parent;
    Ref<Recorder> recorderRef = &recorder;
    runFrames(1);
    Calls().clear();

    // Destroying the parent takes the child and its recorder along. They are only marked here, so
    // the recorder still gets this frame's Update and LateUpdate before OnDisable and OnDestroy.
    Destroy(parent);
    EXPECT_TRUE(parentRef);  // still there until the frame ends
    EXPECT_TRUE(parent.destroyPending());
    runFrames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(recorderRef.get(), nullptr);
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("child"), nullptr);
}

// A second copy of a single instance removes itself in Awake, as the
// keep-first rules do: it must not start, nor run what it began.
class SelfRemover : public Recorder {
  public:
    void Awake() override {
        Recorder::Awake();
        // The routine runs at once up to its first co_await, so one Tick is recorded inside Awake.
        // Destroy then only marks the object, which is why OnEnable still follows.
        StartRoutine(Tick());
        Destroy(gameObject());
    }
    Routine Tick() {
        for (;;) {
            Calls().push_back(label + ".Tick");
            co_await NextFrame();
        }
    }
};

TEST_F(LifecycleTest, an_object_removed_in_awake_never_starts_nor_resumes_its_routines) {
    make().AddComponent<SelfRemover>();
    runFrames(2);
    // One Tick for two frames: the endless loop is not resumed once its owner is marked. Start is
    // missing for the same reason.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r.Awake", "r.Tick", "r.OnEnable", "r.OnDisable",
                                                 "r.OnDestroy"}));
}

TEST_F(LifecycleTest, a_delayed_destroy_waits_its_game_time) {
    Ref<GameObject> object = &make();
    Destroy(*object, 1.0);
    runFor(0.9);
    EXPECT_TRUE(object);
    runFor(0.2);
    EXPECT_FALSE(object);
}

TEST_F(LifecycleTest, a_reused_slot_does_not_revive_an_old_reference) {
    Ref<GameObject> old = &make("old");
    Destroy(*old);
    runFrames(1);
    // Made right after the old object was freed, when its slot can be taken again. A reference
    // that knew nothing but the slot would now find this object.
    GameObject& fresh = make("fresh");
    EXPECT_FALSE(old);
    EXPECT_EQ(Ref<GameObject>(&fresh).get(), &fresh);
}

TEST_F(LifecycleTest, references_find_their_objects_while_thousands_more_are_made_and_freed) {
    // Taken before the crowd is made, so it has to keep finding its object while the engine's
    // storage grows by 5000 and empties again.
    Ref<GameObject> first = &make("first");
    std::vector<Ref<GameObject>> made;
    for (int i = 0; i < 5000; ++i)
        made.emplace_back(&make("crowd"));
    EXPECT_EQ(first->name(), "first");
    EXPECT_EQ(made.back()->name(), "crowd");
    for (const Ref<GameObject>& object : made)
        Destroy(*object);
    runFrames(1);
    EXPECT_TRUE(first);
    EXPECT_TRUE(std::none_of(made.begin(), made.end(), [](const auto& ref) { return bool(ref); }));
}

TEST_F(LifecycleTest, destroying_a_component_keeps_its_object) {
    GameObject& object = make();
    Recorder& recorder = object.AddComponent<Recorder>();
    Destroy(recorder);
    runFrames(1);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(Calls().back(), "r.OnDestroy");
}

// Runs first in the frame and changes a later behaviour in its Update: the later one takes the
// change in the same frame, as if it were looked at only when its turn comes.
class Switcher : public Behaviour {
  public:
    std::function<void()> change;
    void Update() override {
        if (change)
            std::exchange(change, {})();
    }
};

TEST_F(LifecycleTest, a_change_made_earlier_in_the_frame_holds_for_later_behaviours) {
    using Change = std::function<void(GameObject & holder, Recorder & later)>;
    const Change disable = [](GameObject&, Recorder& r) { r.setEnabled(false); };
    const Change hide = [](GameObject& holder, Recorder&) { holder.SetActive(false); };
    struct Case {
        const char* what;
        Change before;  // a frame ahead, if any
        Change change;
        std::vector<std::string> thatFrame;
    };
    // The first three cases stop the recorder before its turn, so it gets no Update in that frame.
    // The last two bring it back before its turn, so Update and LateUpdate follow OnEnable at
    // once.
    const std::vector<Case> cases = {
        {"disabled", {}, disable, {"r.OnDisable"}},
        {"its parent hidden", {}, hide, {"r.OnDisable"}},
        {"destroyed",
         {},
         [](GameObject&, Recorder& r) { Destroy(r); },
         {"r.OnDisable", "r.OnDestroy"}},
        {"enabled again",
         disable,
         [](GameObject&, Recorder& r) { r.setEnabled(true); },
         {"r.OnEnable", "r.Update", "r.LateUpdate"}},
        {"its parent shown again",
         hide,
         [](GameObject& holder, Recorder&) { holder.SetActive(true); },
         {"r.OnEnable", "r.Update", "r.LateUpdate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made first so that its Update runs ahead of the recorder's. The recorder sits under
        // holder, which lets a case reach it through its parent.
        Switcher& switcher = make("switcher").AddComponent<Switcher>();
        GameObject& holder = make("holder");
        Recorder& later = make("later", &holder.transform()).AddComponent<Recorder>();
        runFrames(1);  // both started
        if (c.before) {
            c.before(holder, later);
            runFrames(1);
        }
        Calls().clear();
        switcher.change = [&] { c.change(holder, later); };
        runFrames(1);
        EXPECT_EQ(Calls(), c.thatFrame);
        // Otherwise this case's recorder would go on writing into the next one's list.
        Destroy(switcher.gameObject());
        Destroy(holder);
        runFrames(1);
    }
}

TEST_F(LifecycleTest, one_enabled_after_its_turn_takes_its_calls_from_then_on_once_each) {
    Recorder& early = make("early").AddComponent<Recorder>();
    Switcher& switcher = make("switcher").AddComponent<Switcher>();
    GameObject& gone = make("gone");
    gone.AddComponent<Recorder>().label = "gone";
    runFrames(1);
    early.setEnabled(false);
    runFrames(1);
    Calls().clear();
    // The early recorder was made before the switcher, so its turn for Update has passed when it
    // is enabled. It misses that Update but gets LateUpdate, which comes after all the Updates,
    // and in its old place ahead of "gone".
    switcher.change = [&] { early.setEnabled(true); };
    runFrames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r.OnEnable", "gone.Update", "r.LateUpdate",
                                                 "gone.LateUpdate"}));
    // Something destroyed has the engine close up its list of behaviours.
    Destroy(gone);
    runFrames(1);
    Calls().clear();
    // Exactly one pair of calls per frame shows that enabling it again did not enter it twice.
    runFrames(2);
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, find_by_name_tag_and_type_sees_active_objects_only) {
    GameObject& pump = make("Pump");
    pump.setTag("Interactable");
    pump.AddComponent<Recorder>();
    GameObject& hidden = make("Hidden");
    hidden.setTag("Interactable");
    hidden.SetActive(false);

    EXPECT_EQ(GameObject::Find("Pump"), &pump);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Interactable").size(), 1u);
    // Asked whether any carries the tag, the index offers the inactive one too and stops at a yes.
    int offered = 0;
    // Counts each object offered, then says whether it is the hidden one. Two objects carry the
    // tag and none carries "Nobody", so at most two are offered.
    auto hiddenOne = [&](const GameObject& o) { return ++offered, &o == &hidden; };
    EXPECT_TRUE(engine().index().AnyTagged("Interactable", hiddenOne));
    EXPECT_FALSE(engine().index().AnyTagged("Nobody", hiddenOne));
    EXPECT_LE(offered, 2);
    EXPECT_EQ(FindObjectOfType<Recorder>(), pump.GetComponent<Recorder>());
    hidden.AddComponent<Recorder>();
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
    // Passing true takes in components on inactive objects.
    EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
}

// Two backends of the kind made on first use, and one no engine ever asks for.
struct FirstBackend : EngineSystem {};
struct SecondBackend : EngineSystem {};
struct UnusedBackend : EngineSystem {};

TEST(EngineSystems, each_engine_makes_one_of_each_kind_on_first_use_and_finds_it_again) {
    Engine outer(testing::TestEngineOptions());
    // The second kind is asked for first, so finding them again cannot rest on the order they are
    // declared in.
    SecondBackend& second = outer.System<SecondBackend>();
    FirstBackend& first = outer.System<FirstBackend>();
    EXPECT_EQ(&outer.System<SecondBackend>(), &second);
    EXPECT_EQ(outer.FindSystem<FirstBackend>(), &first);
    // FindSystem only looks: a kind not yet asked for gives null and is not made.
    EXPECT_EQ(outer.FindSystem<UnusedBackend>(), nullptr);
    {
        // A second engine (a test's inside another's) starts with none of the first one's.
        Engine inner(testing::TestEngineOptions());
        EXPECT_EQ(inner.FindSystem<FirstBackend>(), nullptr);
        EXPECT_NE(&inner.System<FirstBackend>(), &first);
    }
    EXPECT_EQ(outer.FindSystem<FirstBackend>(), &first);
}

}  // namespace
}  // namespace rs
