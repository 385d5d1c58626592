// The engine's index answers lookups as a walk over every object of the loaded scenes would: the
// same components and objects, in the same order, through additions, destruction, activity,
// renames, new tags, reparenting and moves to the persistent scene.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "support/engine_test.h"

namespace rs {
namespace {

using testing::EngineTest;

// Wheel derives from Part and Lamp does not, so a lookup of Part has to return wheels as well, in
// their place among the plain parts, and leave lamps out.
class Part : public Behaviour {};
class Wheel final : public Part {};
class Lamp final : public Behaviour {};

// The walk the index stands in for.
template <class T>
std::vector<Component*> Walked(bool includeInactive) {
    // Casts each component in turn, so derived types match without any record of types being kept.
    return FindComponentsIf([](Component& c) { return dynamic_cast<T*>(&c) != nullptr; },
                            includeInactive, false);
}

template <class T>
std::vector<Component*> Indexed(bool includeInactive) {
    // Held as Component pointers like the walk's result, so that comparing the two vectors checks
    // both the objects and their order.
    std::vector<Component*> found;
    for (T* component : FindObjectsOfType<T>(includeInactive))
        found.push_back(component);
    return found;
}

GameObject* WalkedNamed(std::string_view name) {
    // The active scene comes before the persistent one, and the first active object of that name
    // wins. With two objects called Car this order decides which is returned.
    for (Scene* scene : {&Engine::Current().scenes().activeScene(),
                         &Engine::Current().scenes().persistentScene()}) {
        for (GameObject* object : scene->allObjects()) {
            if (object->activeInHierarchy() && object->name() == name)
                return object;
        }
    }
    return nullptr;
}

// Follows the same order as WalkedNamed, with the tag in place of the name.
GameObject* WalkedTagged(std::string_view tag) {
    for (Scene* scene : {&Engine::Current().scenes().activeScene(),
                         &Engine::Current().scenes().persistentScene()}) {
        for (GameObject* object : scene->allObjects()) {
            if (object->activeInHierarchy() && object->CompareTag(tag))
                return object;
        }
    }
    return nullptr;
}

class ObjectIndexTest : public EngineTest {
  protected:
    // Compares the index with a fresh walk for each type, with and without inactive objects, and
    // then by name and tag. Names and tags that nothing has at the moment are asked for too, and
    // both sides must then give null.
    void ExpectAsWalked(const std::string& after) {
        SCOPED_TRACE(after);
        for (bool inactive : {false, true}) {
            EXPECT_EQ(Indexed<Part>(inactive), Walked<Part>(inactive));
            EXPECT_EQ(Indexed<Wheel>(inactive), Walked<Wheel>(inactive));
            EXPECT_EQ(Indexed<Lamp>(inactive), Walked<Lamp>(inactive));
            EXPECT_EQ(Indexed<Transform>(inactive), Walked<Transform>(inactive));
        }
        EXPECT_EQ(FindObjectOfType<Part>(), Walked<Part>(false).empty()
                                                ? nullptr
                                                : dynamic_cast<Part*>(Walked<Part>(false)[0]));
        for (const char* name : {"Car", "Shed", "Renamed", "Spare"})
            EXPECT_EQ(GameObject::Find(name), WalkedNamed(name)) << name;
        for (const char* tag : {"Player", "actor"})
            EXPECT_EQ(GameObject::FindWithTag(tag), WalkedTagged(tag)) << tag;
    }
};

TEST_F(ObjectIndexTest, lookups_give_what_a_walk_over_the_scenes_gives_in_its_order) {
    GameObject& car = make("Car");
    car.AddComponent<Part>();
    GameObject& shed = make("Shed");
    shed.AddComponent<Lamp>();
    // A child of the first car, so hiding or keeping the car affects this object as well.
    GameObject& wheel = make("Spare", &car.transform());
    wheel.AddComponent<Wheel>();
    GameObject& other = make("Car");
    other.AddComponent<Wheel>();
    // Added later to the first object: still met before the later objects' components.
    car.AddComponent<Lamp>();
    car.AddComponent<Wheel>();
    ExpectAsWalked("made");

    // The steps build on one another, so their order matters. For example, the spare wheel is
    // moved under the shed after its parent car has been kept across loads, which takes it from a
    // kept object to one that was not.
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"the first car hidden", [&] { car.SetActive(false); }},
        {"shown again", [&] { car.SetActive(true); }},
        {"renamed", [&] { shed.setName("Renamed"); }},
        {"tagged",
         [&] {
             other.setTag("Player");
             wheel.setTag("actor");
         }},
        {"tag changed", [&] { other.setTag("actor"); }},
        {"kept across loads", [&] { DontDestroyOnLoad(car); }},
        {"a component destroyed", [&] { Destroy(shed.GetComponent<Lamp>()); }},
        {"marked for destruction", [&] { Destroy(other); }},
        {"reparented", [&] { wheel.transform().SetParent(&shed.transform()); }},
        {"more made",
         [&] {
             make("Car").AddComponent<Part>();
             make("Spare").setTag("Player");
         }},
    };
    // Checked before and after a frame, so that changes which take effect at once and those left
    // until the frame has run are both compared with the walk.
    for (const auto& [what, step] : steps) {
        step();
        ExpectAsWalked(what + " (same frame)");
        runFrames(1);
        ExpectAsWalked(what);
    }
}

}  // namespace
}  // namespace rs
