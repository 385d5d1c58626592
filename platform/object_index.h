#pragma once
// The engine's index of live scene objects: components by their type and objects by their
// name, so a lookup costs what it finds instead of a walk over every object of the scene.
// Results come in the order that walk gives (the active scene, then the persistent one; objects
// as their scene took them in; components as they were added), so a caller that takes the first
// one takes the same one either way, and a seeded run plays out the same.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/component_cast.h"

namespace rs {

class Component;
struct ComponentBucket;
class GameObject;
class Scene;

class ObjectIndex {
  public:
    ObjectIndex();
    ~ObjectIndex();
    ObjectIndex(const ObjectIndex&) = delete;

    void AddComponent(Component& component);
    void RemoveComponent(Component& component);
    void AddObject(GameObject& object);
    void RemoveObject(GameObject& object);
    void Renamed(GameObject& object, const std::string& previousName);
    void Retagged(GameObject& object, const std::string& previousTag);

    // Components of T (or a type derived from it) on live objects of the two loaded scenes.
    template <class T>
    std::vector<T*> Components(bool includeInactive, bool firstOnly);
    // Every live object of the two loaded scenes with this name, inactive ones included.
    std::vector<GameObject*> ObjectsNamed(std::string_view name) const;
    // The same by tag, for any tag but the default "Untagged", which most objects carry and
    // the index leaves out.
    std::vector<GameObject*> ObjectsTagged(std::string_view tag) const;
    static bool Indexes(std::string_view tag) { return tag != "Untagged"; }
    // Whether `test` holds for any of them, asked in no particular order until one does: for a
    // caller that wants to know of one, not the ordered list.
    bool AnyTagged(std::string_view tag, const std::function<bool(GameObject&)>& test) const;

  private:
    using IsA = bool (*)(Component&);
    struct Family;
    std::vector<Component*> Find(std::type_index type, IsA isA, bool includeInactive,
                                 bool firstOnly);
    const std::vector<ComponentBucket*>& FamilyOf(std::type_index type, IsA isA);

    std::vector<std::unique_ptr<ComponentBucket>> buckets_;
    std::unordered_map<std::type_index, ComponentBucket*> byType_;
    std::unordered_map<std::type_index, std::unique_ptr<Family>> families_;
    // Objects by a text of theirs, each knowing its place in its list.
    using Keyed = std::unordered_map<std::string, std::vector<GameObject*>>;
    using Slot = size_t GameObject::*;
    static void Insert(Keyed& keyed, const std::string& key, GameObject& object, Slot slot);
    static void Erase(Keyed& keyed, const std::string& key, GameObject& object, Slot slot);
    static std::vector<GameObject*> InLoadedScenes(const Keyed& keyed, std::string_view key);
    Keyed byName_;
    Keyed byTag_;
    uint64_t nextOrder_ = 1;
};

template <class T>
std::vector<T*> ObjectIndex::Components(bool includeInactive, bool firstOnly) {
    std::vector<T*> result;
    for (Component* found : Find(
             std::type_index(typeid(T)),
             [](Component& c) { return detail::ComponentAs<T>(&c) != nullptr; }, includeInactive,
             firstOnly)) {
        result.push_back(detail::ComponentAs<T>(found));
    }
    return result;
}

}  // namespace rs
